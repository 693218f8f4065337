/*
 * Drives the withdraw requests through a recorded network and checks what is sent, what the player
 * is told and which callbacks run. An apply first reads the withdraw records, waits about a
 * second, sends the request and, if the reply is no readable envelope, reads the records again to
 * find out whether it was booked. The tests play the server: they step a frame so that a request
 * goes out, answer it by its path and step again so that the reply is handled. Requests, toasts,
 * views and applies in flight are shared state, which table tests clear between cases.
 */
#include <gtest/gtest.h>

#include <optional>

#include "reward_sdk/core/net/SDKTool.h"
#include "tests/reward_sdk/scenes/cashout/CashoutFixture.h"

namespace {

using namespace Drelmo::Sorvik::QXSDK;
using Json = nlohmann::json;
using namespace cashout_paths;

class QXWithdrawUtilsTest : public CashoutFixture {
 protected:
  void SetUp() override {
    CashoutFixture::SetUp();
    LogInAs("IDR");
  }
  // A clean slate for the next case of a table: no requests, calls, toast, views or applies left over.
  void NextCase() {
    // SetUp runs once per test and not once per table row, so this does the part of it that a row
    // needs. The tables expect exact counts, such as one apply per case, and those hold only when
    // the recorded requests and layer calls start from zero.
    sent.clear();
    layer->Clear();
    QXToastView::Instance.reset();
    SDKUIManager::ResetForTest();
    QXWithdrawUtils::ResetForTest();
  }
};

// The bodies are compared as text, so member order, spacing and number format all count. A whole
// amount keeps its fraction (1 becomes 1.0), a missing withdrawType is written as null, and an
// empty payeeName stays as an empty string. The e-mail body has spaces after its colons, unlike
// the others.
TEST(WithdrawBodies, AreCompactInMemberOrderWithFractionalAmounts) {
  QXWithdrawInfo apply{1, QXWithdrawType::new_lucky_wheel, 12, std::string("DANA"), std::nullopt};
  QXWithdrawInfo half{0.5, QXWithdrawType::invitation, 3, std::nullopt, std::nullopt};
  struct Case {
    std::string body, expected;
  } cases[] = {
      {QXWithdrawUtils::ApplyBody(apply),
       R"({"amount":1.0,"businessCode":"new_lucky_wheel","id":12,"withdrawType":"DANA"})"},
      {QXWithdrawUtils::ApplyBody(half), R"({"amount":0.5,"businessCode":"invitation","id":3,"withdrawType":null})"},
      {QXWithdrawUtils::BindBody({{"payeeAccount", "a@b.cc"}, {"payeeName", ""}}, "PagBank"),
       R"({"exts":{"payeeAccount":"a@b.cc","payeeName":""},"withdrawType":"PagBank"})"},
      {QXWithdrawUtils::RecordsBody({QXWithdrawType::ad_rebate, QXWithdrawType::new_user_envelope}),
       R"({"data":{"sysCode":"ad_rebate,new_user_envelope"}})"},
      {QXWithdrawUtils::RecordsBody({QXWithdrawType::custom_withdraw}), R"({"data":{"sysCode":"custom_withdraw"}})"},
      {QXWithdrawUtils::BindEmailBody("a@b.cc"), R"({"data": {"email": "a@b.cc"}})"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.body, c.expected);
  // The account overload sends payeeAccount before payeeName.
  QXAccountInfo account{"DANA", QXWithdrawUserInfo{"Budi", "0812345678"}};
  EXPECT_EQ(WithdrawTypeName(QXWithdrawType::custom_withdraw), "custom_withdraw");
  // Parsing is case sensitive, and an unknown name gives no value instead of some default type.
  EXPECT_EQ(ParseWithdrawType("daily_bonus"), QXWithdrawType::daily_bonus);
  EXPECT_EQ(ParseWithdrawType("Daily_bonus"), std::nullopt);
}

// The user info is built with the name first and the account second, while the body has them the
// other way round; swapping the two would send the name as the account.
TEST_F(QXWithdrawUtilsTest, BindSendsPayeeAccountBeforePayeeName) {
  QXWithdrawUtils::BindAccount(QXAccountInfo{"DANA", QXWithdrawUserInfo{"Budi", "0812345678"}}, nullptr, nullptr);
  engine.StepFrames(1);
  ASSERT_EQ(SentTo(kBind).size(), 1u);
  EXPECT_EQ(sent[SentTo(kBind)[0]].request.body,
            R"({"exts":{"payeeAccount":"0812345678","payeeName":"Budi"},"withdrawType":"DANA"})");
}

// Each apply reply: its toast, whether finish(true) or finish(false) came and in which order against the toast,
// and whether the success was reported.
TEST_F(QXWithdrawUtilsTest, ApplyReplyCodesToToastAndFinish) {
  struct Case {
    std::string name;
    int status;
    std::string body, error;
    const char* toastKey;  // nullptr: the NetworkError key
    // No value goes with the row that passes no callback; the order against the toast is not
    // checked there.
    std::optional<bool> finish;
    bool reported;
    bool withFinish = true;
  } cases[] = {
      {"success", 200, R"({"code":0,"msg":"","data":{"id":1}})", "", "WithdrawSuccessTips", true, true},
      {"success without finish", 200, R"({"code":0,"data":{}})", "", "WithdrawSuccessTips", std::nullopt, true, false},
      {"bind limit code on apply", 200, R"({"code":101,"msg":"x"})", "", "WithdrawFailedTips", false, false},
      {"102", 200, R"({"code":102,"msg":"x"})", "", "WithdrawFailedTips", false, false},
      {"103", 200, R"({"code":103,"msg":"used up"})", "", "WithdrawLimitTips", false, false},
      {"104", 200, R"({"code":104,"msg":"day"})", "", "WithdrawTotalLimitTips", false, false},
      {"105", 200, R"({"code":105,"msg":"balance"})", "", "WithdrawLimitTips", false, false},
      {"106", 200, R"({"code":106,"msg":"conditions"})", "", "WithdrawLimitTips", false, false},
      {"1", 200, R"({"code":1,"msg":"x"})", "", "WithdrawFailedTips", false, false},
      {"-1", 200, R"({"code":-1})", "", "WithdrawFailedTips", false, false},
      {"transport, nothing booked", 0, "", "timed out", "NetworkError", false, false},
      {"points deduction failed, nothing booked", 500, "扣减积分失败: retry", "", "NetworkError", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    std::vector<std::string> order;
    auto info = Request(1, QXWithdrawType::new_lucky_wheel, 12);
    info->withdrawType = "DANA";
    // The callback notes its argument and, at that same moment, whether a toast is already up.
    // Each call adds two entries, so a size of 2 further down also proves that finish ran exactly
    // once.
    QXWithdrawUtils::Withdraw(info, c.withFinish ? QXWithdrawUtils::Finish([&](bool ok) {
      order.push_back(ok ? "finish(true)" : "finish(false)");
      order.push_back(ToastText().empty() ? "no toast yet" : "toast already");
    })
                                                 : nullptr);
    // The apply does not go out before the records read has been answered and the wait is over, so
    // both come before the apply can be answered.
    PassApplyWait();
    ASSERT_EQ(SentTo(kApply).size(), 1u);
    Answer(SentTo(kApply)[0], c.status, c.body, c.error);
    engine.StepFrames(1);
    if (c.status != 200) {  // no envelope: the records are read again before anything is said
      EXPECT_EQ(ToastText(), "");
      // The first read belongs to the wait and the second to the unreadable reply. Both are
      // answered with an empty list, so nothing was booked and the apply ends as a network error.
      ASSERT_EQ(SentTo(kRecords).size(), 2u);
      Reply(kRecords, RecordsReply());
      engine.StepFrames(1);
    }
    EXPECT_EQ(ToastText(), Text(c.toastKey));
    if (c.finish) {
      ASSERT_EQ(order.size(), 2u);
      EXPECT_EQ(order[0], *c.finish ? "finish(true)" : "finish(false)");
      // Success: finish before the toast; a failure reply: toast before finish; transport: finish first.
      bool toastFirst = !*c.finish && c.status == 200;
      EXPECT_EQ(order[1], toastFirst ? "toast already" : "no toast yet");
    }
    auto names = EventNames();
    // Counted for failures too: a refused or unbooked apply must not be reported as a success.
    EXPECT_EQ(std::count(names.begin(), names.end(), "withdraw_success"), c.reported ? 1 : 0);
    if (c.reported) {
      for (const auto& [name, values] : Events()) {
        if (name != "withdraw_success") continue;
        // The event carries its values as text, and the amount reads "1" here although the apply
        // body writes 1.0.
        EXPECT_EQ(values, (Json{{"pageName", "new_lucky_wheel"}, {"withdrawAmount", "1"}, {"withdrawNum", "12"},
                                  {"withdrawType", "DANA"}}));
      }
    }
    EXPECT_FALSE(SDKUIManager::Instance().IsShow(SceneType::Loading));
  }
}

// The request object is shared with the caller, and its body is built only when the wait ends.
// Edits made during the wait are therefore sent: the amount goes from 1 to 2.5 and the channel
// becomes OVO. One request object can have one apply under way, from the call to Withdraw until
// the reply.
TEST_F(QXWithdrawUtilsTest, ApplyReadsTheRequestWhenTheWaitEndsAndRefusesASecondApplyInFlight) {
  auto info = Request(1, QXWithdrawType::new_lucky_wheel, 12);
  int finishes = 0;
  QXWithdrawUtils::Withdraw(info, [&](bool) { ++finishes; });
  engine.StepFrames(1);
  Reply(kRecords, RecordsReply());
  RunSeconds(0.5);
  EXPECT_TRUE(SentTo(kApply).empty());
  info->amount = 2.5;
  info->withdrawType = "OVO";
  QXWithdrawUtils::Withdraw(info, [&](bool) { ++finishes; });  // refused: the first is still waiting
  EXPECT_TRUE(Logged("in flight"));
  // 0.5 s have passed already, so this brings the total to 1.1 s, just over the wait of 1 s.
  RunSeconds(0.6);
  ASSERT_EQ(SentTo(kApply).size(), 1u);
  EXPECT_EQ(sent[SentTo(kApply)[0]].request.body,
            R"({"amount":2.5,"businessCode":"new_lucky_wheel","id":12,"withdrawType":"OVO"})");
  QXWithdrawUtils::Withdraw(info, nullptr);  // still in flight until the reply
  // Long enough for a second apply to have gone out, had the call above not been refused.
  RunSeconds(1.1);
  EXPECT_EQ(SentTo(kApply).size(), 1u);
  Reply(kApply, R"({"code":0,"data":{}})");
  engine.StepFrames(1);
  // Two calls passed a counting callback, but the refused one is dropped without calling finish,
  // so a caller cannot rely on finish to learn of a refusal.
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(QXWithdrawUtils::IsApplying(info.get()));
  QXWithdrawUtils::Withdraw(info, nullptr);  // after the reply a new apply goes out
  PassApplyWait();
  EXPECT_EQ(SentTo(kApply).size(), 2u);
}

// An apply whose reply is no envelope may or may not have been booked: the records of its code, read during the
// wait and again after the reply, settle it before the player is told. When even they cannot be read, the next
// apply of the request settles it first and books nothing more when it was booked.
TEST_F(QXWithdrawUtilsTest, UnknownOutcomeIsSettledFromTheRecords) {
  // The request below is for 0.2 on Paypal, which the record in "one" matches. The records in
  // "other" each match only half of it, one by amount and one by channel, so they must not count
  // as the booking.
  const std::string none = "[]", one = "[" + Bean("0.20", "Paypal") + "]",
                    other = "[" + Bean("0.20", "DANA") + "," + Bean("1.00", "Paypal") + "]";
  struct Case {
    std::string name;
    std::optional<std::string> before;  // the records during the wait (none: their read fails)
    int status;
    std::string body, error;
    std::optional<std::string> after;  // after the reply (none: the read fails)
    const char* toastKey;
    // "finished" is the value that finish gets on the first attempt; "unsettled" tells whether the
    // request is still remembered as having an unknown outcome afterwards.
    bool finished, unsettled;
    // The retry of the same request: its records, whether it applies, and its toast.
    std::optional<std::string> retry;
    bool retryApplies = false;
    const char* retryToastKey = "";
  } cases[] = {
      {"time-out, booked", none, 0, "", "timed out", one, "WithdrawSuccessTips", true, false, std::nullopt},
      {"HTTP 500, not booked", none, 500, "injected HTTP error", "", none, "NetworkError", false, false, std::nullopt},
      {"cut-off text, other records only", other, 200, R"({"code":0,"da)", "", other, "NetworkError", false, false, std::nullopt},
      {"same amount booked before, not now", one, 504, "", "", one, "NetworkError", false, false, std::nullopt},
      {"records unreadable, then found booked", none, 0, "", "timed out", std::nullopt, "NetworkError", false, true,
       one, false, "WithdrawSuccessTips"},
      {"records unreadable, then found not booked", none, 0, "", "timed out", std::nullopt, "NetworkError", false,
       true, none, true, ""},
      {"records unreadable before: nothing applied", std::nullopt, 0, "", "", std::nullopt, "NetworkError", false,
       false, std::nullopt},
  };
  // The outcome comes from comparing the two reads, not from the last one alone. None before and
  // one after means booked; one before and the same one after means that the match is an older
  // withdrawal, so this apply failed.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NextCase();
    auto info = Request(0.2, QXWithdrawType::new_lucky_wheel, 1);
    info->withdrawType = "Paypal";
    std::vector<bool> finishes;
    // Put up here as a calling page would do, so that the test can see it stay until the outcome
    // is known and go away afterwards.
    QXSDKCommon::ShowLoading();
    QXWithdrawUtils::Withdraw(info, [&](bool ok) { finishes.push_back(ok); });
    engine.StepFrames(1);
    ASSERT_EQ(SentTo(kRecords).size(), 1u);
    EXPECT_EQ(sent[SentTo(kRecords)[0]].request.body, R"({"data":{"sysCode":"new_lucky_wheel"}})");
    // This read is the baseline for the later comparison. If it fails, a lost reply could not be
    // settled afterwards, so the apply is not sent at all and the request is not left unsettled.
    if (c.before) Reply(kRecords, RecordsReply(*c.before));
    else Reply(kRecords, "", 0, "timed out");
    RunSeconds(1.1);
    if (!c.before) {
      EXPECT_TRUE(SentTo(kApply).empty());
    } else {
      ASSERT_EQ(SentTo(kApply).size(), 1u);
      Answer(SentTo(kApply)[0], c.status, c.body, c.error);
      engine.StepFrames(1);
      EXPECT_TRUE(SDKUIManager::Instance().IsShow(SceneType::Loading));  // up until it is settled
      ASSERT_EQ(SentTo(kRecords).size(), 2u);
      // The second read fails with a business code, while the first one fails in transport; either
      // way the records count as unreadable.
      if (c.after) Reply(kRecords, RecordsReply(*c.after));
      else Reply(kRecords, R"({"code":5,"msg":"busy"})");
      engine.StepFrames(1);
    }
    EXPECT_EQ(ToastText(), Text(c.toastKey));
    // Exactly one call, even when the outcome stays unknown: finish(false) then means "not
    // confirmed", and IsUnsettled tells it apart from a settled failure.
    EXPECT_EQ(finishes, std::vector<bool>{c.finished});
    EXPECT_FALSE(SDKUIManager::Instance().IsShow(SceneType::Loading));
    EXPECT_EQ(QXWithdrawUtils::IsUnsettled(info.get()), c.unsettled);
    auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "withdraw_success"), c.finished ? 1 : 0);
    // Only the rows that end unsettled have a retry.
    if (!c.retry) continue;
    RunSeconds(2.5);  // the first toast is over
    QXWithdrawUtils::Withdraw(info, [&](bool ok) { finishes.push_back(ok); });
    // The records read of the retry settles the first attempt. With "one" the earlier apply turns
    // out to be booked, so the retry reports success without sending anything; with "none" it was
    // not booked, so a new apply goes out.
    PassApplyWait(*c.retry);
    // The count includes the first attempt, so 1 means that the retry sent nothing. A second apply
    // after a booked one would pay the player twice.
    EXPECT_EQ(SentTo(kApply).size(), c.retryApplies ? 2u : 1u);
    if (c.retryApplies) {
      Reply(kApply, kOk);
      engine.StepFrames(1);
      EXPECT_EQ(ToastText(), Text("WithdrawSuccessTips"));
    } else {
      EXPECT_EQ(ToastText(), Text(c.retryToastKey));
    }
    // The false comes from the first attempt. The retry gives true on both ways, either from the
    // records or from the reply to the new apply.
    EXPECT_EQ(finishes, (std::vector<bool>{false, true}));
    EXPECT_FALSE(QXWithdrawUtils::IsUnsettled(info.get()));
  }
}

