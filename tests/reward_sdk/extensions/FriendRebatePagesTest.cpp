/*
 * Runs the friend rebate pages, the leaderboard and the old-user invitation over their packed
 * templates against a test server with known friends and records. A test opens a page through its
 * model, taps or scrolls it, steps the engine until the reply lands, and compares texts, rows and
 * the number of requests the server has counted. That number is how paging is checked: a repeated
 * or missing request shows even when the rows look right. The server's clock and balances are set
 * through Control, so days, claims and minimums can be played through at will.
 */
#include <gtest/gtest.h>

#include "frame/language/LanguagesTool.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Probes.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/widgets/QXWidgets.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateRecordView.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateRankView.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateView.h"
#include "reward_sdk/extensions/tasks/QXGuideView_FriendRebate.h"
#include "reward_sdk/extensions/tasks/QXGuideView_OldInvited.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedEntrance.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedModel.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedView.h"
#include "reward_sdk/scenes/QXRewardView.h"
#include "frame/utils/ColorUtils.h"
#include "frame/utils/StringUtils.h"
#include "platform/fx/Animation.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

const std::string G = "/overseas_game_service";

class FriendRebatePages : public PackedPageFixture {
 protected:
  // These singletons hold records and paging state, so a model left out here would carry them into
  // the next test.
  void ResetModels() override {
    QXFriendRebateModel::ResetInstance();
    QXFriendRebateRecordModel::ResetInstance();
    QXFriendRebateRuleModel::ResetInstance();
    QXOldInvitedRuleModel::ResetInstance();
  }
  engine::GameObject* Page(ExtendsSceneType type) { return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(type)); }
  std::string TextOf(engine::GameObject* page, const char* name) {
    engine::GameObject* o = page ? page->FindDeep(name) : nullptr;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  // Goes through the probe's tap instead of calling a handler, and reports the probe's own error
  // text. The name must exist under the page, since the result of FindDeep is dereferenced. A
  // failed assertion leaves this helper only; the calling test goes on.
  void Tap(engine::GameObject* page, const char* name) {
    std::string error;
    ASSERT_TRUE(engine::ProbeHooks().tapObject(*page->FindDeep(name), error)) << error;
    engine.StepFrames(1);
  }
  // "Time|Count|Type" of each row after the header.
  std::vector<std::string> Rows(engine::GameObject* page) {
    std::vector<std::string> out;
    engine::GameObject* content = page->FindDeep("RecordItemContent");
    for (size_t i = 1; i < content->childCount(); ++i) {
      engine::GameObject* row = content->child(i);
      // Rows that are destroyed or switched off can still be children of the content, so they are
      // left out.
      if (!row->IsAlive() || !row->activeSelf()) continue;
      out.push_back(TextOf(row, "Time") + "|" + TextOf(row, "Count") + "|" + TextOf(row, "Type"));
    }
    return out;
  }
};

TEST_F(FriendRebatePages, RulePagesShowTheirTextsAndClose) {
  const auto text = [](const char* key) { return LanguagesTool::Ins().GetTextByKey(key); };
  // The third rule carries the ads a friend must watch, from the main page's record.
  QXFriendRebateModel::Instance().ReqStar(nullptr, nullptr);
  ASSERT_TRUE(StepUntil([] { return QXFriendRebateModel::Instance().CommonData<FriendRebate>() != nullptr; }));
  QXFriendRebateRuleModel::Instance().Show(Listener("rule"));
  engine::GameObject* page = Page(ExtendsSceneType::FriendRebateRule);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(TextOf(page, "des0"), text("ActivityRule1"));
  // The 5 comes from the record just fetched, and the check for "{0}" makes sure the placeholder
  // was filled and not merely followed by a number.
  EXPECT_NE(TextOf(page, "des2").find('5'), std::string::npos) << TextOf(page, "des2");
  EXPECT_EQ(TextOf(page, "des2").find("{0}"), std::string::npos);
  EXPECT_EQ(TextOf(page, "des5"), text("ActivityRule6"));
  Tap(page, "close");
  EXPECT_EQ(Page(ExtendsSceneType::FriendRebateRule), nullptr);

  QXOldInvitedRuleModel::Instance().Show(nullptr);
  page = Page(ExtendsSceneType::OldInvitedRule);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(TextOf(page, "des0"), text("OldInvited_rule1"));
  EXPECT_EQ(TextOf(page, "des1"), text("OldInvited_rule2"));
  Tap(page, "close");
  EXPECT_EQ(Page(ExtendsSceneType::OldInvitedRule), nullptr);
}

