/*
 * Follows a login from the call into the Android layer to its effects. A reply has a status, then
 * the login record and the request header as JSON, parted by bars. On success the record and
 * header are stored in FrameConst, the result is reported, the caller is told, and the enter-SDK
 * configuration is fetched and its ad limits passed back to the layer. A bad reply or silence
 * leads to the fail callback with no login stored. The rest covers the daily level reset, the
 * currency table and the JSON mapping of the login records.
 */
#include "SdkFixture.h"

#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/records/LoginConfig.h"

using sdk::QXSDK;

namespace {
// The values are picked to break careless handling: userId is 2^32 + 1 and does not fit 32 bits,
// the email contains the reply's own separator, the country code is in lower case, and the
// currency disagrees with the country.
const char* kRecord =
    R"({"accountDto":{"accessToken":"tok","countryCode":"gb","userId":4294967297,"currentTimeStamp":1767225600123,)"
    R"("email":"a|b@c.d","currency":"USD"},"configDto":{"gameScenesMap":{"Slot":1,"Openbox__float":2}}})";
const char* kHeader = R"({"prdId":"18","deviceId":"d|1","token":"t1"})";

struct Login {
  int successes = 0, fails = 0;
  sdk::LoginInfo last;
};
}  // namespace

class LoginTest : public SdkFixture {
 protected:
  Login StartLogin() { return Login{}; }
  void Init(Login& l) {
    // Both callbacks hold a reference to l, so it must outlive the reply or the time-out.
    QXSDK::SDKInit([&l](const sdk::LoginInfo& info) { ++l.successes, l.last = info; }, [&l] { ++l.fails; }, true);
  }
  // Works only after Init, since the id is taken from the recorded call.
  std::string LoginId() { return layer->IdOf("sdkInit"); }
};

TEST_F(LoginTest, SuccessStoresRecordHeaderCurrencyAndReportsFirst) {
  Login l;
  Init(l);
  auto call = layer->CallsOf("sdkInit");
  ASSERT_EQ(call.size(), 1u);
  auto config = engine::json::Parse(engine::android::ArgText(call[0].args, 0));
  ASSERT_TRUE(config && config->contains("isDebug"));
  // The install day is already stored here, before any reply, so it does not depend on the login
  // succeeding.
  EXPECT_TRUE(engine::KeyValueStore::HasKey("install_day_of_year"));

  layer->Reply(LoginId(), std::string("1|") + kRecord + "|" + kHeader);
  EXPECT_EQ(l.successes, 0);  // replies arrive on a later frame, never inside the call
  engine.StepFrames(1);
  ASSERT_EQ(l.successes, 1);
  ASSERT_TRUE(sdk::FrameConst::loginInfo);
  const auto& a = sdk::FrameConst::loginInfo->accountDto;
  EXPECT_EQ(a.email, "a|b@c.d");  // "|" inside the JSON is read correctly
  EXPECT_EQ(a.userId, 4294967297);
  // The country decides: gb gives GBP although the record says USD.
  EXPECT_EQ(a.currency, "GBP");
  EXPECT_EQ(a.symbol, "\uFFE1");
  EXPECT_EQ(sdk::FrameConst::AdHeader(), kHeader);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0].first, "sdk_login");
  EXPECT_EQ(reports[0].second.at("is_successful"), "1");
  EXPECT_TRUE(QXSDK::SceneEntrance(sdk::SceneType::Slot));
  EXPECT_FALSE(QXSDK::SceneEntrance(sdk::SceneType::FloatBox));  // 2 is off
  // A scene that the map leaves out is closed as well; of these three only the value 1 opens one.
  EXPECT_FALSE(QXSDK::SceneEntrance(sdk::SceneType::SignIn));
  // The enter-SDK configuration is requested, with the header.
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.url, sdk::FrameConst::ServerHost() + "/api/game/enter_sdk");
  Answer(0, 200, R"({"code":0,"data":{"dailyAdLimit":20,"userDailyAdNum":3}})");
  engine.StepFrames(1);
  auto limit = layer->CallsOf("setAdLimitConfig");
  ASSERT_EQ(limit.size(), 1u);
  // Equal to the record's currentTimeStamp, 1767225600123, without its last 123 milliseconds.
  EXPECT_EQ(engine::android::ArgInt(limit[0].args, 0), 1767225600000);
  EXPECT_EQ(engine::android::ArgInt(limit[0].args, 1), 20);
  EXPECT_EQ(engine::android::ArgInt(limit[0].args, 2), 3);
  EXPECT_FALSE(sdk::SDKGaming::instance->IsBound(LoginId()));  // the registry entry is gone once used
}