// A bind ends in exactly one of three callbacks: finish with the channel name, limit for code 101,
// or failure for other codes and transport errors. Only a successful bind leaves the loading view
// up, so whoever continues from finish has to hide it.
TEST_F(QXWithdrawUtilsTest, BindRepliesFinishLimitOrFailure) {
  struct Case {
    std::string name;
    int status;
    std::string body;
    // Holds either a language key or the server's own message, since a refusal that brings a
    // reason shows that reason as it is.
    std::string finish, toastKey;
    int limits, failures;
    bool loadingHidden;
  } cases[] = {
      {"bound", 200, R"({"code":0,"data":{}})", "DANA", "", 0, 0, false},
      {"limit", 200, R"({"code":101,"msg":"bind limit"})", "", "BindLimitTips", 1, 0, true},
      {"refused with a reason", 200, R"({"code":1,"msg":"bad account"})", "", "bad account", 0, 1, true},
      {"refused without one", 200, R"({"code":102})", "", "WithdrawFailedTips", 0, 1, true},
      {"transport", 500, "oops", "", "NetworkError", 0, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    QXToastView::Instance.reset();
    SDKUIManager::ResetForTest();
    QXSDKCommon::ShowLoading();
    std::string finished;
    int limits = 0, failures = 0;
    QXWithdrawUtils::BindAccount(
        QXAccountInfo{"DANA", {"", "0812345678"}}, [&](const std::string& t) { finished = t; }, [&] { ++limits; },
        [&] { ++failures; });
    engine.StepFrames(1);
    Reply(kBind, c.body, c.status);
    engine.StepFrames(1);
    EXPECT_EQ(finished, c.finish);
    EXPECT_EQ(limits, c.limits);
    EXPECT_EQ(failures, c.failures);
    // The lookup gives an empty text for "bad account", which is no key, and the raw string is
    // compared instead.
    const std::string keyed = Text(c.toastKey.c_str());  // a language key, else the server's text
    EXPECT_EQ(ToastText(), keyed.empty() ? c.toastKey : keyed);
    EXPECT_EQ(!SDKUIManager::Instance().IsShow(SceneType::Loading), c.loadingHidden);
  }
  // Empty callbacks are skipped.
  sent.clear();
  // Code 101 goes down the limit path, whose callback is null here, so the reply must be handled
  // without calling it.
  QXWithdrawUtils::BindAccount(QXAccountInfo{"DANA", {"", "1"}}, nullptr, nullptr);
  engine.StepFrames(1);
  Reply(kBind, R"({"code":101})");
  engine.StepFrames(1);
}

TEST_F(QXWithdrawUtilsTest, RecordsOfSeveralCodesComeNewestFirstAndLoadingIsHiddenOnEveryReply) {
  // The dates are out of order on purpose: 1, 3 and 2 December. A list left as the server sent it
  // can thus be told from a sorted one.
  const std::string body = R"({"code":0,"data":{"amountTotal":"3.00","beanList":[
      {"amount":"1.00","ctime":"2026-12-01 10:00:00","transferStatus":2},
      {"amount":"2.00","ctime":"2026-12-03 09:00:00","transferStatus":0},
      {"amount":"0.50","ctime":"2026-12-02 23:59:59","transferStatus":3}],"currency":"IDR","symbol":"Rp"}})";
  struct Case {
    std::vector<QXWithdrawType> codes;
    bool showLoading;
    std::vector<std::string> amounts;
  } cases[] = {
      {{QXWithdrawType::ad_rebate}, true, {"1.00", "2.00", "0.50"}},
      {{QXWithdrawType::ad_rebate, QXWithdrawType::new_user_envelope}, false, {"2.00", "0.50", "1.00"}},
  };
  // One code keeps the server's order, 1.00, 2.00, 0.50. Several codes are sorted by ctime with
  // the latest first, which gives 2.00 (3 December), 0.50 (2 December) and 1.00 (1 December).
  for (const Case& c : cases) {
    sent.clear();
    SDKUIManager::ResetForTest();
    QXSDKCommon::ShowLoading();  // shown by someone else: the reply hides it in both forms
    std::optional<QXInvitationAdWithdrawRecord> got;
    if (c.codes.size() == 1)
      QXWithdrawUtils::GetWithdrawRecord(c.codes[0], [&](const QXInvitationAdWithdrawRecord& r) { got = r; }, nullptr);
    else
      QXWithdrawUtils::GetWithdrawRecords(c.codes, [&](const QXInvitationAdWithdrawRecord& r) { got = r; }, nullptr,
                                          c.showLoading);
    engine.StepFrames(1);
    Reply(kRecords, body);
    engine.StepFrames(1);
    // The callback sets this only on success, and the list inside is optional as well, so both are
    // asserted before they are read.
    ASSERT_TRUE(got);
    ASSERT_TRUE(got->beanList);
    std::vector<std::string> amounts;
    for (const auto& b : *got->beanList) amounts.push_back(b.amount);
    EXPECT_EQ(amounts, c.amounts);
    EXPECT_EQ(got->symbol, "Rp");
    EXPECT_FALSE(SDKUIManager::Instance().IsShow(SceneType::Loading));
  }
  // A failure calls fail() and logs the red line; a null list reads as none.
  int fails = 0;
  // The success callback is null, so only fail() can show how the reply was handled.
  QXWithdrawUtils::GetWithdrawRecords({QXWithdrawType::ad_rebate, QXWithdrawType::bonus_pool}, nullptr,
                                      [&] { ++fails; }, false);
  engine.StepFrames(1);
  Reply(kRecords, R"({"code":3,"msg":"no records"})");
  engine.StepFrames(1);
  EXPECT_EQ(fails, 1);
  EXPECT_TRUE(Logged("<color=#FF0000>获取提现记录失败</color> 返回结果=no records"));
  std::optional<QXInvitationAdWithdrawRecord> empty;
  QXWithdrawUtils::GetWithdrawRecord(QXWithdrawType::ad_rebate, [&](const auto& r) { empty = r; }, nullptr);
  engine.StepFrames(1);
  Reply(kRecords, R"({"code":0,"data":{"beanList":null}})");
  engine.StepFrames(1);
  // A null beanList still counts as a successful read: the callback runs, but the list has no
  // value, so a reader must test it before going through the records.
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->beanList);
}

