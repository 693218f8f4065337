#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"
#include "tests/reward_sdk/extensions/StandinPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

constexpr const char* kConfig = "/overseas_game_service/api/game/config";
constexpr const char* kRta = "/lazada/rest/marketing/rta/adrequest";

class LuckyDrawModel : public StandinPageFixture {
 protected:
  void SetUp() override {
    StandinPageFixture::SetUp();
    // The registry entry goes in before the registries are reset, so that a load after the reset
    // finds the stub page.
    root->Write("sdk/registries/SDKExtendsResConfig.json",
                R"({"uiConfig":[{"type":"LuckyDrawPhone","view":"stub/Page"}]})");
    sdk::ResetSdkRegistries();
    engine::Settings::Set("partners.lazada",
                          {{"host", host_ + "/lazada"},
                           {"appKey", "k"},
                           {"memberId", "1"},
                           {"campaigns", nlohmann::json::array({{{"campaign_id", "12345678901234"},
                                                                 {"campaign_type", "App Install"},
                                                                 {"deeplink", "lazada://gw?c=1"},
                                                                 {"click_url", host_ + "/lazada/track/click?c=1"},
                                                                 {"impression_tracking_url", host_ + "/lazada/track/impression?c=1"},
                                                                 {"click_tracking_url", host_ + "/lazada/track/clicktracking?c=1"}}})}});
    QXLuckyDrawPhoneModel::ResetInstance();
  }
  void TearDown() override {
    // The model goes first, while the fixture it was used with is still up.
    QXLuckyDrawPhoneModel::ResetInstance();
    StandinPageFixture::TearDown();
  }
  // Shows the page and waits for the outcome; the data the page gets.
  const LuckyDrawData* Open() {
    // Old lines must go first: the wait below would otherwise end at once on a "draw:" line from
    // an earlier opening.
    journal.clear();
    QXLuckyDrawPhoneModel::Instance().Show(Listener("draw"));
    bool done = StepUntil([&] {
      // A failure line starts with "draw:" too, so the wait ends on either outcome, and a finished
      // wait alone does not mean that the page opened.
      for (const auto& line : journal)
        if (line.rfind("draw:", 0) == 0) return true;
      return false;
    });
    // The wait can end on "draw:show"; the extra frames let "draw:open" and other late events
    // follow before a test compares the list.
    engine.StepFrames(2);
    return done ? QXLuckyDrawPhoneModel::Instance().CommonData<LuckyDrawData>() : nullptr;
  }
};

TEST_F(LuckyDrawModel, OpensWithTheConfigurationAndTodaysPartnerOffer) {
  LogIn();
  const auto* data = Open();
  ASSERT_TRUE(data);
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"event:page_show page_name=LuckyDrawPhone", "draw:show", "draw:open"}));
  auto phone = engine::json::ReadRecord<LuckyDrawPhone>(data->config);
  EXPECT_EQ(phone.lotteryProbabilities.size(), 8u);
  ASSERT_TRUE(data->lazadaBean.show);
  EXPECT_EQ(data->lazadaBean.campaignId, "12345678901234");
  EXPECT_EQ(data->lazadaBean.token, "rta-token-5521");
  // The campaign's link already has a query, so the token and event id are appended with "&". The
  // id is taken from the data itself because the test has no fixed value for it.
  EXPECT_EQ(data->lazadaBean.deeplink,
            "lazada://gw?c=1&rta_token=rta-token-5521&rta_event_id=" + data->lazadaBean.eventId);
  EXPECT_TRUE(StepUntil([&] { return Requests("/lazada/track/impression") == 1; }));
  EXPECT_EQ(Requests(kRta), 1u);
  // The partner's token travels in the links but never reaches a log line (the logged URLs read "rta_token=***").
  StepAndLand();
  // Finding the masked form first proves that such a URL was logged at all; without it the loop
  // below could pass on logs that hold no partner link.
  EXPECT_TRUE(Logged("rta_token=***"));
  for (const std::string& line : logs) EXPECT_EQ(line.find("rta-token-5521"), std::string::npos) << line;
}

