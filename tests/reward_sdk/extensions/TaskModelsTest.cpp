/*
 * Exercises the task models without their pages: a test calls Show or a Req method, steps the
 * engine until the reply lands, then compares the stored data, the listener outcomes and the exact
 * queries or bodies the server received. The models are singletons, so the fixture resets them
 * before and after each test to keep paging and stored data from leaking into the next one. Faults
 * and balances set through Control shape the replies. Sent lists the requests of the whole test so
 * far, so later checks include the earlier calls.
 */
#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/tasks/DailyTaskModel.h"
#include "reward_sdk/extensions/tasks/InviteTaskModel.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedModel.h"
#include "tests/reward_sdk/extensions/StandinPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

const std::string G = "/overseas_game_service";

// The task models against the in-process stand-in (their pages are not in the stub registry, so a show that
// reaches the view manager ends in the listener's OnFail after its request).
class TaskModels : public StandinPageFixture {
 protected:
  void SetUp() override {
    StandinPageFixture::SetUp();
    Reset();
    LogIn();
  }
  void TearDown() override {
    Reset();
    StandinPageFixture::TearDown();
  }
  static void Reset() {
    QXFriendRebateModel::ResetInstance();
    QXFriendRebateRankModel::ResetInstance();
    QXFriendRebateRecordModel::ResetInstance();
    QXFriendRebateRuleModel::ResetInstance();
    QXOldInvitedModel::ResetInstance();
    InviteTaskModel::ResetInstance();
    DailyTaskModel::ResetInstance();
  }
  // The query strings (GET) or bodies (POST) the stand-in received on a path, in order.
  std::vector<std::string> Sent(const std::string& path) {
    std::vector<std::string> out;
    nlohmann::json list = Control("GET", "requests?path=" + path);
    // The reply is either the list itself or an object that holds it under "requests".
    if (list.is_object()) list = list.value("requests", nlohmann::json::array());
    for (const auto& r : list) {
      // A GET carries its parameters in the query and the other requests carry theirs in the body.
      // Text is kept as received and a JSON value is dumped, so the tests can compare plain
      // strings.
      const auto& v = r.value("method", "") == "GET" ? r["query"] : r["body"];
      out.push_back(v.is_string() ? v.get<std::string>() : v.dump());
    }
    return out;
  }
  engine::GameObject* Loading() { return sdk::SDKUIManager::Instance().GetView(sdk::SceneType::Loading); }
  // A loading view that was never created counts as not shown, just like one that is inactive.
  bool LoadingShown() { return Loading() && Loading()->activeSelf(); }
  void Settle() { StepAndLand(30); }
  template <class F>
  bool Until(F f) {
    return StepUntil(f);
  }
  // Returns a reference into the login data, so an assignment takes effect for the next Show.
  auto& switches() { return sdk::FrameConst::loginInfo->configDto.gameScenesMap; }
};