TEST_F(QXWithdrawUtilsTest, OptionListAndAccountListReplies) {
  std::vector<YRData_WithdrawInfo> options;
  // Starts as "-" so that a failure reported with an empty message can be told from no call at
  // all.
  std::string failure = "-";
  QXWithdrawUtils::GetWithDrawList([&](const auto& l) { options = l; }, [&](const std::string& t) { failure = t; });
  engine.StepFrames(1);
  Reply("/api/game/withdraw/list",
        R"({"code":0,"data":[{"businessCode":"invitation","amounts":[{"amount":0.5,"id":7,"status":1}]}]})");
  engine.StepFrames(1);
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0].amounts[0].id, 7);
  // A successful reply is also kept in the static list, which other code can read without a new
  // request.
  EXPECT_EQ(QXWithdrawUtils::withdrawList.size(), 1u);
  QXWithdrawUtils::GetWithDrawList([&](const auto&) {}, [&](const std::string& t) { failure = t; });
  engine.StepFrames(1);
  Reply("/api/game/withdraw/list", R"({"code":9})");
  engine.StepFrames(1);
  // Code 9 came without a msg, and the callback then gets an empty text instead of being skipped.
  EXPECT_EQ(failure, "");

  int calls = 0;
  // This call takes no failure callback: when the read is refused the success callback stays
  // silent, and the log line is the only sign of it.
  QXWithdrawUtils::GetAccountInfo([&](const std::vector<QXAccountInfo>&) { ++calls; });
  engine.StepFrames(1);
  Reply("/api/withdraw_account", R"({"code":5,"msg":"denied"})");
  engine.StepFrames(1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Logged("<color=#FF0000>获取账号信息失败</color> 返回结果=denied"));
  EXPECT_FALSE(SDKUIManager::Instance().IsShow(SceneType::Loading));
}