TEST_F(FriendRebatePages, RecordPageListsClaimsNewestFirstAndPagesOnceAtATime) {
  // Five server days of both claims: ten own rows and the two seeded ones, one page of 20.
  auto& main = QXFriendRebateModel::Instance();
  for (int day = 0; day < 5; ++day) {
    // The ad claim is made before the invite claim each day, which is why the invite row stands
    // first once the list is newest first.
    for (const char* type : {"friend_ad", "friend_invite"}) {
      bool done = false;
      // No fail callback is given: a refused claim leaves done false and ends the test at the wait
      // below, with the day and type in the message.
      main.ReqClaim(type, [&](FriendClaim) { done = true; }, nullptr);
      ASSERT_TRUE(StepUntil([&] { return done; })) << day << type;
    }
    // A full day on the server's clock, because each claim can be made once per server day.
    Control("POST", "clock", {{"advance_seconds", 86400}});
  }
  QXFriendRebateRecordModel::Instance().Show(Listener("records"));
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::FriendRebateRecord) != nullptr; }));
  engine::GameObject* page = Page(ExtendsSceneType::FriendRebateRecord);
  std::vector<std::string> rows = Rows(page);
  // Five days of two claims give ten rows, and the two seeded ones make twelve. Rows 0 to 9 are
  // therefore the test's own, and row 10 is the newer of the seeded pair.
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_NE(rows[0].find("|+500|friend invited"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("|+120|friends ads"), std::string::npos) << rows[1];
  EXPECT_EQ(rows[10], "2024-06-01 10:15:00|+60|friends ads");
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "event:friend_rebate_record_show") != journal.end());

  // More than 9 rows: the bottom asks page 2 once however often it is reached; the empty reply ends the paging.
  auto* control = page->FindDeep("Scroll")->GetComponent<sdk::QXScrollRectControl>();
  ASSERT_TRUE(control && control->OnBottom);
  // Two calls with no frame between them, so the second arrives while the request for page 2 is
  // still open. The third, after the empty reply, must send nothing: page 1 and page 2 make the
  // total of 2.
  control->OnBottom();
  control->OnBottom();
  StepAndLand(30);
  control->OnBottom();
  StepAndLand(10);
  EXPECT_EQ(Requests(G + "/api/invitation_ad/coin_record"), 2u);
  EXPECT_EQ(Rows(page).size(), 12u);
  EXPECT_TRUE(Logged("好友奖金池没有下一页"));
}

// A first page of fewer than 10 records (the two seeded ones) still asks page 2 at the bottom; its empty reply
// ends the paging.
TEST_F(FriendRebatePages, RecordPagePagesOnAfterAShortFirstPage) {
  QXFriendRebateRecordModel::Instance().Show(Listener("records"));
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::FriendRebateRecord) != nullptr; }));
  engine::GameObject* page = Page(ExtendsSceneType::FriendRebateRecord);
  ASSERT_EQ(Rows(page).size(), 2u);
  auto* control = page->FindDeep("Scroll")->GetComponent<sdk::QXScrollRectControl>();
  ASSERT_TRUE(control && control->OnBottom);
  control->OnBottom();
  ASSERT_TRUE(StepUntil([&] { return Requests(G + "/api/invitation_ad/coin_record") == 2u; }));
  StepAndLand();
  // The empty reply itself logs nothing. The message belongs to the next arrival at the bottom,
  // which finds the paging ended and sends no request.
  EXPECT_FALSE(Logged("好友奖金池没有下一页"));
  control->OnBottom();
  StepAndLand();
  EXPECT_EQ(Requests(G + "/api/invitation_ad/coin_record"), 2u);
  EXPECT_EQ(Rows(page).size(), 2u);
  EXPECT_TRUE(Logged("好友奖金池没有下一页"));
}

}  // namespace

