#include "tests/reward_sdk/extensions/NewWheelFixture.h"

#include "frame/data/Data.h"
#include "platform/fx/Animation.h"
#include "platform/ui/BoxCollider2D.h"
#include "reward_sdk/extensions/malls/QXGuideView_NewWheel.h"
#include "reward_sdk/scenes/QXRewardView.h"

using ext::QXNewWheelItem;
using ext::QXNewWheelModel;

namespace {

// A returning player: the guide is done, so every spin needs its video.
class NewWheelPage : public NewWheelFixture {
 protected:
  void SetUp() override {
    NewWheelFixture::SetUp();
    engine::KeyValueStore::SetInt(ext::QXGuideView_NewWheel::kShownKey, 1);
  }
  // Taps the play button and finishes its video.
  void SpinByVideo(engine::GameObject* page) {
    size_t play = Plays();
    ASSERT_TRUE(TapPath(page, "Root/playBtn"));
    ASSERT_EQ(Plays(), play + 1);
    EXPECT_EQ(PlayPlacement(play), "NewLuckyWheel");
    AdReplies(play, {"playFinish", "close"});
  }
  std::vector<std::string> Labels(engine::GameObject* page) {
    std::vector<std::string> out;
    engine::GameObject* texts = page->Find("Root/Wheel/itemParent/textParent");
    for (size_t i = 0; i < texts->childCount(); ++i)
      if (auto* t = texts->child(i)->GetComponent<engine::Text>(); t && texts->child(i)->IsAlive()) out.push_back(t->text());
    return out;
  }
  float WheelAngle(engine::GameObject* page) {
    return page->Find("Root/Wheel/itemParent")->transform().localEulerAngles().z;
  }
};

}  // namespace

// Eight slices of 45 degrees, slice 3 at 157.5; the labels read rate x 100; a spin on slice 3 turns the wheel to
// -1575 + j with j inside -20..20, the pointer's collider on only while it turns.
TEST_F(NewWheelPage, SlicesAndTheTurn) {
  std::string slices = Slices(8);
  auto j = nlohmann::json::parse(slices);
  j["data"]["wheelRewards"][0]["rate"] = 0;
  engine::GameObject* page = OpenWheel(j.dump());
  ASSERT_NE(page, nullptr);
  auto* view = View();
  ASSERT_EQ(view->items.size(), 8u);
  EXPECT_FLOAT_EQ(view->items[3]->transform().localEulerAngles().z, 157.5f);
  EXPECT_FLOAT_EQ(view->items[3]->containerTrans->transform().localEulerAngles().z, -22.5f);
  EXPECT_FLOAT_EQ(view->items[3]->bgImage->fillAmount(), 0.125f);
  EXPECT_EQ(view->items[3]->bgImage->color(), view->items[3]->yColor);
  EXPECT_EQ(view->items[2]->bgImage->color(), view->items[2]->xColor);
  EXPECT_FLOAT_EQ(view->items[3]->iconImage->transform().localScale().x, 0.75f);
  EXPECT_EQ(page->Find("Root/Wheel/itemParent")->child(0), view->items[7]->gameObject()) << "later slices below";
  auto labels = Labels(page);
  ASSERT_EQ(labels.size(), 8u);
  EXPECT_EQ(labels[0], "x%");
  EXPECT_EQ(labels[2], "x150%");

  SpinByVideo(page);
  EXPECT_TRUE(view->isLockView);
  Spin(4, 50);
  EXPECT_TRUE(page->Find("Root/Wheel/pointer")->GetComponent<engine::BoxCollider2D>()->enabled());
  RunSeconds(4.1);
  float angle = WheelAngle(page);
  EXPECT_GE(angle, -1595.01f);
  EXPECT_LE(angle, -1554.99f);
  EXPECT_FALSE(page->Find("Root/Wheel/pointer")->GetComponent<engine::BoxCollider2D>()->enabled());
  EXPECT_TRUE(page->Find("Root/Wheel/light")->GetComponent<engine::Animation>()->IsPlaying("light"));
}

// The spin allowance per page: (-1, -1) shows ":0/999"; a cap of 1 has no counter and closes the page after its
// payout; a day cap of 5 with 4 used and a round cap of 3 allows 1.
TEST_F(NewWheelPage, SpinAllowance) {
  engine::GameObject* page = OpenWheel(Slices(6), Rules(-1, -1));
  EXPECT_EQ(Shown(page, "Root/currentText"), Text("Freetimes") + ":0/999");
  RunSeconds(3.6);
  ASSERT_TRUE(TapPath(page, "Root/backBtn"));
  AdvanceLocal(40);

  sdk::EnterSDKConfigManager::ResetForTest();
  QXNewWheelModel::Instance().SetCurrentLevel(4);
  page = OpenWheel(Slices(6), Rules(3, 5));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(View()->levelMaxPerRound, 1);
  EXPECT_EQ(Shown(page, "Root/currentText"), "");
  SpinByVideo(page);
  Spin(2, 30);
  Turn();
  EXPECT_EQ(QXNewWheelModel::Instance().currentLevel(), 5);
  EXPECT_EQ(Page(), nullptr) << "the page's spins are used up";
  EXPECT_EQ(Tracked("page_quit_click"), 2u) << "both closes";
  EXPECT_EQ(Count("NewWheel_page_quit"), 1u) << "only the first close was the player's";
}