TEST_F(TaskModels, SwitchGatesAndTheFirstRequests) {
  // This one switch stops the main, record and rule models inside Show, so their three failures
  // come first in the journal, in call order.
  switches().invitation_ad_rebate = 0;
  QXFriendRebateModel::Instance().Show(Listener("main"));
  QXFriendRebateRecordModel::Instance().Show(Listener("record"));
  QXFriendRebateRuleModel::Instance().Show(Listener("rule"));
  // The leaderboard checks no switch: it asks for page 1 of 20.
  QXFriendRebateRankModel::Instance().Show(Listener("rank"));
  ASSERT_TRUE(Until([&] { return QXFriendRebateRankModel::Instance().CommonData<std::vector<InvitedTotalAds>>(); }));
  EXPECT_EQ(Sent(G + "/api/invitation_ad/coin_start").size(), 0u);
  EXPECT_EQ(Sent(G + "/api/invitation_ad/coin_record").size(), 0u);
  EXPECT_EQ(Sent(G + "/api/invitation_ad/rank"), (std::vector<std::string>{"pageNum=1&pageSize=20"}));
  EXPECT_EQ(QXFriendRebateRankModel::Instance().CommonData<std::vector<InvitedTotalAds>>()->size(), 20u);
  const std::vector<std::string> refused = {"main:fail()", "record:fail()", "rule:fail()"};
  // Compares only the first three outcomes, because the leaderboard's own Show can add one after
  // them.
  EXPECT_TRUE(std::equal(refused.begin(), refused.end(), Outcomes().begin()));

  // Show always starts from page 1 of 10, whatever paging did; ReqPage leaves commonData alone.
  switches().invitation_ad_rebate = 1;
  auto& main = QXFriendRebateModel::Instance();
  std::vector<std::string> page3;
  // Page 3 brings 4 rows where a full page has 10. They reach the callback alone, while pageNum
  // moves to 3 and the stored data stays empty.
  main.ReqPage(3, [&](FriendRebate r) { for (auto& f : r.invitedAdRebates) page3.push_back(f.userId); }, nullptr);
  ASSERT_TRUE(Until([&] { return !page3.empty(); }));
  EXPECT_EQ(page3.size(), 4u);
  EXPECT_EQ(main.pageNum, 3);
  EXPECT_FALSE(main.CommonData<FriendRebate>());
  main.Show(Listener("main2"));
  EXPECT_TRUE(LoadingShown());
  ASSERT_TRUE(Until([&] { return main.CommonData<FriendRebate>() != nullptr; }));
  // The first query is the direct ReqPage and the second is Show, which went back to page 1
  // although pageNum stood at 3.
  EXPECT_EQ(Sent(G + "/api/invitation_ad/coin_start"),
            (std::vector<std::string>{"pageNum=3&pageSize=10", "pageNum=1&pageSize=10"}));
  const FriendRebate* first = main.CommonData<FriendRebate>();
  EXPECT_EQ(first->invitedAdRebates.size(), 10u);
  EXPECT_EQ(first->adCoin, 120);
  EXPECT_GT(first->timeLeft, 0);
  // Both callbacks may be null. The test follows the request by the loading view alone and then
  // checks that the stored rows still start with the same user.
  main.ReqPage(2, nullptr, nullptr);
  ASSERT_TRUE(Until([&] { return !LoadingShown(); }));
  EXPECT_EQ(main.CommonData<FriendRebate>()->invitedAdRebates.front().userId, first->invitedAdRebates.front().userId);

  // The records' first page shows no loading view; later pages do.
  QXFriendRebateRecordModel::Instance().Show(Listener("record2"));
  EXPECT_FALSE(LoadingShown());
  ASSERT_TRUE(Until([&] { return QXFriendRebateRecordModel::Instance().CommonData<FriendRebateRecords>(); }));
  QXFriendRebateRecordModel::Instance().ReqPage(2, nullptr, nullptr);
  EXPECT_TRUE(LoadingShown());
  Settle();
  EXPECT_FALSE(LoadingShown());
  // One query from Show and one from ReqPage, here with 20 rows to a page where the main model
  // asks for 10.
  EXPECT_EQ(Sent(G + "/api/invitation_ad/coin_record"),
            (std::vector<std::string>{"pageNum=1&pageSize=20", "pageNum=2&pageSize=20"}));
}

TEST_F(TaskModels, AClaimFaultPaysNothingAndAGoodClaimPaysOnce) {
  auto& main = QXFriendRebateModel::Instance();
  // The fault is used up by one request: the first claim is answered with code 500 and "busy", and
  // the second goes through.
  Control("POST", "faults", {{"path", G + "/api/invitation_ad/take_coin"}, {"code", 500}, {"msg", "busy"}});
  std::vector<std::string> seen;
  auto claim = [&](const char* type) {
    main.ReqClaim(type, [&](FriendClaim c) { seen.push_back("ok " + std::to_string(static_cast<int>(c.addCoin))); },
                  [&](const std::string& msg) { seen.push_back("fail " + msg); });
    // Each claim has to finish before the next starts, or the entries in seen could not be matched
    // to their calls. The loading view coming down marks the reply.
    ASSERT_TRUE(Until([&] { return !LoadingShown(); }));
    Settle();
  };
  claim("friend_ad");
  claim("friend_ad");
  claim("friend_ad");
  // The failed claim does not use up the day: the second one still pays 120, and only the third is
  // turned down as already taken.
  EXPECT_EQ(seen, (std::vector<std::string>{"fail busy", "ok 120", "fail already taken today"}));
  EXPECT_TRUE(Logged("好友回扣领取失败"));
  // Looks at the first request, the one that met the fault, to show that the claim itself was sent
  // in full.
  EXPECT_EQ(Sent(G + "/api/invitation_ad/take_coin").front(), R"({"data":{"coinType":"friend_ad"}})");
}

