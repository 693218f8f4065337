/*
 * Plays the booted game through its board: tests set up a grid, tap bubbles, advance engine time
 * and compare the views, the rules' board and the saved counters. The rules take the result of a
 * pop at once while the bubbles still move, so many checks look at both sides at chosen moments.
 * Saved data that the boot must read is written before Boot, and tool modes are set on the board
 * just before the tap that uses them. The restart tests replace the in-memory store with one in a
 * folder, so that data outlives the engine.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "frame/data/Data.h"
#include "frame/resources/Asset.h"
#include "frame/resources/ETUtils.h"
#include "game/board/LevelFlow.h"
#include "game/bubbles/BoardHud.h"
#include "game/player/GamePlayerComponent.h"
#include "platform/scene/Clock.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "tests/game/GameSceneFixture.h"

using namespace game_test;
using board::MakeCell;

namespace {

class BoardScene : public GameScene {
 protected:
  // Boots onto a saved board (an installation that has run before).
  void BootOn(const board::Board& b) {
    // Both values must be stored before Boot. A start that finds the old mark unset treats the
    // installation as fresh and drops the saved board.
    Data::SetOld(1);
    Data::SetStarts(board::WriteSavedBoard(b));
    Boot();
  }
  bool ViewShown(const std::shared_ptr<Bubble>& b) const { return b->bubbleGo && b->bubbleGo->activeSelf(); }
  // Steps frames until the bubble at (x, y) has left the grid (the tap was handled); false after a second.
  bool UntilTaken(int x, int y) {
    for (int i = 0; i < 45 && At(x, y); ++i) eng->StepFrames(1);
    return At(x, y) == nullptr;
  }
  // Counts matching string arguments, not calls: a call that carries the name twice adds two.
  size_t Events(const std::string& method, const std::string& name) const {
    size_t n = 0;
    for (const auto& c : layer->CallsOf(method))
      for (const auto& a : c.args)
        if (const auto* s = std::get_if<std::string>(&a); s && *s == name) ++n;
    return n;
  }
};

TEST_F(BoardScene, FirstBoardComesFromTheLevelLayoutWithNamedBubblesUnderTheBoardArea) {
  Boot();  // a fresh installation: level 0 takes the layout row of level 1
  ExpectMirrorsRules();
  EXPECT_EQ(board->rules().board().Count(), 64);
  // Bubbles are numbered column by column, k = 8 * x + y, so 9 is cell (1, 1) at local position
  // (85, 86) and 63 is cell (7, 7).
  for (int k : {0, 9, 63}) {
    Bubble* b = At(k / 8, k % 8);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->bubbleGo->name(), "bubble" + std::to_string(k));
    EXPECT_EQ(b->bubbleGo->Path(), "Global/UIRoot/UIMain(Clone)/Board/BubbleParent/bubble" + std::to_string(k));
    EXPECT_TRUE(b->canTouch);
    const engine::Vec3 p = b->bubbleGo->transform().localPosition();
    EXPECT_NEAR(p.x, 85.f * b->x, 0.01);
    EXPECT_NEAR(p.y, 86.f * b->y, 0.01);
    EXPECT_EQ(b->icon->sprite(), ETUtils::LoadAsset<SpriteAsset>("game/Bubble_L", BubbleSpriteName(b->color))->sprite);
  }
}

TEST_F(BoardScene, SavedBoardRestoresOnlyItsCells) {
  const board::Board saved = Picture({"3.......", "12......", "0120...."});
  BootOn(saved);
  EXPECT_EQ(board->rules().board(), saved);
  ExpectMirrorsRules();
  EXPECT_EQ(Data::Starts(), board::WriteSavedBoard(saved)) << "a restore keeps the saved board";
}

TEST_F(BoardScene, UnreadableSavedBoardIsDiscardedAndAFreshBoardStarts) {
  Data::SetOld(1);
  // Column 9 lies outside the 8 x 8 grid. The text is dropped as a whole, and a full board of 64
  // is dealt in its place.
  Data::SetStarts(R"([{"posX":9,"posY":0,"_color":1,"_box":0}])");
  Boot();
  EXPECT_EQ(Data::Starts(), "");
  EXPECT_EQ(board->rules().board().Count(), 64);
  ExpectMirrorsRules();
  EXPECT_TRUE(std::any_of(errors.begin(), errors.end(),
                          [](const std::string& e) { return e.find("saved board discarded") != std::string::npos; }));
}

TEST_F(BoardScene, PairPopsInRingsThenFallsAndTheLeftoversPopBeforeTheLevelUp) {
  // Row 0: a green pair and a red; above them yellow and blue. After the pair pops nothing matches.
  BootOn(Picture({"23......", "001....."}));
  // These copies of the shared pointers keep the bubbles readable after the grid has let them go.
  // The faller starts at (1, 1), above the second green, so its local y goes from 86 to 0.
  auto tapped = board->bubbles[0][0], other = board->bubbles[1][0], faller = board->bubbles[1][1];
  ASSERT_TRUE(Tap(0, 0));
  ASSERT_TRUE(UntilTaken(0, 0));
  const double t0 = engine::Time::time();
  // Advances to a moment counted from t0, not by a step, so the small overruns of earlier calls do
  // not add up.
  auto at = [&](double t) { eng->Advance(t0 + t - engine::Time::time()); };
  EXPECT_EQ(Data::EliminateCount(), 1);
  EXPECT_EQ(board->rules().board().Count(), 0) << "the rules settle at once: over, the leftovers taken off";
  ExpectMirrorsRules();
  at(0.05);
  EXPECT_FALSE(ViewShown(tapped));
  EXPECT_TRUE(ViewShown(other));
  at(0.13);
  EXPECT_FALSE(ViewShown(other));
  at(0.28);
  EXPECT_NEAR(faller->bubbleGo->transform().localPosition().y, 86, 0.01) << "the fall waits for 0.3 s";
  at(0.42);
  EXPECT_NEAR(faller->bubbleGo->transform().localPosition().y, 0, 0.01);
  // Over at the end test (0.4 s): three leftovers at 0.4, 0.5 and 0.6 s, the level-up 0.3 s after the last.
  at(0.45);
  EXPECT_EQ(Data::Level(), 0);
  // This check and the next bracket the level-up between 0.98 s and 1.03 s after the tap was
  // handled.
  at(0.98);
  EXPECT_EQ(Data::Level(), 0);
  at(1.03);
  EXPECT_EQ(Data::Level(), 1);
  EXPECT_EQ(board->rules().board().Count(), 0);
  EXPECT_EQ(Count("ObjectPoolUtils: object recycled twice; the second time is ignored"), 0);
}

TEST_F(BoardScene, LevelUpMakesItsCallsInOrderThenTheRewardStep) {
  BootOn(Picture({"00......"}));
  // Set after the boot, so the level goes from 4 to 5 when the only pair on the board is popped.
  Data::SetLevel(4);
  engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 1);  // the newcomer task counts levels
  // A snapshot taken as the observer is told of a step, before that step has taken effect: the
  // first one still shows level 4, the second shows 5.
  struct Seen {
    board::LevelUpStep step;
    int level, welfare, sdkLevel;
    size_t passes, afs;
    int slots;
  };
  int slots = 0;
  auto hudSlot = BoardHud::slot;
  // Replaced only after the boot, because Boot starts the board itself when no slot is set. The
  // earlier slot is still called, so the reward step runs as usual. The lambda holds a reference
  // to a local, and the fixture's TearDown resets the slot before it shuts the engine down.
  BoardHud::slot = [&slots, hudSlot] {
    ++slots;
    if (hudSlot) hudSlot();
  };
  std::vector<Seen> seen;
  BubbleComponent::levelUpObserver = [&](board::LevelUpStep s) {
    seen.push_back({s, Data::Level(), sdk::PlayerInfo::NewcomerWelfareGame_level(), sdk::PlayerInfo::GameLevel(),
                    Events("reportEvent", "game_pass"), Events("reportAFEvent", "gamelevel_times"), slots});
  };
  ASSERT_TRUE(Tap(0, 0));
  eng->Advance(1.0);
  ASSERT_EQ(seen.size(), 6u);
  for (size_t i = 0; i < seen.size(); ++i) EXPECT_EQ(seen[i].step, board::LevelUpSequence()[i]);
  // Each step finds the ones before it done and the ones after it not yet.
  EXPECT_EQ(seen[0].level, 4);
  EXPECT_EQ(seen[1].level, 5);
  EXPECT_EQ(seen[1].welfare, 0);
  EXPECT_EQ(seen[2].welfare, 1);
  EXPECT_EQ(seen[2].passes, 0u);
  EXPECT_EQ(seen[3].passes, 1u);
  EXPECT_EQ(seen[3].sdkLevel, 0);
  EXPECT_EQ(seen[4].sdkLevel, 5);
  EXPECT_EQ(seen[4].afs, 0u);
  EXPECT_EQ(seen[5].afs, 1u);
  // The last snapshot still has no slot call, while the total afterwards is 1: the reward step
  // comes after the other five and runs once.
  EXPECT_EQ(seen[5].slots, 0);
  EXPECT_EQ(slots, 1);

  // The next board drops the saved board and fills the new level's board.
  Data::SetStarts("");
  board->NewGame();
  eng->Advance(1.2);
  EXPECT_EQ(Data::Starts(), "");
  EXPECT_EQ(board->rules().board().Count(), 64);
  ExpectMirrorsRules();
}

TEST_F(BoardScene, TapsDuringASettleAreRefused) {
  // Popping the green pair empties columns 0 and 1, so the blue pair slides over from columns 2
  // and 3.
  BootOn(Picture({"0011...."}));
  ASSERT_TRUE(Tap(0, 0));
  eng->Advance(0.1);
  // The grid already holds the settled board: the blue pair stands in columns 0 and 1, still moving there.
  ASSERT_NE(At(0, 0), nullptr);
  EXPECT_EQ(At(0, 0)->color, 1);
  At(0, 0)->canTouch = true;  // even a bubble that takes taps is refused while the board settles
  // Tap returning true means only that the button received it. The refusal shows in the eliminate
  // count, which stays at 1.
  ASSERT_TRUE(Tap(0, 0));
  eng->StepFrames(2);
  EXPECT_EQ(Data::EliminateCount(), 1);
  ExpectMirrorsRules();
  eng->Advance(0.5);
  // By now the settle has ended, so the same tap is accepted. It clears the last pair, which ends
  // the level.
  ASSERT_TRUE(Tap(0, 0));
  eng->Advance(1.0);
  EXPECT_EQ(Data::EliminateCount(), 2);
  EXPECT_EQ(Data::Level(), 1);
  EXPECT_EQ(Count("ObjectPoolUtils: object recycled twice; the second time is ignored"), 0);
}

TEST_F(BoardScene, BombTargetPoppedDuringItsFuseIsNotPoppedAgain) {
  // Twelve bubbles. When the pair at the bottom left is gone and its columns have dropped, two
  // bubbles of colour 2 meet at (1, 1) and (2, 1). A move is therefore left, and the remaining ten
  // are not cleared as leftovers.
  BootOn(Picture({"3232....", "2323....", "0012...."}));
  board->downType = DownType::Bomb;
  ASSERT_TRUE(Tap(0, 0));
  eng->StepFrames(2);
  EXPECT_EQ(board->rules().PendingFuses(), 1);
  // Arming the bomb puts the mode back to ordinary taps, so the next tap pops a group although the
  // fuse still burns.
  EXPECT_EQ(board->downType, DownType::Elimination);
  EXPECT_EQ(Data::BombCount(), 2);
  EXPECT_EQ(Data::UseProp1(), 1);
  eng->Advance(0.2);
  ASSERT_TRUE(Tap(1, 0));  // the target's group pops during the fuse
  eng->Advance(1.5);
  EXPECT_EQ(board->rules().PendingFuses(), 0);
  EXPECT_EQ(board->rules().board().Count(), 10) << "the blast found its bubble gone and popped nothing";
  ExpectMirrorsRules();
  EXPECT_EQ(Data::EliminateCount(), 2);
  EXPECT_EQ(Count("ObjectPoolUtils: object recycled twice; the second time is ignored"), 0);
}

TEST_F(BoardScene, BombPopsTheBlockAroundItsBubbleAfterTheFuse) {
  // Only the top row holds neighbours of the same colour at the start. The bomb takes the 3 x 3
  // block around (3, 3) whatever the colours, 64 - 9 = 55.
  BootOn(Picture({"00000000", "23012301", "01230123", "23012301", "01230123", "23012301", "01230123",
                  "23012301"}));
  board->downType = DownType::Bomb;
  ASSERT_TRUE(Tap(3, 3));
  eng->Advance(0.9);
  EXPECT_EQ(board->rules().board().Count(), 64) << "the fuse burns 1 s";
  eng->Advance(0.3);
  EXPECT_EQ(board->rules().board().Count(), 55);
  eng->Advance(0.5);
  ExpectMirrorsRules();
  EXPECT_TRUE(BubbleComponent::canProp);
}

TEST_F(BoardScene, BrushPopsItsColourAfterTheLastLinkLands) {
  // Colour 3 stands at (0, 2), (3, 1) and (3, 0): three of the nine bubbles, which leaves six. The
  // 1s among those still touch, so the board is not over and nothing else is cleared.
  BootOn(Picture({"3.......", "1103....", "0123...."}));
  board->downType = DownType::Brush;
  ASSERT_TRUE(Tap(3, 0));
  eng->StepFrames(2);
  EXPECT_FALSE(BubbleComponent::canProp);
  // The count of bubbles to be reached includes the tapped one. _brushCount has caught up with it
  // once the links are done.
  EXPECT_EQ(board->brushCount, 3);
  EXPECT_EQ(Data::BrushCount(), 2);
  EXPECT_EQ(Data::UseProp3(), 1);
  eng->Advance(3.0);
  EXPECT_EQ(board->_brushCount, 3);
  EXPECT_EQ(board->rules().board().Count(), 6);
  for (int i = 0; i < board::kCells; ++i) EXPECT_NE(board->rules().board().At(board::CellOf(i)), 3);
  ExpectMirrorsRules();
}

TEST_F(BoardScene, RefreshRecoloursInTwoColoursFirstAndIsRefusedWhileSettling) {
  BootOn(Picture({"01230123", "23012301", "01230123", "23012301"}));
  ASSERT_TRUE(board->Refresh());
  // The loop also visits the 32 empty cells, so it relies on an empty cell reading as 1 or less.
  for (int i = 0; i < board::kCells; ++i) EXPECT_LE(board->rules().board().At(board::CellOf(i)), 1);
  EXPECT_EQ(Data::Refresh(), 1);
  EXPECT_EQ(Data::UseProp2(), 1);
  ExpectMirrorsRules();
  const auto pair = board->rules().board().FirstPair();
  ASSERT_TRUE(pair);
  ASSERT_TRUE(Tap(pair->x, pair->y));
  eng->StepFrames(2);
  // The pop from two frames ago is still settling. The refused refresh must not use up a prop, so
  // the counter stays at 1.
  EXPECT_FALSE(board->Refresh());
  EXPECT_EQ(Data::UseProp2(), 1);
}

TEST_F(BoardScene, GetBubbleIsNoneOnAnEmptyBoard) {
  BootOn(Picture({"0123"}));
  // The index follows the same column order as the bubble names: 16 = 8 * 2 + 0 is cell (2, 0).
  EXPECT_EQ(board->GetBubble(16), At(2, 0));
  EXPECT_NE(board->GetBubble(63), nullptr) << "an empty cell falls back to an occupied one";
  // No frame is stepped after this, so the lookups meet the emptied grid before the new bubbles
  // are dealt.
  board->NewGame();
  EXPECT_EQ(board->GetBubble(-1), nullptr);
  EXPECT_EQ(board->GetBubble(5), nullptr);
}

TEST_F(BoardScene, BoxCounterAsksAgainUntilItsViewIsDestroyed) {
  BootOn(Picture({"0000", "1111"}));
  Data::SetBubbleBoxCount(4);
  // The tap pops four bubbles as one group, and the box count goes up by one, from 4 to 5.
  ASSERT_TRUE(Tap(0, 0));
  eng->Advance(0.6);
  EXPECT_EQ(Data::BubbleBoxCount(), 5);
  EXPECT_EQ(Data::CardCount(), 1);
  board->bubbleCallBack->OnDestroy();
  EXPECT_EQ(Data::BubbleBoxCount(), 0);
}

class BoardRestart : public BoardScene {
 protected:
  void SetUp() override {
    BoardScene::SetUp();
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("pellory-board-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // The base SetUp has opened the in-memory store, which is closed before the one in the folder
    // is opened.
    engine::KeyValueStore::Close();
    ASSERT_TRUE(engine::KeyValueStore::Open(dir.string()));
  }
  void TearDown() override {
    // The base TearDown closes the store, so it runs before the folder is deleted.
    BoardScene::TearDown();
    std::filesystem::remove_all(dir);
  }
  std::filesystem::path dir;
};

TEST_F(BoardRestart, BoardSavedOnFocusLossComesBackAfterARestart) {
  Data::SetOld(1);
  Data::SetLevel(4);
  Boot();
  const auto pair = board->rules().board().FirstPair();
  ASSERT_TRUE(pair);
  ASSERT_TRUE(Tap(pair->x, pair->y));
  eng->Advance(1.0);
  const board::Board played = board->rules().board();
  // Makes sure that the saved board differs from a freshly dealt one; otherwise a new deal of 64
  // could pass for a restore.
  ASSERT_LT(played.Count(), 64);
  eng->SetFocus(false);
  EXPECT_EQ(Data::Starts(), board::WriteSavedBoard(played));
  engine::KeyValueStore::Save();

  // The engine goes down before the store is closed and opened again, so the second boot can take
  // the board only from what Save wrote.
  Shutdown();
  engine::KeyValueStore::Close();
  ASSERT_TRUE(engine::KeyValueStore::Open(dir.string()));
  Boot();
  EXPECT_EQ(board->rules().board(), played);
  ExpectMirrorsRules();
  EXPECT_EQ(Data::Level(), 4);
}

}  // namespace