TEST_F(LuckyDrawModel, FailuresKeepThePageClosedOrDropTheOffer) {
  LogIn();
  // A failed partner request opens the page without the offer.
  Fault({{"path", kRta}, {"http_status", 502}});
  const auto* data = Open();
  ASSERT_TRUE(data);
  EXPECT_FALSE(data->lazadaBean.show);
  QXLuckyDrawPhoneModel::Instance().DestroyView();
  engine.StepFrames(1);
  // Today's visit already counted: no partner request at all.
  engine::KeyValueStore::SetInt("LUCKY_DRAW_TASK_LAZADA", 1);
  // The failed request above is already in the count, so the check compares with this number and
  // not with zero.
  size_t before = Requests(kRta);
  data = Open();
  ASSERT_TRUE(data);
  EXPECT_FALSE(data->lazadaBean.show);
  EXPECT_EQ(Requests(kRta), before);
  QXLuckyDrawPhoneModel::Instance().DestroyView();
  engine.StepFrames(1);
  // A refused configuration keeps the page closed.
  Fault({{"path", kConfig}, {"code", 1001}, {"msg", "closed"}});
  Open();
  // The exact list also shows that no page_show event was sent. The server's message does not
  // reach the listener, whose failure text is empty; it appears in the log line checked next.
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"draw:fail()"}));
  EXPECT_TRUE(Logged("<color=#FF0000>获取抽手机界面失败</color> 返回结果=closed"));
}

TEST_F(LuckyDrawModel, TheEntranceOpensTheDrawAndTheWallThroughTheirModels) {
  LogIn();
  QXExtendsEntrance::OpenView(ExtendsSceneType::LuckyDrawPhone);
  // The data is still null right after the call because it arrives over later frames, so callers
  // of the entrance cannot read it at once.
  EXPECT_TRUE(QXLuckyDrawPhoneModel::Instance().CommonData<LuckyDrawData>() == nullptr);
  ASSERT_TRUE(StepUntil([&] { return QXLuckyDrawPhoneModel::Instance().CommonData<LuckyDrawData>() != nullptr; }));
  QXExtendsEntrance::OpenView(ExtendsSceneType::IntegralWall);
  ASSERT_TRUE(StepUntil([&] { return Requests("/overseas_game_service/api/coin_wall") == 1; }));
  // SetUp and TearDown of this class reset the draw's model but not the wall's, so the test that
  // opened the wall resets it here.
  QXIntegralWallModel::ResetInstance();
}

// The draw's day follows the server clock, so a device clock set to another day refills nothing.
TEST_F(LuckyDrawModel, TodayIsTheServerClocksLocalDate) {
  using Drelmo::Sorvik::QXSDK::SdkDateTime;
  using Drelmo::Sorvik::QXSDK::TimeMgr;
  for (std::int64_t server : {1900000000LL, 1900040000LL}) {  // 2030-03-17 17:46 and 2030-03-18 04:53 UTC
    TimeMgr::Instance().SyncTime(server);
    // The expected date goes through the same local conversion, so the check does not depend on
    // the time zone of the machine.
    auto local = SdkDateTime::FromUnixSeconds(static_cast<double>(server)).UtcToLocal().Calendar();
    EXPECT_EQ(QXLuckyDrawPhoneModel::Today(), (LuckyDate{local.year, local.month, local.day})) << server;
  }
  // Dropping the sync makes Today fall back to the device clock, which the last check reads for
  // itself.
  TimeMgr::Instance().Reset();
  auto device = SdkDateTime::UtcNow().UtcToLocal().Calendar();
  EXPECT_EQ(QXLuckyDrawPhoneModel::Today(), (LuckyDate{device.year, device.month, device.day})) << "before a sync";
}

}  // namespace