namespace {

// The main page, the leaderboard and the old-user invitation over the packed templates against the stand-in
// (24 seeded friends, 60 on the leaderboard, an old-invited balance of 0 with a minimum of 1).
class RebatePages : public FriendRebatePages {
 protected:
  // Extends the base list with the two models used here, and clears the reward pop-up, whose last
  // amount is static and would otherwise be readable in the next test.
  void ResetModels() override {
    FriendRebatePages::ResetModels();
    QXFriendRebateRankModel::ResetInstance();
    QXOldInvitedModel::ResetInstance();
    sdk::QXRewardView::Reset();
  }
  // Opens the main page through its model and waits for the fetch. Returns null if the page does
  // not appear, so callers assert on it first. With guideSeen false the guide opens on top of the
  // page, which changes the rows and the taps.
  QXFriendRebateView* OpenMain(bool guideSeen = true) {
    engine::KeyValueStore::SetInt(QXGuideView_FriendRebate::kShownKey, guideSeen ? 1 : 0);
    QXFriendRebateModel::Instance().Show(Listener("rebate"));
    if (!StepUntil([&] { return Page(ExtendsSceneType::FriendRebate) != nullptr; })) return nullptr;
    engine.StepFrames(2);
    return Page(ExtendsSceneType::FriendRebate)->GetComponent<QXFriendRebateView>();
  }
  // The user ids of the friend rows shown after the list's first child.
  std::vector<std::string> Friends(engine::GameObject* content) {
    std::vector<std::string> out;
    for (size_t i = 1; i < content->childCount(); ++i) {
      engine::GameObject* row = content->child(i);
      if (row->IsAlive() && row->activeSelf()) out.push_back(TextOf(row, "Id"));
    }
    return out;
  }
  // The comma after the name ends the match, so "invite_click" is not found in a longer event name
  // that begins the same way.
  bool Reported(const std::string& event) const { return Logged("上报事件：" + event + ","); }
  // A missing button counts as inactive.
  static bool Active(const engine::Ref<engine::Button>& b) { return b && b->interactable(); }
  // Colour of the outline on the button's label as eight hex digits, alpha last. It is the visible
  // sign of an active or grey button.
  static std::string Outline(const engine::Ref<engine::Button>& b) {
    engine::GameObject* t = b ? b->gameObject()->FindChild("Text") : nullptr;
    auto* o = t ? t->GetComponent<engine::Outline>() : nullptr;
    return o ? ColorUtils::ColorToHex(o->effectColor) : "<none>";
  }
  // Calls the list's bottom callback directly, so the test depends on neither the layout nor the
  // real scroll position.
  void Bottom(engine::GameObject* list) {
    auto* control = list->GetComponent<sdk::QXScrollRectControl>();
    ASSERT_TRUE(control && control->OnBottom);
    control->OnBottom();
  }
};

TEST_F(RebatePages, MainPageShowsThePeriodAndTheClaimButtonsFollowTheRecord) {
  QXFriendRebateView* page = OpenMain();
  ASSERT_NE(page, nullptr);
  engine::GameObject* root = page->gameObject();
  EXPECT_EQ(TextOf(root, "FriendCountTxt"), LanguagesTool::Ins().GetTextByKey("Number of friends") + ": 24");
  EXPECT_NE(TextOf(root, "InvitationCountTxt").find("<color=#E8F95C>1</color>"), std::string::npos);
  EXPECT_EQ(TextOf(root, "MyIDTxt").rfind(LanguagesTool::Ins().GetTextByKey("User ID") + ":", 0), 0u);
  EXPECT_EQ(Friends(page->ItemP.get()).size(), 10u);
  // Ten of the 24 friends are shown after one request: the rest wait for the list to reach its
  // bottom.
  EXPECT_EQ(Requests(G + "/api/invitation_ad/coin_start"), 1u);

  // A button is active when its rebate is not taken and its amount is above zero: 0 and -1 leave
  // it grey, 0.5 is enough, and 120 does not help once taken. The countdown follows the taken flag
  // alone, so with an amount of 0 and nothing taken the button is grey but the text for today
  // stays.
  struct Case {
    bool taken;
    double amount;
    bool active;
  } cases[] = {{true, 120, false}, {false, 0, false}, {false, -1, false}, {false, 0.5, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.taken << " " << c.amount);
    // Changes the record held by the page and draws it again with Init, so the four cases need no
    // server state. Both rebates get the same values because one rule serves both buttons.
    page->_FriendRebate.adCoinTake = c.taken;
    page->_FriendRebate.adCoin = c.amount;
    page->_FriendRebate.inviteCoinTake = c.taken;
    page->_FriendRebate.inviteCoin = c.amount;
    page->Init();
    EXPECT_EQ(Active(page->AdBtn), c.active);
    EXPECT_EQ(Active(page->FriendBtn), c.active);
    EXPECT_EQ(Outline(page->AdBtn), c.active ? "DB8120FF" : "616161FF");
    EXPECT_EQ(page->CountDown->gameObject()->activeSelf(), c.taken);
    EXPECT_EQ(page->TodayTxt->gameObject()->activeSelf(), !c.taken);
  }
}

// The ad rebate pays once through the reward pop-up and publishes the balance; a refused claim pays nothing and
// leaves the button as it was; the score subscription ends with the page.
TEST_F(RebatePages, ClaimsPayThroughThePopUpAndAFaultPaysNothing) {
  QXFriendRebateView* page = OpenMain();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Active(page->FriendBtn));
  // Spent on the friend claim that follows, so the ad claim further down gets a normal answer.
  Fault({{"path", G + "/api/invitation_ad/take_coin"}, {"code", 1}, {"msg", "busy"}});
  Tap(page->gameObject(), "FriendBtn");
  StepAndLand(30);
  EXPECT_TRUE(Active(page->FriendBtn));
  EXPECT_EQ(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::RewardView), nullptr);
  EXPECT_TRUE(Logged("好友回扣领取失败"));

  // Read after the refused claim, so the sum below covers the ad rebate alone. The same 120 has to
  // appear in the pop-up, in the balance and in the page's own text.
  const double before = Balance("coin");
  Tap(page->gameObject(), "AdBtn");
  ASSERT_TRUE(StepUntil([] { return sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::RewardView); }));
  EXPECT_DOUBLE_EQ(sdk::QXRewardView::rewardCoins, 120);
  EXPECT_DOUBLE_EQ(Balance("coin"), before + 120);
  EXPECT_EQ(TextOf(page->gameObject(), "DiamondTxt"), sdk::DoubleExtensions::ToCurrencyString(before + 120, true));
  EXPECT_FALSE(Active(page->AdBtn));
  EXPECT_EQ(Outline(page->AdBtn), "616161FF");
  EXPECT_TRUE(page->CountDown->gameObject()->activeSelf());
  EXPECT_FALSE(page->TodayTxt->gameObject()->activeSelf());

  // Counted while the page is open. Exactly one fewer afterwards means the page removed its own
  // subscription and nobody else's; a leftover one would call into a destroyed page.
  const int listeners = sdk::PlayerInfo::scoreSyncListener.listenerCount();
  sdk::SDKUIManager::Instance().DestroyView(ViewKey(ExtendsSceneType::FriendRebate));
  engine.StepFrames(1);
  EXPECT_EQ(sdk::PlayerInfo::scoreSyncListener.listenerCount(), listeners - 1);
}

