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
};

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
  EXPECT_EQ(ParseWithdrawType("daily_bonus"), QXWithdrawType::daily_bonus);
  EXPECT_EQ(ParseWithdrawType("Daily_bonus"), std::nullopt);
}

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
      {"transport", 0, "", "timed out", "NetworkError", false, false},
      {"points deduction failed is a failure", 500, "扣减积分失败: retry", "", "NetworkError", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    layer->Clear();
    QXToastView::Instance.reset();
    SDKUIManager::ResetForTest();
    std::vector<std::string> order;
    auto info = Request(1, QXWithdrawType::new_lucky_wheel, 12);
    info->withdrawType = "DANA";
    QXWithdrawUtils::Withdraw(info, c.withFinish ? QXWithdrawUtils::Finish([&](bool ok) {
      order.push_back(ok ? "finish(true)" : "finish(false)");
      order.push_back(ToastText().empty() ? "no toast yet" : "toast already");
    })
                                                 : nullptr);
    RunSeconds(1.1);
    ASSERT_EQ(SentTo(kApply).size(), 1u);
    Answer(SentTo(kApply)[0], c.status, c.body, c.error);
    engine.StepFrames(1);
    EXPECT_EQ(ToastText(), Text(c.toastKey));
    if (c.finish) {
      ASSERT_EQ(order.size(), 2u);
      EXPECT_EQ(order[0], *c.finish ? "finish(true)" : "finish(false)");
      // Success: finish before the toast; a failure reply: toast before finish; transport: finish first.
      bool toastFirst = !*c.finish && c.status == 200;
      EXPECT_EQ(order[1], toastFirst ? "toast already" : "no toast yet");
    }
    auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "withdraw_success"), c.reported ? 1 : 0);
    if (c.reported) {
      for (const auto& [name, values] : Events()) {
        if (name != "withdraw_success") continue;
        EXPECT_EQ(values, (Json{{"pageName", "new_lucky_wheel"}, {"withdrawAmount", "1"}, {"withdrawNum", "12"},
                                  {"withdrawType", "DANA"}}));
      }
    }
    EXPECT_FALSE(SDKUIManager::Instance().IsShow(SceneType::Loading));
  }
}

TEST_F(QXWithdrawUtilsTest, ApplyReadsTheRequestWhenTheWaitEndsAndRefusesASecondApplyInFlight) {
  auto info = Request(1, QXWithdrawType::new_lucky_wheel, 12);
  int finishes = 0;
  QXWithdrawUtils::Withdraw(info, [&](bool) { ++finishes; });
  RunSeconds(0.5);
  EXPECT_TRUE(SentTo(kApply).empty());
  info->amount = 2.5;
  info->withdrawType = "OVO";
  QXWithdrawUtils::Withdraw(info, [&](bool) { ++finishes; });  // refused: the first is still waiting
  EXPECT_TRUE(Logged("in flight"));
  RunSeconds(0.6);
  ASSERT_EQ(SentTo(kApply).size(), 1u);
  EXPECT_EQ(sent[SentTo(kApply)[0]].request.body,
            R"({"amount":2.5,"businessCode":"new_lucky_wheel","id":12,"withdrawType":"OVO"})");
  QXWithdrawUtils::Withdraw(info, nullptr);  // still in flight until the reply
  RunSeconds(1.1);
  EXPECT_EQ(SentTo(kApply).size(), 1u);
  Reply(kApply, R"({"code":0,"data":{}})");
  engine.StepFrames(1);
  EXPECT_EQ(finishes, 1);
  EXPECT_FALSE(QXWithdrawUtils::IsApplying(info.get()));
  QXWithdrawUtils::Withdraw(info, nullptr);  // after the reply a new apply goes out
  RunSeconds(1.1);
  EXPECT_EQ(SentTo(kApply).size(), 2u);
}

TEST_F(QXWithdrawUtilsTest, BindRepliesFinishLimitOrFailure) {
  struct Case {
    std::string name;
    int status;
    std::string body;
    std::string finish, toastKey;
    int limits, failures;
    bool loadingHidden;
  } cases[] = {
      {"bound", 200, R"({"code":0,"data":{}})", "DANA", "", 0, 0, false},
      {"limit", 200, R"({"code":101,"msg":"bind limit"})", "", "BindLimitTips", 1, 0, true},
      {"other code", 200, R"({"code":102,"msg":"bad"})", "", "", 0, 1, true},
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
    EXPECT_EQ(ToastText(), c.toastKey.empty() ? "" : Text(c.toastKey.c_str()));
    EXPECT_EQ(!SDKUIManager::Instance().IsShow(SceneType::Loading), c.loadingHidden);
  }
  // Empty callbacks are skipped.
  sent.clear();
  QXWithdrawUtils::BindAccount(QXAccountInfo{"DANA", {"", "1"}}, nullptr, nullptr);
  engine.StepFrames(1);
  Reply(kBind, R"({"code":101})");
  engine.StepFrames(1);
}

TEST_F(QXWithdrawUtilsTest, RecordsOfSeveralCodesComeNewestFirstAndLoadingIsHiddenOnEveryReply) {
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
  ASSERT_TRUE(empty);
  EXPECT_FALSE(empty->beanList);
}

TEST_F(QXWithdrawUtilsTest, OptionListAndAccountListReplies) {
  std::vector<YRData_WithdrawInfo> options;
  std::string failure = "-";
  QXWithdrawUtils::GetWithDrawList([&](const auto& l) { options = l; }, [&](const std::string& t) { failure = t; });
  engine.StepFrames(1);
  Reply("/api/game/withdraw/list",
        R"({"code":0,"data":[{"businessCode":"invitation","amounts":[{"amount":0.5,"id":7,"status":1}]}]})");
  engine.StepFrames(1);
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0].amounts[0].id, 7);
  EXPECT_EQ(QXWithdrawUtils::withdrawList.size(), 1u);
  QXWithdrawUtils::GetWithDrawList([&](const auto&) {}, [&](const std::string& t) { failure = t; });
  engine.StepFrames(1);
  Reply("/api/game/withdraw/list", R"({"code":9})");
  engine.StepFrames(1);
  EXPECT_EQ(failure, "");

  int calls = 0;
  QXWithdrawUtils::GetAccountInfo([&](const std::vector<QXAccountInfo>&) { ++calls; });
  engine.StepFrames(1);
  Reply("/api/withdraw_account", R"({"code":5,"msg":"denied"})");
  engine.StepFrames(1);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(Logged("<color=#FF0000>获取账号信息失败</color> 返回结果=denied"));
  EXPECT_FALSE(SDKUIManager::Instance().IsShow(SceneType::Loading));
}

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