// Payee fields are masked by their key whatever they hold, so even a plain name is hidden. In free
// text the e-mail addresses and the 12-digit number are replaced, while the 6-digit id and the
// date stay readable for whoever reads the log. The text around a masked part is left as it was,
// and a body that is not JSON, such as an HTML page, is masked too.
TEST(WithdrawLogMasking, PayeeDataAndFreeTextNeverPassInTheClear) {
  struct Case {
    std::string in, out;
  } cases[] = {
      {R"({"exts":{"payeeAccount":"0812345678","payeeName":"Budi Santoso"},"withdrawType":"DANA"})",
       R"({"exts":{"payeeAccount":"***","payeeName":"***"},"withdrawType":"DANA"})"},
      {R"({"code":1,"msg":"account a.b+c@mail.example.com already bound"})",
       R"({"code":1,"msg":"account *** already bound"})"},
      {"<html>payee 081234567890 refused</html>", "<html>payee *** refused</html>"},
      {"user budi_1@x.io: limit", "user ***: limit"},
      {"ids 123456 and 2026-12-27 stay", "ids 123456 and 2026-12-27 stay"},
      {"plain", "plain"},
  };
  for (const Case& c : cases) EXPECT_EQ(SDKTool::MaskBody(c.in), c.out) << c.in;
}

}  // namespace