// Friends page by page: a late page 2 asked by two drags shows each friend once, a failed page is asked again,
// and the short page 3 ends the paging.
TEST_F(RebatePages, FriendPagesShowEachFriendOnce) {
  QXFriendRebateView* page = OpenMain();
  ASSERT_NE(page, nullptr);
  engine::GameObject* list = page->ScrollRectControl.get();
  // The first page is already loaded, so this hits the request for page 2. Its failure must
  // neither add rows nor move the page number on.
  Fault({{"path", G + "/api/invitation_ad/coin_start"}, {"http_status", 500}});
  Bottom(list);
  StepAndLand(30);
  EXPECT_EQ(Friends(page->ItemP.get()).size(), 10u);
  EXPECT_EQ(page->friendPages().nextPage(), 2) << "a failed page is the next again";

  // The delay keeps page 2 open long enough for the second arrival at the bottom to fall inside
  // it. It must join the wait, or the same ten friends would be added twice.
  Fault({{"path", G + "/api/invitation_ad/coin_start"}, {"delay_ms", 600}});
  Bottom(list);
  Bottom(list);
  ASSERT_TRUE(StepUntil([&] { return Friends(page->ItemP.get()).size() == 20; }));
  StepAndLand(30);
  Bottom(list);
  // Page 3 brings the last 4 of 24, fewer than a full page of 10, and that is what ends the
  // paging.
  ASSERT_TRUE(StepUntil([&] { return Friends(page->ItemP.get()).size() == 24; }));
  Bottom(list);
  StepAndLand(20);
  EXPECT_EQ(Requests(G + "/api/invitation_ad/coin_start"), 4u) << "first, failed, 2 once, 3, nothing after 3";
  std::vector<std::string> ids = Friends(page->ItemP.get());
  // std::unique finds neighbouring duplicates only, so the ids are sorted first.
  std::sort(ids.begin(), ids.end());
  EXPECT_EQ(std::unique(ids.begin(), ids.end()), ids.end()) << "no friend twice";
  EXPECT_TRUE(Logged("好友奖金池没有下一页"));
  EXPECT_EQ(QXFriendRebateModel::Instance().CommonData<FriendRebate>()->invitedAdRebates.size(), 10u)
      << "paging leaves the model's first page";
}

