#include <gtest/gtest.h>

#include <set>

#include "platform/store/KeyValueStore.h"
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "tests/reward_sdk/extensions/MallPagesFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
namespace core = Drelmo::Sorvik::QXSDK;

namespace {

// Adds two multi-step helpers to the mall fixture. Their ASSERTs leave only the helper, so a test
// runs on after a failed one.
class PointsMallModel : public MallPagesFixture {
 protected:
  // Opens the mall and waits until the listener heard.
  void Open() {
    Mall::Instance().Show(Listener("mall"));
    // Any "mall:" entry ends the wait, success or failure alike, so an entry left from an earlier
    // opening would end it too soon.
    ASSERT_TRUE(StepUntil([&] { return !Starting("mall:").empty(); }));
    engine.StepFrames(2);
  }
  // A new_user_envelope withdrawal on the ledger (to a bound gift-card account), its state set.
  void EnvelopeWithdrawn(int transferStatus) {
    // The flags are set from callbacks. Each request is awaited before the next because the
    // withdrawal needs both the granted envelope and the bound account.
    bool granted = false, bound = false, applied = false;
    Novice::ReqNewUserEnvelope([&](const QXNewUserAmount&) { granted = true; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return granted; })) << [&] { std::string a; for (auto& l : logs) a += l + "\n"; return a; }();
    core::QXAccountInfo account{"giftcard", {"", "player@example.com"}};
    core::QXWithdrawUtils::BindAccount(account, [&](const std::string&) { bound = true; }, nullptr);
    ASSERT_TRUE(StepUntil([&] { return bound; }));
    auto info = std::make_shared<core::QXWithdrawInfo>();
    info->type = core::QXWithdrawType::new_user_envelope;
    info->id = 1;
    info->withdrawType = "giftcard";
    core::QXWithdrawUtils::Withdraw(info, [&](bool ok) { applied = ok; });
    ASSERT_TRUE(StepUntil([&] { return applied; }, 2000));
    nlohmann::json ledger = Control("GET", std::string("ledger?deviceId=") + kDevice);
    ASSERT_EQ(ledger["withdrawals"].size(), 1u);
    EXPECT_EQ(ledger["withdrawals"][0]["amount"], 1.0) << "the whole envelope, recorded as its cash";
    // The id comes from the ledger, as the server assigned it; the state set here is what the mall
    // later reads from the records.
    Control("POST", "withdrawal", {{"id", ledger["withdrawals"][0]["id"]}, {"transferStatus", transferStatus}});
    journal.clear();
  }
};

// A record lets the mall open whatever its state, and a paid one (status 2) also stores the final
// flag. Without a record the envelope decides: an offer opens the mall, and so does code -1,
// whereas another error code or a transport error keeps it shut.
TEST_F(PointsMallModel, OpeningFollowsTheEnvelopesRecordsAndFetchesItOnlyWhileOpen) {
  struct Case {
    const char* name;
    std::optional<int> recordStatus;  // none: no withdrawal yet
    std::optional<nlohmann::json> envelopeFault;
    bool opens;
    bool finalFlag;
  } cases[] = {
      {"record under review", 0, std::nullopt, true, false},
      {"record paid", 2, std::nullopt, true, true},
      {"no record: envelope offered", std::nullopt, std::nullopt, true, false},
      {"no record: envelope code -1", std::nullopt, nlohmann::json{{"code", -1}, {"msg", "none"}}, true, false},
      {"no record: envelope transport error", std::nullopt, nlohmann::json{{"http_status", 500}}, false, false},
      {"no record: envelope code 5", std::nullopt, nlohmann::json{{"code", 5}, {"msg", "later"}}, false, false},
  };
  for (const Case& c : cases) {
    // Server, store, login, model and UI start afresh for each row. Otherwise the flag stored by
    // the "record paid" row would make the later rows skip the envelope they are meant to test.
    Control("POST", "reset", nlohmann::json::object());
    engine::KeyValueStore::OpenInMemory();
    LogIn();
    Mall::ResetInstance();
    sdk::SDKUIManager::ResetForTest();
    sdk::PlayerInfo::PlayerWithdrawInfo = sdk::PlayerBonusRecord{0, 0, 0, 0, 10000};
    if (c.recordStatus) EnvelopeWithdrawn(*c.recordStatus);
    if (c.envelopeFault) {
      nlohmann::json f = *c.envelopeFault;
      f["path"] = kEnvelope;
      Fault(f);
    }
    journal.clear();
    Open();
    const std::vector<std::string> heard =
        c.opens ? std::vector<std::string>{"mall:show", "mall:open"} : std::vector<std::string>{"mall:fail()"};
    EXPECT_EQ(Starting("mall:"), heard) << c.name;
    EXPECT_EQ(Shown(ExtendsSceneType::PointsMall), c.opens) << c.name;
    EXPECT_FALSE(LoadingUp()) << c.name;
    EXPECT_EQ(engine::KeyValueStore::GetInt(Mall::kHadNewUserRewardKey, 0), c.finalFlag ? 1 : 0) << c.name;
    EXPECT_EQ(Mall::Instance().newUserRecord.has_value(), c.recordStatus.has_value()) << c.name;
    const bool offered = !c.recordStatus && !c.envelopeFault;
    // Asserted rather than expected because the amount is dereferenced next.
    ASSERT_EQ(Mall::Instance().newUserAmount.has_value(), offered) << c.name;
    if (offered) {
      EXPECT_EQ(Mall::Instance().newUserAmount->cash, 1.0) << "10000 coins at a rate of 10000";
    }
    // The page data is there even in rows where the envelope kept the mall shut, so a present
    // Page() does not mean an open mall.
    ASSERT_TRUE(Mall::Instance().Page()) << c.name;
  }
  // With the envelope final the next open fetches neither records nor the envelope.
  const size_t records = Requests(kRecords), envelopes = Requests(kEnvelope);
  // The last row left the flag at 0, so it is set by hand; the counts taken just before must then
  // stay as they are.
  engine::KeyValueStore::SetInt(Mall::kHadNewUserRewardKey, 1);
  sdk::SDKUIManager::ResetForTest();
  journal.clear();
  Open();
  EXPECT_EQ(Starting("mall:"), (std::vector<std::string>{"mall:show", "mall:open"}));
  EXPECT_EQ(Requests(kRecords), records);
  EXPECT_EQ(Requests(kEnvelope), envelopes);
}

