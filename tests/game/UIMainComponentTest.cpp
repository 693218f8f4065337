#include <gtest/gtest.h>

#include "frame/data/Data.h"
#include "game/hud/GameWindowsModule.h"
#include "game/hud/HudGame.h"
#include "game/hud/UIMainComponent.h"
#include "game/tutorial/GuidelinesComponent.h"
#include "game/windows/UISDKReward.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "tests/game/HudSceneFixture.h"

namespace {

using Drelmo::Sorvik::QXSDKExtends::QXCurrencyMallModel;

TEST_F(HudScene, ClearedBoardWithoutWheelOpensRewardThatPaysAndStartsNextBoard) {
  double before = QXCurrencyMallModel::GameCoin();
  EXPECT_EQ(QXCurrencyMallModel::GameCoinShowRate(), 10000);
  hud->Slot();
  UISDKReward* w = Reward();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->CoinTxt->text(), "2.5K") << "0.25 x the display rate 10000";
  EXPECT_TRUE(hud->firework->activeSelf());
  Data::SetStarts("[saved]");
  ASSERT_TRUE(TapObject(w->NextBtn.get()));
  Advance(0.5);
  EXPECT_FALSE(Windows().HaveUI(_UIType::UISDKReward));
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), before + 0.25);
  EXPECT_EQ(hud->coinText->text(),
            game_test::sdk::DoubleExtensions::ToCurrencyString((before + 0.25) * 10000, true));
  EXPECT_FALSE(hud->firework->activeSelf());
  EXPECT_NE(Data::Starts(), "[saved]") << "the saved board was dropped for the next board";
}

TEST_F(HudScene, NewWheelReactionPaysOncePerShowWhateverReportsArrive) {
  Switches().new_lucky_wheel = 1;
  // The enter-SDK configuration arrives and the wheel's configuration request fails: the show fails, and the
  // reward window opens.
  game_test::sdk::SDKTool::SetSender([](const game_test::sdk::SdkHttpRequest& r,
                                        std::function<void(const game_test::sdk::SdkHttpResult&)> done) {
    bool config = r.url.find("/api/game/enter_sdk") != std::string::npos;
    done({200, config ? R"({"code":0,"data":{}})" : R"({"code":1,"msg":"no wheel"})", ""});
  });
  game_test::sdk::EnterSDKConfigManager::ResetForTest();  // the login's request went nowhere
  double before = QXCurrencyMallModel::GameCoin();
  hud->Slot();
  eng->StepFrames(3);
  ASSERT_NE(Reward(), nullptr);
  ASSERT_NE(hud->NewLuckyWheel, nullptr);
  nextMoney = 0.5;
  hud->NewLuckyWheel->OnHide();
  hud->NewLuckyWheel->OnDestroy();
  hud->NewLuckyWheel->OnFail("");
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), before) << "no second reward was paid on its own";
  EXPECT_EQ(Reward()->addCoin, 0.25);
}

TEST_F(HudScene, RewardArrivingWhileOpenPaysTheShownAmountFirst) {
  double before = QXCurrencyMallModel::GameCoin();
  UIMainComponent::ShowGameReward(false);
  nextMoney = 0.4;
  UIMainComponent::ShowGameReward(true);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), before + 0.25);
  ASSERT_NE(Reward(), nullptr);
  EXPECT_TRUE(Reward()->boxRewad);
  EXPECT_EQ(Reward()->CoinTxt->text(), "4K");
}

TEST_F(HudScene, FirstPressWithStockOnlyStartsThePropGuide) {
  int bombs = Data::BombCount();
  hud->BombBtnOnClick();
  EXPECT_EQ(Data::GuideStep(), 0);
  EXPECT_EQ(HudGame::getDownType(), HudGame::Elimination) << "not armed";
  EXPECT_EQ(Data::BombCount(), bombs);
  auto* overlay = dynamic_cast<GuidelinesComponent*>(Windows().Get(UIType::UIGuide));
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(hud->canvas.get(), hud->BombBtn->GetComponent<engine::Canvas>());
  EXPECT_EQ(hud->canvas->sortingOrder(), overlay->sortingOrder + 10);
  hud->BombBtnOnClick();
  EXPECT_EQ(HudGame::getDownType(), HudGame::Bomb);
  EXPECT_EQ(Data::GuideStep(), 1);
  EXPECT_EQ(hud->BombBtn->GetComponent<engine::Canvas>()->sortingOrder(), -8999) << "the previous target drops";
  ASSERT_NE(hud->guideBubble.get(), nullptr);
}