// Runs one login per reply text. Status 0 fails, while 2 or an empty reply calls neither callback
// and reports nothing. Status 1 counts as success only with a readable record and a header whose
// prdId, deviceId and token are all non-empty strings; a number such as 42 is not converted.
TEST_F(LoginTest, ReplyVariants) {
  struct Case {
    std::string reply;
    int successes, fails;
    const char* report;  // is_successful, or none
  } cases[] = {
      {"0", 0, 1, "0"},
      {"2", 0, 0, nullptr},
      {"", 0, 0, nullptr},
      {"1|not json", 0, 1, "0"},
      {"1", 0, 1, "0"},
      {std::string("1|") + kRecord + "|" + kHeader, 1, 0, "1"},
      // Without a usable header every later request would be refused: the login has failed.
      {std::string("1|") + kRecord, 0, 1, "0"},  // no header part and none stored
      {std::string("1|") + kRecord + R"(|[{"prdId":"18"}])", 0, 1, "0"},
      {std::string("1|") + kRecord + R"(|{"prdId":"18","deviceId":"d","token":42})", 0, 1, "0"},
      {std::string("1|") + kRecord + R"(|{"prdId":18,"deviceId":"d","token":"t"})", 0, 1, "0"},
      {std::string("1|") + kRecord + "|null", 0, 1, "0"},
      // Empty or missing required fields fail like wrong-typed ones.
      {std::string("1|") + kRecord + "|{}", 0, 1, "0"},
      {std::string("1|") + kRecord + R"(|{"prdId":"","deviceId":"d","token":"t"})", 0, 1, "0"},
      {std::string("1|") + kRecord + R"(|{"prdId":"18","deviceId":"d","token":""})", 0, 1, "0"},
      {std::string("1|") + kRecord + R"(|{"prdId":"18","deviceId":"","token":"t"})", 0, 1, "0"},
      {std::string("1|") + kRecord + R"(|{"prdId":"18","deviceId":"d"})", 0, 1, "0"},
      {std::string("1|") + kRecord + R"(|{"prdId":"18","deviceId":"d","token":null})", 0, 1, "0"},
  };
  for (const auto& c : cases) {
    // Each row needs a fresh state: the header stored by the successful row would otherwise serve
    // the next row, which has none and must fail.
    SetUp();
    Login l;
    Init(l);
    layer->Reply(LoginId(), c.reply);
    engine.StepFrames(1);
    EXPECT_EQ(l.successes, c.successes) << c.reply;
    EXPECT_EQ(l.fails, c.fails) << c.reply;
    if (c.report) {
      ASSERT_FALSE(reports.empty()) << c.reply;
      EXPECT_EQ(reports[0].second.at("is_successful"), c.report);
    } else {
      EXPECT_TRUE(reports.empty()) << c.reply;
    }
    // A failed login must leave no record behind, even when the record itself was readable and
    // just the header was bad.
    EXPECT_EQ(sdk::FrameConst::loginInfo.has_value(), c.successes == 1) << c.reply;
  }
}

TEST_F(LoginTest, TwoPartReplyKeepsEarlierHeader) {
  // Same reply as the failing row without a header above; the header stored here is what turns it
  // into a success.
  sdk::FrameConst::SetAdHeader(kHeader);
  Login l;
  Init(l);
  layer->Reply(LoginId(), std::string("1|") + kRecord);
  engine.StepFrames(1);
  EXPECT_EQ(l.successes, 1);
  EXPECT_EQ(sdk::FrameConst::AdHeader(), kHeader);
}

TEST_F(LoginTest, NoReplyTakesTheFailPathAfterTheBoundedWait) {
  // Has to be set before the login starts for its wait to be 2 s: nothing has failed at 1.5 s, and
  // at 2.5 s the fail callback has run once.
  engine::Settings::Set("sdk.bridgeReplyTimeoutSeconds", 2);
  Login l;
  Init(l);
  engine.Advance(1.5);
  EXPECT_EQ(l.fails, 0);
  engine.Advance(1);
  EXPECT_EQ(l.fails, 1);
  layer->Reply(LoginId(), std::string("1|") + kRecord);  // too late: handled once, by the time-out
  engine.StepFrames(1);
  EXPECT_EQ(l.successes, 0);
  EXPECT_FALSE(sdk::FrameConst::loginInfo);
}