// At the stand-in's midnight the countdown reaches 0 and reloads page 1: both claimed rebates are claimable again
// and the list starts over. A failed reload is asked again 5 s later.
TEST_F(RebatePages, CountdownReloadsAtZeroAndRetriesAFailedReload) {
  Control("POST", "clock", {{"seconds_before_midnight", 3}});
  QXFriendRebateView* page = OpenMain();
  ASSERT_NE(page, nullptr);
  for (const char* claim : {"AdBtn", "FriendBtn"}) {
    Tap(page->gameObject(), claim);
    ASSERT_TRUE(StepUntil([&] { return sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::RewardView); }));
    // Closed before the next claim, since otherwise the wait for the second pop-up would be met by
    // the first.
    sdk::SDKUIManager::Instance().DestroyView(sdk::SceneCommonType::RewardView);
    engine.StepFrames(1);
  }
  ASSERT_FALSE(Active(page->AdBtn) || Active(page->FriendBtn));
  // A second page is loaded so that the fall from 20 rows to 10 shows that the reload started the
  // list afresh.
  Bottom(page->ScrollRectControl.get());
  ASSERT_TRUE(StepUntil([&] { return Friends(page->ItemP.get()).size() == 20; }));
  // The page opened with about 3 s left, so 10 s carries the server safely past midnight before
  // the page asks again. Asked earlier, it would still report both rebates as taken.
  Control("POST", "clock", {{"advance_seconds", 10}});  // the server's day turns while the page counts down
  // Placed after the paging above, which uses the same path and would have used up the fault.
  Fault({{"path", G + "/api/invitation_ad/coin_start"}, {"code", 1}, {"msg", "busy"}});
  // Taken as a base so that the reloads can be counted on their own: one that fails, then one that
  // succeeds.
  const size_t asked = Requests(G + "/api/invitation_ad/coin_start");
  ASSERT_TRUE(StepUntil([&] { return Requests(G + "/api/invitation_ad/coin_start") == asked + 1; }, 45 * 6));
  StepAndLand();  // the failed reply, from which the retry counts
  EXPECT_EQ(TextOf(page->gameObject(), "CountDown"), "00:00:00");
  // Half a second short of the retry, so a retry made too early would show in the next check.
  engine.Advance(4.5);
  EXPECT_EQ(Requests(G + "/api/invitation_ad/coin_start"), asked + 1) << "asked again only after 5 s";
  ASSERT_TRUE(StepUntil([&] { return Active(page->AdBtn) && Active(page->FriendBtn); }, 45 * 3)) << "both claims again";
  EXPECT_EQ(Requests(G + "/api/invitation_ad/coin_start"), asked + 2);
  EXPECT_EQ(Friends(page->ItemP.get()).size(), 10u) << "a new list from page 1";
  EXPECT_EQ(page->friendPages().nextPage(), 2);
  // A day has 86,400 seconds. More than 86,000 left means the countdown was started again from the
  // new record and did not stay at 0.
  EXPECT_GT(page->countdown().timeLeft(), 86000);
}