TEST_F(HudScene, TutorialStepsThatCouldCoverTheBoardForEverClose) {
  // The entrance step after the first board: its tap sets no bubble step, so it ends the tutorial.
  Switches().custom_withdraw = 1;
  eng->StepFrames(1);  // the entrance icon shows
  Data::SetLevel(3);
  Data::SetGuideStep(14);
  hud->SetGuideStep();
  ASSERT_TRUE(Windows().HaveUI(_UIType::UIGuide));
  ASSERT_TRUE(TapObject(hud->sdkBtns[2].get()));
  EXPECT_EQ(Data::GuideStep(), -1);
  EXPECT_FALSE(Windows().HaveUI(_UIType::UIGuide));

  // A bubble step on a board without bubbles.
  HudGame::getBubbleBtn = [](int) -> engine::GameObject* { return nullptr; };
  Data::SetGuideStep(1);
  hud->SetGuideStep();
  EXPECT_FALSE(Windows().HaveUI(_UIType::UIGuide));

  // A Refresh step without Refresh stock (its refill recolours but gives no stock).
  Data::SetRefreshCount(0);
  Data::SetGuideStep(2);
  hud->SetGuideStep();
  EXPECT_FALSE(Windows().HaveUI(_UIType::UIGuide));

  // The raised bubble goes away under the overlay.
  HudGame::Reset();
  Data::SetGuideStep(12);
  hud->SetGuideStep();
  ASSERT_TRUE(Windows().HaveUI(_UIType::UIGuide));
  hud->guideBubble->SetActive(false);
  eng->StepFrames(2);
  EXPECT_FALSE(Windows().HaveUI(_UIType::UIGuide));
}

TEST_F(HudScene, StepShownOverThePauseWindowClosesItAndSwitchedOffEntranceStepCloses) {
  hud->PauseBtnOnClick();
  ASSERT_TRUE(Windows().HaveUI(_UIType::UIPause));
  Data::SetGuideStep(3);
  hud->SetGuideStep();
  EXPECT_FALSE(Windows().HaveUI(_UIType::UIPause));
  EXPECT_TRUE(Windows().HaveUI(_UIType::UIGuide));
  Data::SetGuideStep(14);  // the currency mall is switched off
  hud->SetGuideStep();
  EXPECT_FALSE(Windows().HaveUI(_UIType::UIGuide));
}

}  // namespace

namespace {

TEST_F(HudScene, TheCoinDisplayListensOnlyWhileTheWindowIsEnabled) {
  auto& listeners = QXCurrencyMallModel::scoreSyncListener;
  const size_t base = listeners.listenerCount();
  ASSERT_GE(base, 1u);
  hud->gameObject()->SetActive(false);
  EXPECT_EQ(listeners.listenerCount(), base - 1);
  QXCurrencyMallModel::SetGameCoin(3);
  hud->gameObject()->SetActive(true);
  EXPECT_EQ(listeners.listenerCount(), base);
  EXPECT_EQ(hud->coinText->text(), game_test::sdk::DoubleExtensions::ToCurrencyString(3 * 10000, true))
      << "caught up on enable";
  hud->gameObject()->Destroy();
  Advance(0.1);
  EXPECT_EQ(listeners.listenerCount(), base - 1);
  QXCurrencyMallModel::SetGameCoin(4);  // nobody left to tell
}

// The custom-coin reply's displayRate and the HUD's 10000 race at start-up; the server's rate holds once it has
// arrived, so the same balance shows the same text whichever comes first.
class CoinDisplayOrder : public game_test::GameScene {};

TEST_F(CoinDisplayOrder, ServerRateHoldsWhicheverComesFirst) {
  std::string shown[2];
  for (int replyFirst = 0; replyFirst < 2; ++replyFirst) {
    engine::KeyValueStore::OpenInMemory();
    InstallGameWindows();
    QXCurrencyMallModel::InstallCoinAccess();
    if (replyFirst) game_test::sdk::MallCoinAccess::setShowRate(100);
    Boot();
    if (!replyFirst) game_test::sdk::MallCoinAccess::setShowRate(100);
    QXCurrencyMallModel::SetGameCoin(150);
    ASSERT_NE(UIMainComponent::Instance(), nullptr);
    shown[replyFirst] = UIMainComponent::Instance()->coinText->text();
    std::vector<engine::GameObject*> roots;
    for (auto& r : engine::World::Current().roots()) roots.push_back(r.get());
    for (auto* r : roots) r->Destroy();
    eng->StepFrames(1);
    HudGame::Reset();
    Shutdown();
  }
  EXPECT_EQ(shown[0], "15K");
  EXPECT_EQ(shown[1], shown[0]);
}

}  // namespace
