/*
 * Drives the board editor scene as a user would, by pressing colour buttons, clicking cells and
 * pressing the copy button, then checks the cells' colours and the copied text. The fixture loads
 * the scene anew for each test and steps one frame before it asks for the editor. A string in the
 * fixture serves as the clipboard, so a test can read back what was copied.
 */
#include <gtest/gtest.h>

#include "devtools/Bubble1.h"
#include "devtools/DevTools.h"
#include "devtools/test.h"
#include "frame/startup/FrameModule.h"
#include "game/board/BoardText.h"
#include "platform/device/Device.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiModule.h"

namespace {

class BoardEditorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::KeyValueStore::OpenInMemory();
    engine::InstallUi();
    InstallFrame();
    InstallDevTools();
    // Both functions capture the fixture, so TearDown unsets them; left in place, a later copy
    // would write into a destroyed string.
    engine::Device::SetClipboardBackend([this](const std::string& t) { clipboard = t; }, [this] { return clipboard; });
    ASSERT_TRUE(engine::Template::LoadScene("devtools/scenes/BoardEditor"));
    engine.StepFrames(1);
    editor = test::Instance();
    ASSERT_NE(editor, nullptr);
  }
  void TearDown() override { engine::Device::SetClipboardBackend(nullptr, nullptr); }
  void Press(int colour) { editor->buttons.at(colour)->Press(); }
  std::vector<int> Colours() const {
    std::vector<int> out;
    for (auto& cell : editor->bubble1s) out.push_back(cell->bubbleType);
    return out;
  }
  engine::Engine engine;
  test* editor = nullptr;
  std::string clipboard;
};

TEST_F(BoardEditorTest, BuildsSixtyFourCellsColumnByColumnWithBubbleColours) {
  ASSERT_EQ(editor->bubble1s.size(), 64u);
  EXPECT_EQ(editor->bubble1s[1]->x, 0);
  EXPECT_EQ(editor->bubble1s[1]->y, 1);
  // Eight cells make a column, so index 9 is column 1, row 1, and a pitch of 70 puts it at (70,
  // 70).
  EXPECT_EQ(editor->bubble1s[9]->pos.x, 70);
  EXPECT_EQ(editor->bubble1s[9]->pos.y, 70);
  for (int c : Colours()) {
    EXPECT_GE(c, 0);
    EXPECT_LE(c, 4);
  }
  EXPECT_TRUE(editor->bubble1s[0]->icon->sprite());
}

TEST_F(BoardEditorTest, ASecondPressOnAColourFloodsAndATapPaints) {
  Press(3);
  EXPECT_EQ(editor->color, 3);
  Press(3);
  EXPECT_EQ(Colours(), std::vector<int>(64, 3));
  // A first press on another colour only selects it: cell 11 still holds 3 after the click on cell
  // 10.
  Press(1);
  editor->bubble1s[10]->OnClick();
  EXPECT_EQ(editor->bubble1s[10]->bubbleType, 1);
  EXPECT_EQ(editor->bubble1s[11]->bubbleType, 3);
}

TEST_F(BoardEditorTest, ThePaintColourStartsAtZeroSoAFirstPressOnZeroFloods) {
  EXPECT_EQ(editor->_color, -1);
  Press(0);
  EXPECT_EQ(Colours(), std::vector<int>(64, 0));
}

TEST_F(BoardEditorTest, CopyWritesTheGamesLayoutFormAndItReadsBack) {
  Press(2);
  Press(2);
  editor->bubble1s[1]->SetColor(4);
  editor->go->Press();
  board::Board expected;
  // One cell differs from the rest, so the comparison also catches a layout that swaps x and y.
  for (int i = 0; i < board::kCells; ++i) expected.Set(board::CellOf(i), i == 1 ? 4 : 2);
  EXPECT_EQ(clipboard, board::WriteLayout(expected));
  auto layout = board::ReadLayout(clipboard);
  ASSERT_TRUE(layout);
  EXPECT_EQ((*layout)[1].x, 0);
  EXPECT_EQ((*layout)[1].y, 1);
  EXPECT_EQ((*layout)[1].color, 4);
  EXPECT_EQ(editor->bubbleColors.size(), 64u);
}

}  // namespace