// The guide adds three sample rows over the real first page and removes only them; it walks its steps on taps and
// ends with the invite button's own tap; it never opens over a page drawn at order 0.
TEST_F(RebatePages, GuideKeepsTheRealRowsAndEndsOnTheInviteTap) {
  QXFriendRebateView* page = OpenMain(false);
  ASSERT_NE(page, nullptr);
  engine::GameObject* guide = sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_FriendRebate);
  ASSERT_NE(guide, nullptr);
  std::vector<std::string> rows = Friends(page->ItemP.get());
  // Three samples on top of the ten real friends. The samples stand first, so child 1, the first
  // after the child that row counts leave out, is a sample.
  ASSERT_EQ(rows.size(), 13u);
  EXPECT_EQ(rows[0], LanguagesTool::Ins().GetTextByKey("User ID") + ":1000000000000000");
  // The first amount of the {200, 100, 100} set that SampleCoinsByCurrency checks below.
  EXPECT_EQ(TextOf(page->ItemP->child(1), "CountTxt"), "200");
  EXPECT_EQ(TextOf(guide, "Text"), LanguagesTool::Ins().GetTextByKey("Guide2"));
  // The steps do not follow the numbers in the keys: Guide2 is on screen at the start, and Guide1
  // comes after the first tap.
  const char* texts[] = {"Guide1", "Guide3", "Guide4", "Guide5", "Guide6"};
  auto* steps = guide->GetComponent<QXGuideView_FriendRebate>();
  for (const char* key : texts) {
    steps->OnNextGuideClick();
    EXPECT_EQ(TextOf(guide, "Text"), LanguagesTool::Ins().GetTextByKey(key));
  }
  EXPECT_EQ(Friends(page->ItemP.get()).size(), 10u) << "only the sample rows went";
  EXPECT_TRUE(page->TodayTxt->gameObject()->activeSelf()) << "the page's own texts are back";
  // One click more than there are texts. It must leave the guide open, because the way out is the
  // real button underneath.
  steps->OnNextGuideClick();
  EXPECT_NE(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_FriendRebate), nullptr)
      << "the last step waits for the invite button";
  // The tap has two effects, both checked: it closes the guide, and it still does the button's
  // usual work, seen in the invite_click report.
  Tap(page->gameObject(), "InvitedBtn");
  ASSERT_TRUE(StepUntil([&] {
    return sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::GuideView_FriendRebate) == nullptr;
  }));
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXGuideView_FriendRebate::kShownKey, 0), 1);
  ASSERT_TRUE(StepUntil([&] { return Reported("invite_click"); }));

  // The key is cleared again so that the refusal below is due to the page's sorting order and not
  // to the guide having been seen.
  engine::KeyValueStore::SetInt(QXGuideView_FriendRebate::kShownKey, 0);
  page->GetComponent<engine::Canvas>()->SetSortingOrder(0);
  EXPECT_FALSE(QXGuideView_FriendRebate::ShowView(page));
}

// The currency is recognised in lower case too, as "idr" shows. In each set the first amount is
// twice each of the other two.
TEST(FriendRebateGuide, SampleCoinsByCurrency) {
  EXPECT_EQ(QXGuideView_FriendRebate::SampleCoins("idr"), (std::array<double, 3>{300000, 150000, 150000}));
  EXPECT_EQ(QXGuideView_FriendRebate::SampleCoins("NGN"), (std::array<double, 3>{8000, 4000, 4000}));
  EXPECT_EQ(QXGuideView_FriendRebate::SampleCoins("USD"), (std::array<double, 3>{200, 100, 100}));
}

