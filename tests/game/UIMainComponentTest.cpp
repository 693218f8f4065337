#include <gtest/gtest.h>

#include <algorithm>

#include "frame/data/Data.h"
#include "frame/language/ECountryCode.h"
#include "frame/language/LanguagesTool.h"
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
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"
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
  Drelmo::Sorvik::QXSDKExtends::QXExtendsEntrance::FlushAll();  // the entrance icons refresh: the mall's shows
  eng->StepFrames(1);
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

// Every way a step ends lowers the target it raised, so nothing of the tutorial stays above the windows.
TEST_F(HudScene, EveryPathThatEndsAStepLowersItsTarget) {
  engine::Canvas* bomb = nullptr;
  auto raiseBomb = [&] {
    Data::SetGuideStep(0);
    hud->SetGuideStep();
    ASSERT_TRUE(Windows().HaveUI(_UIType::UIGuide));
    bomb = hud->BombBtn->GetComponent<engine::Canvas>();
    ASSERT_NE(bomb, nullptr);
    ASSERT_GT(bomb->sortingOrder(), GuidelinesComponent::kLoweredOrder);
  };
  auto lowered = [&](const char* how) {
    SCOPED_TRACE(how);
    EXPECT_FALSE(Windows().HaveUI(_UIType::UIGuide));
    EXPECT_EQ(bomb->sortingOrder(), GuidelinesComponent::kLoweredOrder);
    EXPECT_EQ(hud->canvas.get(), nullptr);
  };
  // A refill video that fails to load, and one closed before its reward: the step closes.
  Data::SetBombCount(0);
  for (const std::vector<const char*>& replies :
       {std::vector<const char*>{"loadFail"}, std::vector<const char*>{"loadShow", "close"}}) {
    raiseBomb();
    size_t plays = layer->CallsOf("playAd").size();
    ASSERT_TRUE(TapObject(hud->BombBtn.get()));
    ASSERT_EQ(layer->CallsOf("playAd").size(), plays + 1);
    for (const char* r : replies) layer->Reply(layer->IdOf("playAd", plays), r);
    eng->Advance(game_test::sdk::PlatformUtil::AdRewardGraceSeconds() + 0.1);  // a close waits for a late reward
    lowered(replies.back());
  }
  // The raised target goes away under the overlay.
  Data::SetBombCount(2);
  raiseBomb();
  hud->BombBtn->SetActive(false);
  eng->StepFrames(2);
  hud->BombBtn->SetActive(true);
  lowered("target gone");
  // The next step closes the overlay.
  raiseBomb();
  Data::SetGuideStep(-1);
  hud->SetGuideStep();
  eng->StepFrames(1);
  lowered("closing step");

  // After the failed refill the pause window lies above the Bomb button: a tap there does not reach it.
  Data::SetBombCount(0);
  raiseBomb();
  size_t plays = layer->CallsOf("playAd").size();
  ASSERT_TRUE(TapObject(hud->BombBtn.get()));
  layer->Reply(layer->IdOf("playAd", plays), "loadFail");
  eng->StepFrames(2);
  hud->PauseBtnOnClick();
  eng->StepFrames(1);
  ASSERT_TRUE(Windows().HaveUI(_UIType::UIPause));
  EXPECT_LT(bomb->sortingOrder(), Windows().Get(UIType::UIPause)->sortingOrder);
  TapObject(hud->BombBtn.get());
  EXPECT_EQ(layer->CallsOf("playAd").size(), plays + 1) << "no second rewarded ad through the pause window";
}

// The description of every step that has one fits its holder, in English, Russian, Spanish and Thai: nothing is
// cut off, nothing spills out of the box, and the box stays on the screen.
TEST_F(HudScene, TutorialTextFitsItsBoxInEveryLanguage) {
  Switches().custom_withdraw = 1;
  eng->StepFrames(1);  // the currency-mall entrance shows
  Data::SetBombCount(2), Data::SetRefreshCount(2), Data::SetBrushCount(2);
  struct Step {
    int step;
    const char* key;
  } steps[] = {{0, "Bomb"}, {2, "Rearrange"}, {3, "ColorCleaner"}, {14, "SdkDes2"}};
  for (ECountryCode language : {ECountryCode::EN, ECountryCode::RU, ECountryCode::AR, ECountryCode::TH}) {
    LanguagesTool::Ins().ChangeLanguages(static_cast<int>(language));
    for (const Step& s : steps) {
      SCOPED_TRACE(std::string(ECountryCodeName(language)) + " " + s.key);
      Data::SetGuideStep(s.step);
      hud->SetGuideStep();
      auto* overlay = dynamic_cast<GuidelinesComponent*>(Windows().Get(UIType::UIGuide));
      ASSERT_NE(overlay, nullptr);
      engine::Text* des = nullptr;
      for (engine::Text* t : {overlay->des1.get(), overlay->des2.get(), overlay->des4.get()})
        if (t && t->gameObject()->activeInHierarchy()) des = t;
      ASSERT_NE(des, nullptr);
      const std::string expected = LanguagesTool::Ins().GetTextByKey(s.key);
      ASSERT_FALSE(expected.empty());
      EXPECT_EQ(des->text(), expected);
      const engine::TextLayout& layout = des->GetLayout();
      engine::Vec2 box = des->gameObject()->transform().size();
      EXPECT_LE(layout.height, box.y + 0.5f) << "font size " << layout.fontSize;
      EXPECT_LE(layout.width, box.x + 0.5f);
      EXPECT_GE(layout.fontSize, 20) << "still readable";
      std::string laidOut;
      for (const auto& line : layout.lines)
        for (const auto& run : line.runs) laidOut += run.utf8;
      auto letters = [](std::string t) {
        t.erase(std::remove(t.begin(), t.end(), ' '), t.end());
        return t;
      };
      EXPECT_EQ(letters(laidOut), letters(expected)) << "the whole text is laid out";
      engine::Rect screen = engine::ScreenRectOf(*overlay->gameObject());
      engine::Rect holder = engine::ScreenRectOf(*des->gameObject()->parent());
      EXPECT_GE(holder.x, screen.x - 0.5f);
      EXPECT_LE(holder.x + holder.width, screen.x + screen.width + 0.5f);
      EXPECT_GE(holder.y, screen.y - 0.5f);
      EXPECT_LE(holder.y + holder.height, screen.y + screen.height + 0.5f);
    }
  }
  LanguagesTool::Ins().ChangeLanguages(static_cast<int>(ECountryCode::EN));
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
