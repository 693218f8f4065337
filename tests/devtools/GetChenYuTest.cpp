/*
 * Exercises the idiom editor, a grid of ten cells a row into which four-character idioms are
 * placed. Four taps select cells, the bank is searched for idioms that fit the characters already
 * there, and a pick writes one into the cells. The grid can be exported as text and rebuilt from
 * it. Cell numbers start at 1 while rows and columns in the text start at 0, so a cell's number is
 * row * 10 + column + 1.
 */
#include <gtest/gtest.h>

#include "devtools/DevTools.h"
#include "devtools/GetChenYu.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/UiModule.h"

namespace {

using Order = std::array<int, 4>;

// Cells may come in any order. A row is four neighbouring numbers, returned from high to low; a
// column is four numbers ten apart, from low to high. 9 to 12 are neighbours by number, but 10
// ends one row and 11 begins the next, so there is no order for them.
TEST(GetChenYuRules, FillOrderOfFourCells) {
  struct Case {
    std::vector<int> cells;
    std::optional<Order> order;
  } cases[] = {
      {{13, 12, 15, 14}, Order{15, 14, 13, 12}},  // a row fills from its right end
      {{35, 5, 25, 15}, Order{5, 15, 25, 35}},    // a column from its top
      {{1, 2, 3, 5}, std::nullopt},
      {{9, 10, 11, 12}, std::nullopt},  // not one row of the grid
      {{1, 11, 21, 22}, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(GetChenYu::FillOrder(c.cells), c.order) << c.cells[0];
}

// The length is counted in characters, not bytes, so a multi-byte character passes as one. Comma
// and bar separate the exported text and the underscore marks a hidden character, so none of them
// can be cell content.
TEST(GetChenYuRules, ACellTakesOneCharacterButNeverASeparator) {
  for (const char* ok : {"心", "a", "龍"}) EXPECT_TRUE(GetChenYu::IsCellCharacter(ok)) << ok;
  for (const char* bad : {",", "|", "_", "", "一心"}) EXPECT_FALSE(GetChenYu::IsCellCharacter(bad)) << bad;
}

class GetChenYuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::KeyValueStore::OpenInMemory();
    engine::InstallUi();
    InstallDevTools();
    ASSERT_TRUE(engine::Template::LoadScene("devtools/scenes/IdiomEditor"));
    engine.StepFrames(1);
    editor = GetChenYu::Instance();
    ASSERT_NE(editor, nullptr);
    // Added after the scene has loaded, so the list holds only what a test itself causes. The hook
    // captures the fixture and is removed in TearDown.
    hook = engine::log::AddHook([this](engine::log::Level l, const std::string& m, const std::string&) {
      logs.push_back({l, m});
    });
  }
  void TearDown() override { engine::log::RemoveHook(hook); }
  void Tap(std::initializer_list<int> cells) {
    for (int n : cells) editor->OnCellTap(n);
  }
  // Looks for a whole line, not a part of one, and ignores its level.
  bool Logged(const std::string& m) const {
    for (auto& [l, line] : logs)
      if (line == m) return true;
    return false;
  }
  engine::Engine engine;
  GetChenYu* editor = nullptr;
  int hook = 0;
  std::vector<std::pair<engine::log::Level, std::string>> logs;
};

TEST_F(GetChenYuTest, TheBankHoldsAtLeast150FourCharacterIdioms) {
  EXPECT_GE(editor->_tiCount, 150);
  for (const auto& row : editor->tiku) EXPECT_EQ(GetChenYu::Chars(row.Ti).size(), 4u) << row.Ti;
}

TEST_F(GetChenYuTest, AnEmptyRowListsTheFirstBatchAndAPickFillsItFromTheRight) {
  Tap({12, 13, 14, 15});
  EXPECT_EQ(editor->selectIndex, (std::vector<int>{15, 14, 13, 12}));
  ASSERT_EQ(editor->candidates.size(), 100u);
  // The index is that of the last candidate listed: a first batch of 100 ends at 99.
  EXPECT_EQ(editor->tIndex, 99);
  EXPECT_TRUE(Logged("查找完成"));
  // The idiom's first character goes to the first cell of the fill order, which for this row is
  // 15, the right end; its last goes to 12.
  editor->PickCandidate(0);  // 一心一意
  EXPECT_EQ(editor->CellText(15), "一");
  EXPECT_EQ(editor->CellText(14), "心");
  EXPECT_EQ(editor->CellText(12), "意");
  EXPECT_EQ(editor->tc, 1);
  EXPECT_TRUE(editor->candidates.empty());
}

TEST_F(GetChenYuTest, StandingCharactersNarrowTheCandidatesOfAColumn) {
  Tap({12, 13, 14, 15});
  editor->PickCandidate(0);  // row: 15 一, 14 心, 13 一, 12 意
  Tap({5});                  // a fifth tap clears the selection
  Tap({5, 15, 25, 35});      // a column through the 一 in 15
  ASSERT_FALSE(editor->candidates.empty());
  // The column is filled 5, 15, 25, 35, so the character standing in 15 is the second of the
  // idiom. Each candidate has to match it at index 1, and the pick then leaves that cell as it
  // was.
  for (int i : editor->candidates) EXPECT_EQ(GetChenYu::Chars(editor->tiku[i].Ti)[1], "一") << editor->tiku[i].Ti;
  editor->PickCandidate(0);
  EXPECT_EQ(editor->CellText(15), "一");
  EXPECT_FALSE(editor->CellText(5).empty());
}

TEST_F(GetChenYuTest, CellsOutOfLineAreRefused) {
  Tap({1, 2, 3, 5});
  EXPECT_TRUE(Logged("请输入正确的位置"));
  EXPECT_TRUE(editor->selectIndex.empty());
  EXPECT_TRUE(editor->candidates.empty());
}

TEST_F(GetChenYuTest, ScrollingToTheEndListsTheRestOfTheBank) {
  Tap({12, 13, 14, 15});
  editor->OnScrolled(0);
  EXPECT_EQ(editor->candidates.size(), static_cast<size_t>(editor->_tiCount));
  EXPECT_TRUE(Logged("tIndex:99___tIndex:" + std::to_string(editor->_tiCount)));
  // With the bank already listed to its end, another scroll adds nothing and repeats nothing.
  editor->OnScrolled(0);
  EXPECT_EQ(editor->candidates.size(), static_cast<size_t>(editor->_tiCount));
}

TEST_F(GetChenYuTest, ExportAndRebuildRoundTripWithHiddenCharacters) {
  EXPECT_EQ(editor->Click(), "");
  Tap({12, 13, 14, 15});
  editor->PickCandidate(0);
  // The pick left all four cells selected, so this tap clears the selection and makes 14 the cell
  // that the keys act on.
  editor->OnCellTap(14);  // the current cell; the full selection is cleared
  engine::EventSystem::Current().Key(32);
  engine::EventSystem::Current().Key(32);  // a second Space hides nothing more
  engine.StepFrames(1);
  EXPECT_EQ(editor->CellText(14), "_心");
  std::string text = editor->Click();
  // Cells are written by rising number as row, column, character and hidden flag. Cell 14 becomes
  // "1,3,心,1": the underscore shown in the cell turns into the flag and is not part of the
  // character.
  EXPECT_EQ(text, "1,1,意,0|1,2,一,0|1,3,心,1|1,4,一,0");
  EXPECT_EQ(logs.back().first, engine::log::Level::Error);
  editor->Clear();
  EXPECT_EQ(editor->Click(), "");
  editor->BornTi(text);
  EXPECT_EQ(editor->Click(), text);
}

TEST_F(GetChenYuTest, BackspaceEmptiesTheCurrentCell) {
  editor->BornTi("0,0,天,0");
  editor->OnCellTap(1);
  engine::EventSystem::Current().Key(8);
  engine.StepFrames(1);
  EXPECT_EQ(editor->CellText(1), "");
  EXPECT_TRUE(editor->selectIndex.empty());
}

// Two of the eight parts are good. The others fail in turn on a row that is no number, a column
// past 9, a comma as the character, a missing flag, a flag of 2 and two characters in one cell. A
// bad part doesn't stop the ones after it.
TEST_F(GetChenYuTest, MalformedRebuildPartsAreSkippedWithAnError) {
  editor->BornTi("0,0,天,0|x,1,地,0|0,10,人,0|0,2,,,0|0,3,和|0,4,日,2|9,9,月,1|0,5,一心,0");
  EXPECT_EQ(editor->Click(), "0,0,天,0|9,9,月,1");
  int errors = 0;
  for (auto& [l, m] : logs) errors += l == engine::log::Level::Error && m.rfind("idiom editor: skipped", 0) == 0;
  EXPECT_EQ(errors, 6);
}

TEST_F(GetChenYuTest, RebuildReadsTheInputFieldWhenGivenNothing) {
  engine::GameObject* f = engine.world().Find("_InputField", true);
  ASSERT_NE(f, nullptr);
  f->GetComponent<engine::InputField>()->SetText("2,3,海,0");
  editor->BornTi("");
  // Row 2, column 3 is cell 2 * 10 + 3 + 1 = 24.
  EXPECT_EQ(editor->CellText(24), "海");
}

}  // namespace