// The leaderboard: trophies on the first three, ranks after; while at the bottom it asks for the next page at most
// once a second, asks a failed page again (never the following one), and stops at 50 rows.
TEST_F(RebatePages, LeaderboardPagesWhileAtTheBottomUpToFifty) {
  QXFriendRebateRankModel::Instance().Show(Listener("rank"));
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::FriendRebateRank) != nullptr; }));
  engine::GameObject* page = Page(ExtendsSceneType::FriendRebateRank);
  auto* view = page->GetComponent<QXFriendRebateRankView>();
  engine::GameObject* rows = page->FindDeep("itemParent");
  // One page of 20 rows plus the child that was there before them; the later count of 61 for 60
  // rows follows the same sum.
  ASSERT_EQ(rows->childCount(), 21u);
  engine::GameObject* first = rows->FindChild("item1");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->FindDeep("Trophy1")->activeSelf());
  EXPECT_FALSE(first->FindDeep("Index")->activeSelf());
  EXPECT_TRUE(rows->FindChild("item3")->FindDeep("Trophy3")->activeSelf());
  EXPECT_EQ(TextOf(rows->FindChild("item4"), "Index"), "4");
  EXPECT_FALSE(rows->FindChild("item4")->FindDeep("Trophy1")->activeSelf());
  EXPECT_EQ(TextOf(page, "Title"), LanguagesTool::Ins().GetTextByKey("Leaderbaoard"));
  EXPECT_TRUE(Reported("invite_page_show"));

  const std::string rank = G + "/api/invitation_ad/rank";
  // Two seconds would be time for a request if the list were at its bottom, so the unchanged count
  // shows that time alone does not page.
  engine.Advance(2);
  EXPECT_EQ(Requests(rank), 1u) << "not at the bottom";
  auto* scroll = page->FindDeep("Scroll")->GetComponent<engine::ScrollRect>();
  Fault({{"path", rank}, {"http_status", 500}});
  // Position 0 is the bottom of the list. It stays there after the failure, and that is what makes
  // the page ask again without another scroll.
  scroll->SetVerticalNormalizedPosition(0);
  ASSERT_TRUE(StepUntil([&] { return Requests(rank) == 2; }, 90));
  engine.Advance(0.5);
  EXPECT_EQ(Requests(rank), 2u) << "at most once a second";
  ASSERT_TRUE(StepUntil([&] { return view->inviteInfo.size() == 40; }, 200));
  // The server's own list of requests tells which page was asked. Counting alone could not tell a
  // repeated page 2 from a skip to page 3.
  nlohmann::json asked = Control("GET", "requests?path=" + rank);
  EXPECT_NE(asked.dump().find("pageNum=2"), std::string::npos);
  EXPECT_EQ(asked.dump().find("pageNum=3"), std::string::npos) << "the failed page 2 was asked again";
  // Brings the 20 new rows into the content's height at once, so that position 0 on the next line
  // means the bottom of the longer list.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rows);
  scroll->SetVerticalNormalizedPosition(0);
  ASSERT_TRUE(StepUntil([&] { return view->inviteInfo.size() == 60; }, 200));
  engine.Advance(3);
  // The limit is tested before asking and not on the rows received: at 40 rows page 3 is still
  // asked and brings the list to 60, and after that nothing more is sent. The four requests are
  // page 1, the failed page 2, page 2 again and page 3.
  EXPECT_EQ(Requests(rank), 4u) << "nothing more at 50 rows and beyond";
  EXPECT_EQ(rows->childCount(), 61u);
  Tap(page, "closeBtn");
  EXPECT_EQ(Page(ExtendsSceneType::FriendRebateRank), nullptr);
}

// The icon: a player who saw the page before gets it opened by the first refresh of a run only; later refreshes
// light the badge when the amount reaches the minimum.
TEST_F(RebatePages, OldInvitedIconOpensOncePerRunAndLightsTheBadge) {
  // Exactly the minimum of 1, to show that an equal amount is enough for both the cash-out and the
  // badge.
  Control("POST", "balances", {{"balances", {{"old_invited", 1.0}}}});
  QXOldInvitedModel::SetHasShown(1);
  // Marks the guide as seen, so it does not lie over the page and catch the taps.
  engine::KeyValueStore::SetInt(QXGuideView_OldInvited::kShownKey, 1);
  // A small scene for the icon alone. The canvas with its raycaster lets the button be tapped, and
  // "light" and "tips" start inactive so that the test can see them switched on.
  engine::GameObject* icon = engine::Template::Instantiate(
      nlohmann::json::parse(R"({"name": "Hud", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}],
        "children": [{"name": "Invite", "rect": {"size": [84, 84]}, "components": [{"type": "QXOldInvitedEntrance"}],
        "children": [{"name": "light", "active": false, "components": [{"type": "Image"}, {"type": "Animation",
           "clips": {"light": {"duration": 1, "loop": true, "scale": [[0, 1], [0.5, 1.2]]}}}]},
          {"name": "Btn", "rect": {"stretch": true}, "components": [{"type": "Image"}]},
          {"name": "tips", "active": false}]}]})"),
      nullptr)->FindChild("Invite");
  // Nothing in the test asks for the page: it is opened by the icon's own first refresh.
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::OldInvited) != nullptr; }));
  engine::GameObject* page = Page(ExtendsSceneType::OldInvited);
  EXPECT_EQ(TextOf(page, "FriendRewardTxt"), "$1");
  auto* view = page->GetComponent<QXOldInvitedView>();
  EXPECT_TRUE(view->FriendBtn->interactable()) << "amount equal to the minimum";
  EXPECT_TRUE(Reported("OldInvited_Claim_show"));
  // The first refresh opened the page and left the badge off; the badge is for the later ones.
  EXPECT_FALSE(icon->FindChild("tips")->activeSelf());
  Tap(page, "CloseBtn");
  ASSERT_EQ(Page(ExtendsSceneType::OldInvited), nullptr);

  auto* entrance = icon->GetComponent<QXOldInvitedEntrance>();
  ASSERT_NE(entrance, nullptr);
  // The second refresh of the run. The amount still reaches the minimum, but now it lights the
  // badge and its animation and opens no page.
  entrance->FlushUI();
  ASSERT_TRUE(StepUntil([&] { return icon->FindChild("tips")->activeSelf(); }));
  EXPECT_EQ(Page(ExtendsSceneType::OldInvited), nullptr) << "once a run";
  EXPECT_TRUE(icon->FindChild("light")->GetComponent<engine::Animation>()->IsPlaying("light"));
  // A tap clears the badge at once, before the page it asks for has arrived.
  Tap(icon, "Btn");
  EXPECT_FALSE(icon->FindChild("tips")->activeSelf());
  EXPECT_FALSE(icon->FindChild("light")->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::OldInvited) != nullptr; }));
  // The icon's parent was made by the test and not by the view manager, so it is removed here
  // together with the icon.
  icon->parent()->Destroy();
}