// Either fetch failing is enough to keep the mall shut, and the loading overlay must not stay
// behind.
TEST_F(PointsMallModel, FailedFetchesLeaveTheMallClosedAndTheListenerHears) {
  for (const char* path : {kPage, kRecords}) {
    Fault({{"path", path}, {"http_status", 500}});
    journal.clear();
    Open();
    EXPECT_EQ(Starting("mall:"), (std::vector<std::string>{"mall:fail()"})) << path;
    EXPECT_FALSE(Shown(ExtendsSceneType::PointsMall)) << path;
    EXPECT_FALSE(LoadingUp()) << path;
  }
  // Here the transport works but the code is not 0, which counts as a failure too; the server's
  // msg ends up in the log line.
  Fault({{"path", kPage}, {"code", 3}, {"msg", "busy"}});
  journal.clear();
  Open();
  EXPECT_TRUE(Logged("<color=#FF0000>查询提现页界面配置失败</color> 返回结果=busy"));
}

TEST_F(PointsMallModel, ThePageRecordCarriesTheLedgersProgress) {
  // At a rate of 10000 coins, 12000 give the amount of 1.2 checked below.
  Control("POST", "balances", {{"balances", {{"coin", 12000}}}});
  // This form of Show takes the player's game level and hands it on to PlayerInfo.
  Mall::Instance().Show(7);
  ASSERT_TRUE(StepUntil([&] { return Shown(ExtendsSceneType::PointsMall); }));
  EXPECT_EQ(sdk::PlayerInfo::GameLevel(), 7);
  const QXWithdrawPage* page = Mall::Instance().Page();
  ASSERT_TRUE(page);
  EXPECT_DOUBLE_EQ(page->amount, 1.2);
  EXPECT_EQ(page->coin, 12000);
  EXPECT_EQ(page->rate, 10000);
  EXPECT_FALSE(page->sign);
  // Sets make the check independent of order and of a kind turning up in several items.
  std::set<int> types;
  std::set<std::string> kinds;
  for (const WithdrawItems& item : page->withdrawItems) {
    types.insert(item.type);
    for (const Tasks& t : item.tasks) kinds.insert(t.gameCode);
  }
  EXPECT_EQ(types, (std::set<int>{1, 2, 3}));
  EXPECT_EQ(kinds, (std::set<std::string>{"sign", "invite", "level", "adNumDaily", "follow"}));

  // An empty optional means "not heard yet", which a plain bool could not tell apart from a
  // refused sign-in. The second call on the same day still reports day 1, but with false.
  std::optional<std::pair<int, bool>> signed_;
  Mall::Instance().Sign([&](int day, bool result) { signed_ = {day, result}; });
  ASSERT_TRUE(StepUntil([&] { return signed_.has_value(); }));
  EXPECT_EQ(*signed_, std::make_pair(1, true));
  signed_.reset();
  Mall::Instance().Sign([&](int day, bool result) { signed_ = {day, result}; });
  ASSERT_TRUE(StepUntil([&] { return signed_.has_value(); }));
  EXPECT_EQ(*signed_, std::make_pair(1, false)) << "once a day";
}

TEST_F(PointsMallModel, TheSwitchOrAShownPageRefusesWithoutARequest) {
  // The switch changes on the server and reaches the client with the login data, hence the new
  // login.
  Control("POST", "switches", {{"ad_rebate", 0}});
  LogIn();
  Open();
  EXPECT_EQ(Starting("mall:"), (std::vector<std::string>{"mall:fail()"}));
  EXPECT_EQ(Requests(kPage), 0u);
}

TEST_F(PointsMallModel, TheEntranceIconReportsItsClickAndOpensThroughTheModel) {
  QXExtendsEntrance::OpenView(ExtendsSceneType::PointsMall);
  // Checked before any frame is stepped: the click is reported at once, while the page has to wait
  // for its data.
  EXPECT_EQ(Reports("Points_Mall_entrance_click"), (std::vector<std::string>{"{}"}));
  ASSERT_TRUE(StepUntil([&] { return Shown(ExtendsSceneType::PointsMall); }));
  EXPECT_EQ(Requests(kPage), 1u) << "the page opens with its data fetched";
  ASSERT_TRUE(Mall::Instance().Page());
}

}  // namespace
