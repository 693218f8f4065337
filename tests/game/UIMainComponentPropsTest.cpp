/*
 * Presses the HUD's prop buttons over a real board and checks counts, labels, tap mode and reports
 * together, since a refused press must leave all of them alone. HudOnBoard boots from a saved
 * board, so a test knows which cells to tap, and RefusedRefresh repeats one check for several
 * reasons a board can be busy. The last two tests use the plain HUD scene for the coin counter and
 * for a Bomb refill paid by an ad.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/data/Data.h"
#include "game/board/BoardText.h"
#include "game/hud/HudGame.h"
#include "game/hud/UIMainComponent.h"
#include "game/player/GamePlayerComponent.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphic.h"
#include "tests/game/HudSceneFixture.h"

namespace {

using game_test::Picture;

// The HUD over a saved board, with the Refresh guide shown but not done (a served press would finish it).
class HudOnBoard : public HudScene {
 protected:
  // Each digit is a colour and a dot an empty cell. The last row is y 0, so Tap(0, 1) hits the
  // pair of 0s in the upper row.
  virtual std::vector<std::string> Rows() const { return {"0011....", "2323...."}; }
  void BeforeBoot() override {
    // All of this is saved before the boot, because the scene reads it while starting.
    Data::SetOld(1);
    Data::SetGuideStep(-1);
    Data::SetStarts(board::WriteSavedBoard(Picture(Rows())));
  }
  void SetUp() override {
    HudScene::SetUp();
    // Index 1 is the Refresh guide; state 1 means shown and 2 means done, which a served press
    // sets.
    HudGame::SetPropGuideState(1, 1);
  }
  // Counts the reportEvent calls that carry "skill_click" as an argument, whatever its position.
  size_t SkillClicks() const {
    size_t n = 0;
    for (const auto& c : layer->CallsOf("reportEvent"))
      for (const auto& a : c.args)
        if (const auto* s = std::get_if<std::string>(&a); s && *s == "skill_click") ++n;
    return n;
  }
  // The board as the player sees it: one colour per cell of the bubbles in the grid.
  std::vector<int> Seen() const {
    // Read from the bubbles on screen and not from the rules, with -1 for an empty cell, so a
    // change in the picture alone is noticed too.
    std::vector<int> colours;
    for (int x = 0; x < board::kSize; ++x)
      for (int y = 0; y < board::kSize; ++y) colours.push_back(At(x, y) ? At(x, y)->color : -1);
    return colours;
  }
  void PressRefresh() { ASSERT_TRUE(TapObject(hud->RefreshBtn.get())); }
};

struct BusyCase {
  const char* name;
  std::vector<std::string> rows;
  int mode;  // the tap mode of the tap that makes the board busy
  int x, y;
  double wait;  // seconds from that tap to the Refresh press
};

class RefusedRefresh : public HudOnBoard, public ::testing::WithParamInterface<BusyCase> {
 protected:
  std::vector<std::string> Rows() const override { return GetParam().rows; }
};

TEST_P(RefusedRefresh, SpendsNothingAndChangesNothing) {
  const BusyCase& c = GetParam();
  HudGame::setDownType(c.mode);
  // The tap needs the mode of its case, so the Bomb mode is armed only afterwards.
  ASSERT_TRUE(Tap(c.x, c.y));
  Advance(c.wait);
  // If the wait ran past the busy time, the press would be served and the checks below would test
  // something else.
  ASSERT_FALSE(board->CanRefresh()) << "the board is busy at the press";
  HudGame::setDownType(HudGame::Bomb);  // an armed mode a served press would reset
  // Both the picture and the rules are copied before the press, because either could change
  // without the other.
  const std::vector<int> seen = Seen();
  const board::Board rules = board->rules().board();
  const int uses = Data::UseProp2();
  const size_t reports = SkillClicks();
  PressRefresh();
  EXPECT_EQ(Data::RefreshCount(), 3);
  EXPECT_EQ(hud->RefreshTxt->text(), "3");
  EXPECT_EQ(Seen(), seen);
  EXPECT_EQ(board->rules().board(), rules);
  EXPECT_EQ(HudGame::getDownType(), HudGame::Bomb);
  EXPECT_EQ(HudGame::GetPropGuideState(1), 1) << "the Refresh guide stays where it was";
  EXPECT_EQ(Data::UseProp2(), uses);
  EXPECT_EQ(SkillClicks(), reports);
}

// The waits are chosen to fall inside each busy period. In BoardEnd, removing the two 0s from
// "0012" leaves a single 1 and a single 2, so no pair remains and the board is over.
INSTANTIATE_TEST_SUITE_P(
    BusyBoard, RefusedRefresh,
    ::testing::Values(BusyCase{"Settle", {"0011....", "2323...."}, HudGame::Elimination, 0, 1, 1.0 / 45},
                      BusyCase{"Brush", {"3.......", "1103....", "0123...."}, HudGame::Brush, 3, 0, 0.1},
                      BusyCase{"BoardEnd", {"0012...."}, HudGame::Elimination, 0, 0, 0.5}),
    [](const ::testing::TestParamInfo<BusyCase>& info) { return std::string(info.param.name); });

TEST_F(HudOnBoard, PressAtRestIsServedOnceAfterARefusedOne) {
  ASSERT_TRUE(Tap(0, 1));
  eng->StepFrames(1);
  // Pressed one frame after the tap, while the board is still settling, so the count stays at 3.
  PressRefresh();
  EXPECT_EQ(Data::RefreshCount(), 3);
  Advance(1.0);
  ASSERT_TRUE(board->CanRefresh());
  HudGame::setDownType(HudGame::Bomb);
  PressRefresh();
  EXPECT_EQ(Data::RefreshCount(), 2);
  EXPECT_EQ(hud->RefreshTxt->text(), "2");
  EXPECT_EQ(Data::UseProp2(), 1);
  // One report in total, so the refused press before it sent none.
  EXPECT_EQ(SkillClicks(), 1u);
  EXPECT_EQ(HudGame::getDownType(), HudGame::Elimination);
  EXPECT_EQ(HudGame::GetPropGuideState(1), 2);
  ExpectMirrorsRules();
}

TEST_F(HudOnBoard, ArmedBombOrBrushPulsesBetweenThePressedScaleAndOne) {
  for (auto [button, other] : {std::pair{&hud->BombBtn, &hud->BrushBtn}, std::pair{&hud->BrushBtn, &hud->BombBtn}}) {
    // State 2 marks the Bomb and Brush guides as done, so the press only arms the button.
    HudGame::SetPropGuideState(0, 2);
    HudGame::SetPropGuideState(2, 2);
    ASSERT_TRUE(TapObject(button->get()));
    engine::Transform& t = (*button)->transform();
    // Both start outside the range of the pulse, so the first frame replaces them.
    float low = 2, high = 0;
    for (int i = 0; i < 90; ++i) {  // two seconds: two rounds there and back
      eng->StepFrames(1);
      low = std::min(low, t.localScale().x);
      high = std::max(high, t.localScale().x);
    }
    EXPECT_NEAR(low, 0.95f, 0.01f);
    EXPECT_NEAR(high, 1.f, 0.01f);
    EXPECT_TRUE(engine::tween::IsTweening(&t));
    EXPECT_FLOAT_EQ((*other)->transform().localScale().x, 1.f);
    // Disarming in the middle of a pulse must stop the tween and also put the scale back to
    // exactly 1.
    ASSERT_TRUE(TapObject(button->get()));  // disarmed
    eng->StepFrames(1);
    EXPECT_FALSE(engine::tween::IsTweening(&t));
    EXPECT_FLOAT_EQ(t.localScale().x, 1.f);
  }
}

TEST_F(HudScene, TwoQuickCoinPaymentsNeverShowMoreThanTheBalanceAndEndOnIt) {
  using Drelmo::Sorvik::QXSDKExtends::QXCurrencyMallModel;
  // The two payments below add up to 0.5 + 0.25 = 0.75.
  const double balance = QXCurrencyMallModel::GameCoin() + 0.75;
  GamePlayerComponent* counter = GamePlayerComponent::Instance();
  ASSERT_NE(counter, nullptr);
  hud->FlyCoin(0.5);
  std::vector<double> shown;
  // The second payment comes only four frames after the first, to catch a count that is still
  // running.
  for (int i = 0; i < 4; ++i) eng->StepFrames(1), shown.push_back(counter->_value);
  hud->FlyCoin(0.25);
  for (int i = 0; i < 45; ++i) eng->StepFrames(1), shown.push_back(counter->_value);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), balance);
  // Values that never fall and end on the balance cannot have been above it in between, so this
  // covers the upper limit as well.
  for (size_t i = 1; i < shown.size(); ++i) EXPECT_GE(shown[i], shown[i - 1]) << "frame " << i;
  EXPECT_DOUBLE_EQ(shown.back(), balance);
  EXPECT_EQ(hud->coinText->text(), game_test::sdk::DoubleExtensions::ToCurrencyString(balance * 10000, true));
}

TEST_F(HudScene, BombRefillPaysWhenTheRewardComesAfterTheClose) {
  // The close and the reward can arrive in either order, and both must pay exactly one bomb.
  for (bool rewardFirst : {true, false}) {
    Data::SetBombCount(0);
    // The number of earlier calls is also the index of the next one, so IdOf finds the request
    // made by this press, also in the second round.
    const size_t play = layer->CallsOf("playAd").size();
    hud->BombBtnOnClick();
    ASSERT_EQ(layer->CallsOf("playAd").size(), play + 1);
    const std::string id = layer->IdOf("playAd", play);
    for (const char* r : rewardFirst ? std::vector<const char*>{"loadShow", "rewardFinish", "close"}
                                     : std::vector<const char*>{"loadShow", "close", "rewardFinish"})
      layer->Reply(id, r);
    eng->StepFrames(2);
    EXPECT_EQ(Data::BombCount(), 1) << (rewardFirst ? "reward, close" : "close, reward");
    EXPECT_EQ(hud->BombTxt->text(), "1");
    // With one bomb in hand, the ad mark on the button has to go.
    EXPECT_FALSE(hud->BombBtnTV->activeSelf());
  }
}

}  // namespace