// A coin prize stores the slice's rate and opens the pop-up with the double offer of the rules; the pop-up's
// coin line is NewWheel_Reward(0) x that rate.
TEST_F(NewWheelPage, CoinPrizeOpensThePopUpWithItsRate) {
  engine::GameObject* page = OpenWheel(Slices(6), Rules(3, 10, 1));
  SpinByVideo(page);
  Spin(4, 100);  // slice 4 has the rate 2
  RunSeconds(4.5);
  EXPECT_EQ(RewardPage(), nullptr) << "1.1 s after the wheel stops";
  RunSeconds(1);
  ASSERT_NE(RewardPage(), nullptr);
  EXPECT_DOUBLE_EQ(Data::rate(), 2);
  EXPECT_TRUE(Active(RewardPage(), "Root/Panel/doubleBtn"));
  EXPECT_EQ(Shown(RewardPage(), "Root/Panel/Lines/balanceContent/balanceTxt"), "4M");
  EXPECT_EQ(Count("NewWheel_diamond_get"), 1u);
  EXPECT_FALSE(View()->isLockView);
  EXPECT_EQ(View()->playTimes, 1);
  EXPECT_EQ(Shown(page, "Root/currentText"), Text("Freetimes") + ":1/3");
}

// A cash prize opens the pop-up with the cash line and no double offer; its claim starts the cash-out of
// new_lucky_wheel with id 1 and the channel "Paypal".
TEST_F(NewWheelPage, CashPrizeGoesToTheCashOut) {
  sdk::FrameConst::loginInfo->accountDto.symbol = "€";
  engine::GameObject* page = OpenWheel();
  SpinByVideo(page);
  Spin(3, 0, 0.5);
  Turn();
  engine::GameObject* popup = RewardPage();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(Shown(popup, "Root/Panel/Lines/moneyContent/moneyTxt"), "€0.5");
  EXPECT_FALSE(Active(popup, "Root/Panel/doubleBtn"));
  EXPECT_EQ(Count("NewWheel_money_get"), 1u);
  auto cash = sdk::QXRewardView::withdrawInfo;
  ASSERT_NE(cash, nullptr);
  EXPECT_EQ(cash->type, sdk::QXWithdrawType::new_lucky_wheel);
  EXPECT_EQ(cash->id, 1);
  EXPECT_EQ(cash->withdrawType, "Paypal");
  EXPECT_EQ(cash->payIcon, "");
  ASSERT_TRUE(TapPath(popup, "Root/Panel/claimBtn"));
  EXPECT_NE(CommonView(sdk::SceneCommonType::Withdraw), nullptr);
}

// A spin without coins or cash still counts; one whose slice is not on the wheel lays the wheel out again,
// unlocks and pays and counts nothing; a refused spin request does the same.
TEST_F(NewWheelPage, SpinsThatPayNothing) {
  engine::GameObject* page = OpenWheel(Slices(6), Rules(-1, -1));
  auto* view = View();
  std::vector<QXNewWheelItem*> before;
  for (auto& i : view->items) before.push_back(i.get());
  SpinByVideo(page);
  Spin(999, 50);
  EXPECT_TRUE(Logged("not find awardid->999"));
  EXPECT_FALSE(view->isLockView);
  ASSERT_EQ(view->items.size(), 6u);
  EXPECT_NE(view->items[0].get(), before[0]) << "new slices";
  engine.StepFrames(1);
  EXPECT_EQ(page->Find("Root/Wheel/itemParent")->childCount(), 7u) << "six slices and the text layer";
  EXPECT_EQ(Labels(page).size(), 6u);

  SpinByVideo(page);
  Reply("/api/ad_rebate/finished", R"({"code":1,"msg":"no spins left today"})");
  engine.StepFrames(2);
  EXPECT_FALSE(view->isLockView);
  EXPECT_EQ(view->items.size(), 6u);

  SpinByVideo(page);
  Spin(2, 0, 0);
  Turn();
  EXPECT_EQ(RewardPage(), nullptr);
  EXPECT_EQ(QXNewWheelModel::Instance().currentLevel(), 1) << "only the spin that turned counts";
  EXPECT_EQ(view->playTimes, 1);
}