// The page: below the minimum the cash-out is grey; the record button opens the card for USD accounts and the
// old_invited withdrawal records otherwise; the friends of the reply are listed without amounts.
TEST_F(RebatePages, OldInvitedPageClaimStateAndRecordsByCurrency) {
  // Half the minimum of 1, so the cash-out has to be grey.
  Control("POST", "balances", {{"balances", {{"old_invited", 0.5}}}});
  engine::KeyValueStore::SetInt(QXGuideView_OldInvited::kShownKey, 1);
  QXOldInvitedModel::Instance().Show(Listener("old"));
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::OldInvited) != nullptr; }));
  engine::GameObject* page = Page(ExtendsSceneType::OldInvited);
  auto* view = page->GetComponent<QXOldInvitedView>();
  EXPECT_FALSE(view->FriendBtn->interactable());
  // Opening the page notes that the player has seen it, which is the condition for the icon to
  // open it by itself in a later run.
  EXPECT_EQ(QXOldInvitedModel::HasShown(), 1);
  EXPECT_TRUE(QXOldInvitedModel::Instance().isShowPage);
  engine::GameObject* content = view->ItemP.get();
  ASSERT_EQ(content->childCount(), 3u);
  EXPECT_EQ(TextOf(content->child(1), "Number"), LanguagesTool::Ins().GetTextByKey("Number of Ads") + ": 5");
  EXPECT_EQ(TextOf(content->child(1), "CountTxt"), "");
  EXPECT_EQ(TextOf(page, "FriendCountTxt"),
            StringUtils::Format(LanguagesTool::Ins().GetTextByKey("OldInvited_total_num"), {3}));

  // Changed in the login info while the page is open: the currency is looked up at the tap and not
  // when the page was built, so one page can show both ways.
  sdk::FrameConst::loginInfo->accountDto.currency = "IDR";
  Tap(page, "RecordBtn");
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::DailyBonusRecord) != nullptr; }));
  EXPECT_EQ(sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::CreditCard), nullptr);
  // Closed with a frame to finish, so the second tap reaches the page below and not the records on
  // top of it.
  sdk::SDKUIManager::Instance().DestroyView(ViewKey(ExtendsSceneType::DailyBonusRecord));
  engine.StepFrames(1);
  // Written in lower case to show that the comparison with USD does not depend on capitals.
  sdk::FrameConst::loginInfo->accountDto.currency = "usd";
  Tap(page, "RecordBtn");  // the card opens once its request is answered
  EXPECT_TRUE(StepUntil([&] { return sdk::SDKUIManager::Instance().GetCommonView(sdk::SceneCommonType::CreditCard) != nullptr; }));
}

}  // namespace