TEST_F(TaskModels, OldInvitedOpensOncePerRunAndBadgesAtTheMinimum) {
  auto& m = QXOldInvitedModel::Instance();
  OldInvitedConfig config;
  // Sets both amounts to 1.0, so the balance lies exactly on the minimum.
  config.amount = config.minAmount = 1.0;
  using I = QXOldInvitedModel::IconReply;
  // The flag is kept in the key-value store and not in the model, so resetting the model does not
  // clear it and the test sets it by hand.
  engine::KeyValueStore::SetInt("QXOldInvited_HasShown", 0);
  EXPECT_EQ(m.OnIconConfig(config), I::Badge);  // never seen: the badge, exactly at the minimum
  QXOldInvitedModel::SetHasShown(1);
  EXPECT_EQ(m.OnIconConfig(config), I::Open);  // seen before: the first refresh of a run opens the page
  // Marks the page as already opened in this run, which turns the reply for the same config from
  // Open back to Badge.
  m.isShowPage = true;
  EXPECT_EQ(m.OnIconConfig(config), I::Badge);
  // At 0.99 against a minimum of 1.0 there is no badge either, although the page was seen before.
  config.amount = 0.99;
  EXPECT_EQ(m.OnIconConfig(config), I::Nothing);

  // The config without the loading view; a failure hands over the server's msg.
  std::string got;
  // Only the fact that got is no longer empty matters here, as the sign that the success callback
  // ran.
  m.ReqConfig([&](OldInvitedConfig c) { got = std::to_string(c.minAmount); }, nullptr);
  EXPECT_FALSE(LoadingShown());
  ASSERT_TRUE(Until([&] { return !got.empty(); }));
  Control("POST", "faults", {{"path", G + "/api/invitation_ad/withdraw_start"}, {"code", 7}, {"msg", "down"}});
  m.ReqConfig(nullptr, [&](const std::string& msg) { got = msg; });
  ASSERT_TRUE(Until([&] { return got == "down"; }));
  // Two calls to ReqConfig, one good and one failed, make two requests. OnIconConfig works on the
  // config it is handed and adds none.
  EXPECT_EQ(Sent(G + "/api/invitation_ad/withdraw_start").size(), 2u);
  switches().old_invited = 0;
  m.Show(Listener("off"));
  EXPECT_EQ(Outcomes().back(), "off:fail()");
  // The count is still 2, so a Show with the switch off refuses before it sends anything.
  EXPECT_EQ(Sent(G + "/api/invitation_ad/withdraw_start").size(), 2u);
}

TEST_F(TaskModels, InviteAndDailyTaskRequests) {
  // The optional tells a reply that has not come yet from one that came with an empty list.
  std::optional<YRData_Invite> page2;
  InviteTaskModel::Instance().GetInviteTaskInfo(2, [&](YRData_Invite d) { page2 = d; }, nullptr);
  ASSERT_TRUE(Until([&] { return page2.has_value(); }));
  EXPECT_EQ(page2->friendInviteds.size(), 2u);
  EXPECT_EQ(page2->inviteTarget, 5);
  EXPECT_EQ(Sent(G + "/api/invitation"), (std::vector<std::string>{R"({"data":{"pageNo":2,"pageSize":10}})"}));

  // totalScore as text or number; anything else reads 0.
  EXPECT_DOUBLE_EQ(DailyTaskModel::Score(nlohmann::json("0.35")), 0.35);
  EXPECT_DOUBLE_EQ(DailyTaskModel::Score(nlohmann::json(1.5)), 1.5);
  // The whole text has to be a number: "1.5x" reads as 0 and not as 1.5.
  EXPECT_DOUBLE_EQ(DailyTaskModel::Score(nlohmann::json("1.5x")), 0);
  EXPECT_DOUBLE_EQ(DailyTaskModel::Score(nlohmann::json::array()), 0);
  // The balance has to be set before the request, whose reply carries it back as totalScore 0.25.
  Control("POST", "balances", {{"deviceId", kDevice}, {"balances", {{"daily_task", 0.25}}}});
  auto& daily = DailyTaskModel::Instance();
  // Without callbacks the result is still stored, so the test waits on the model's data.
  daily.ReqStar(nullptr, nullptr);
  ASSERT_TRUE(Until([&] { return daily.CommonData<YRData_DailyTask>() != nullptr; }));
  EXPECT_DOUBLE_EQ(daily.CommonData<YRData_DailyTask>()->totalScore, 0.25);
  // The guide page has no switch: it always refuses.
  daily.ShowGuideView(Listener("guide"));
  EXPECT_EQ(Outcomes().back(), "guide:fail()");
}

}  // namespace