// A video that fails or is closed early unlocks the page and asks for nothing; the back button is locked during
// a spin and grows in only after 3 s; a close by the player brings the configured interstitial.
TEST_F(NewWheelPage, VideoOutcomesAndTheBackButton) {
  engine::GameObject* page = OpenWheel(Slices(6), Rules(-1, -1, 1, 1));
  auto* view = View();
  EXPECT_TRUE(Active(page, "Root/playBtn/isAdTips"));
  EXPECT_FALSE(TryTap(page, "Root/backBtn")) << "not grown in yet";
  ASSERT_TRUE(TapPath(page, "Root/playBtn"));
  AdReplies(0, {"loadFail"});
  EXPECT_FALSE(view->isLockView);
  ASSERT_TRUE(TapPath(page, "Root/playBtn"));
  AdReplies(1, {"close"});
  RunSeconds(3.1);  // a close before any reward waits the grace time for one
  EXPECT_FALSE(view->isLockView);
  EXPECT_TRUE(SentTo("/api/ad_rebate/finished").empty());
  EXPECT_EQ(Count("NewWheel_spin_click"), 2u);
  RunSeconds(0.5);
  ASSERT_TRUE(TapPath(page, "Root/backBtn"));
  EXPECT_EQ(Page(), nullptr);
  EXPECT_EQ(Count("NewWheel_page_quit"), 1u);
  ASSERT_EQ(Plays(), 3u);
  EXPECT_EQ(PlayType(2), "1");
  EXPECT_TRUE(QXNewWheelModel::Instance().lastShowTime.has_value());
}

// The payout routine outlives the page: the pop-up, the report and the day's count still come.
TEST_F(NewWheelPage, PayoutAfterThePageIsGone) {
  engine::GameObject* page = OpenWheel();
  SpinByVideo(page);
  Spin(2, 40);
  RunSeconds(4.2);
  sdk::SDKUIManager::Instance().DestroyView({static_cast<int>(ext::ExtendsSceneType::NewLuckyWheel), "NewLuckyWheel"});
  engine.StepFrames(1);
  EXPECT_EQ(Page(), nullptr);
  RunSeconds(1.2);
  EXPECT_NE(RewardPage(), nullptr);
  EXPECT_EQ(Count("NewWheel_diamond_get"), 1u);
  EXPECT_EQ(QXNewWheelModel::Instance().currentLevel(), 1);
}

// A first-time player without cash: the guide opens over the page, the video mark is hidden and the guided tap
// spins without a video; the guide does not open again once finished. A page opened through Play spins at once.
TEST_F(NewWheelFixture, GuideAndPlaySpinWithoutVideo) {
  engine::GameObject* page = OpenWheel();
  ASSERT_NE(page, nullptr);
  engine::GameObject* guide = CommonView(sdk::SceneCommonType::QXGuideView_NewWheel);
  ASSERT_NE(guide, nullptr);
  EXPECT_FALSE(Active(page, "Root/playBtn/isAdTips"));
  RunSeconds(0.2);
  EXPECT_EQ(Shown(guide, "Bubble/Text"), Text("NewWheel_guide"));
  EXPECT_TRUE(Active(guide, "Hand"));
  ASSERT_TRUE(TapPath(page, "Root/playBtn"));
  EXPECT_EQ(Plays(), 0u) << "the guided spin is free";
  EXPECT_EQ(SentTo("/api/ad_rebate/finished").size(), 1u);
  EXPECT_EQ(CommonView(sdk::SceneCommonType::QXGuideView_NewWheel), nullptr);
  EXPECT_EQ(engine::KeyValueStore::GetInt(ext::QXGuideView_NewWheel::kShownKey, 0), 1);
  Spin(2, 40);
  Turn();
  ASSERT_TRUE(TapPath(RewardPage(), "Root/Panel/closeBtn"));
  RunSeconds(3);
  ASSERT_TRUE(TapPath(page, "Root/backBtn"));
  AdvanceLocal(40);

  page = OpenWheel();
  EXPECT_EQ(CommonView(sdk::SceneCommonType::QXGuideView_NewWheel), nullptr) << "finished once";
  RunSeconds(3.6);
  ASSERT_TRUE(TapPath(page, "Root/backBtn"));
  AdvanceLocal(40);

  size_t spins = SentTo("/api/ad_rebate/finished").size();
  page = OpenWheel(Slices(8), Rules(-1, -1), true);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Active(page, "Root/playBtn"));
  EXPECT_FALSE(QXNewWheelModel::Instance().isPlay);
  EXPECT_EQ(SentTo("/api/ad_rebate/finished").size(), spins + 1) << "Play spins at once, without a video";
  EXPECT_EQ(Plays(), 0u);
}

// The record button: the hand shows while a paid record exists and goes for good on the first tap; a USD player
// (in any case) gets the credit card.
TEST_F(NewWheelPage, RecordHandAndCreditCard) {
  engine::GameObject* page = OpenWheel(Slices(6), Rules(-1, -1), false,
                                       R"({"code":0,"data":{"amountTotal":"1","beanList":[{"amount":"0.5","transferStatus":2}]}})");
  ASSERT_TRUE(Active(page, "Root/recordBtn/withdrawRecordGuideHand"));
  sdk::FrameConst::loginInfo->accountDto.currency = "usd";
  ASSERT_TRUE(TapPath(page, "Root/recordBtn"));
  EXPECT_FALSE(Active(page, "Root/recordBtn/withdrawRecordGuideHand"));
  EXPECT_EQ(engine::KeyValueStore::GetInt("NewWheel_ShowRecordGuide", 0), 1);
  Reply("/api/withdraw_account/creditCardInfo", R"({"code":0,"data":null})");  // the card opens once fetched
  engine.StepFrames(2);
  EXPECT_NE(CommonView(sdk::SceneCommonType::CreditCard), nullptr);
}