TEST_F(LoginTest, LoginAgainHandsAFreshRecordAndStoresNothing) {
  LogIn();
  int got = 0;
  // Sets 1 only if the callback ran and the full 64-bit id came through. The stored login keeps
  // its userId of 0, so using the fresh record is up to the caller.
  QXSDK::LoginAgain([&](const sdk::LoginInfo& info) { got = info.accountDto.userId == 4294967297; }, nullptr);
  layer->Reply(layer->IdOf("loginAgain"), std::string("1|") + kRecord);
  engine.StepFrames(1);
  EXPECT_EQ(got, 1);
  EXPECT_EQ(sdk::FrameConst::loginInfo->accountDto.userId, 0);
}

TEST_F(LoginTest, DailyResetAcrossADayAndAYear) {
  using namespace std::chrono;
  auto day = [](int y, int m, int d) { return sys_days(year(y) / month(m) / d); };
  engine::KeyValueStore::SetInt("Slot_current_level", 4);
  struct Step {
    // The steps build on each other, since each call compares with the day remembered from the one
    // before. March 2 is day 61 in both 2026 and 2027, so a check on the day of the year alone
    // would miss the last reset.
    sys_days when;
    bool resets;
  } steps[] = {
      {day(2026, 3, 1), true},   // first login
      {day(2026, 3, 1), false},  // same server day
      {day(2026, 3, 2), true},   // next day
      {day(2027, 3, 2), true},   // the same day of the year, one year later
  };
  for (const auto& s : steps) {
    now = system_clock::time_point(s.when) + hours(5);
    // Put back to 4 each time, because a reset in the previous step left 0 and would hide whether
    // this one resets.
    engine::KeyValueStore::SetInt("Slot_current_level", 4);
    QXSDK::ResetSceneCurrentLevel();
    EXPECT_EQ(engine::KeyValueStore::GetInt("Slot_current_level"), s.resets ? 0 : 4);
  }
}

TEST(QXSDKCurrency, CountryTable) {
  sdk::AccountDto us;
  us.countryCode = "US";
  sdk::QXSDK::ApplyCurrency(us);
  // The US gets no entry applied, so the currency stays as it was. The lower-case id below still
  // finds its row, so case does not matter in ApplyCurrency, while the table's own keys are upper
  // case.
  EXPECT_EQ(us.currency, "");
  sdk::AccountDto id;
  id.countryCode = "id";
  sdk::QXSDK::ApplyCurrency(id);
  EXPECT_EQ(id.currency, "IDR");
  EXPECT_EQ(id.symbol, "Rp");
  EXPECT_EQ(sdk::QXSDK::Currencys().size(), 15u);
  EXPECT_EQ(sdk::QXSDK::Currencys().at("JP").second, "\u00A5");
}

TEST(LoginRecords, MappingAndLoginConfigOrder) {
  auto info = engine::json::ReadRecord<sdk::LoginInfo>(
      R"({"accountDto":{"currentTimeStamp":9007199254740993},"configDto":{"gameScenesMap":{"Slot":2}}})");
  // This is 2^53 + 1, which a double cannot hold; reading it by way of one would give a number
  // ending in 992.
  EXPECT_EQ(info.accountDto.currentTimeStamp, 9007199254740993);
  EXPECT_EQ(info.configDto.gameScenesMap.Slot, 2);
  EXPECT_EQ(info.configDto.gameScenesMap.LuckyScratch, 0);
  // Comparing the whole text fixes the field order and the written types too: waitForATTTimeout is
  // the string 0, and an unset topOnConfig is written as null instead of being left out.
  EXPECT_EQ(engine::json::WriteRecord(sdk::LoginConfig{}),
            R"({"appleAppID":"","waitForATTTimeout":"0","is_AppKey":"","topOnConfig":null,"ascribeKey":"",)"
            R"("adjustAppToken":"","taAppID":"","isDebug":true,"customHost":"","channel":"","cversion":"1",)"
            R"("prdid":"","startFrom":"","tag":"","enableInnerTrack":true,"isOpenLog":false})");
}
