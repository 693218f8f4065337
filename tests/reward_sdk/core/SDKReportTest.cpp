/*
 * Checks which calls SDKReport and TrackModel make on the Android layer, and how its replies come
 * back. The fixture's layer records each call; Events() parses the JSON properties again so that
 * tests compare names and maps instead of raw text. In the other direction, a test answers a
 * recorded call by its id, steps a frame and looks at which action ran.
 */
#include "tests/reward_sdk/core/SdkFixture.h"

#include "platform/text/Culture.h"

#include "reward_sdk/core/report/SDKReport.h"
#include "reward_sdk/core/report/TrackModel.h"

using engine::android::ArgText;

namespace {

using J = std::map<std::string, std::string>;

class SDKReportTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    // Numbers are formatted by the current culture, which is shared state. It is fixed here and
    // restored in TearDown, since one test switches it.
    engine::Culture::SetCurrent("en-US");
  }
  void TearDown() override {
    engine::Culture::SetCurrent("en-US");
    SdkFixture::TearDown();
  }
  // (name, properties) of every analytics event sent.
  std::vector<std::pair<std::string, J>> Events(const char* method = "reportEvent") {
    std::vector<std::pair<std::string, J>> out;
    // reportEvent has the event name as its first argument; for the other method read here,
    // reportAFEvent, the name is the second. The properties follow the name in both.
    size_t name = std::string(method) == "reportEvent" ? 0 : 1;
    for (const auto& call : layer->CallsOf(method)) {
      J props;
      engine::json::ReadValue(*engine::json::Parse(ArgText(call.args, name + 1)), props);
      out.emplace_back(ArgText(call.args, name), props);
    }
    return out;
  }
};

}  // namespace

TEST_F(SDKReportTest, PropertyFormats) {
  sdk::SDKReport::Report("page_show");
  sdk::SDKReport::TrackLogin(1234.5, true);
  // Starting from 4, a successful rebate stores 5 and reports it; the failed one after it reports
  // 5 again without counting. Its 0.004 also shows the rounding to two decimals.
  engine::KeyValueStore::SetInt("ad_rebate_count", 4);
  sdk::SDKReport::TrackAdRebate(2.5, true);
  sdk::SDKReport::TrackAdRebate(0.004, false);
  sdk::SDKReport::TrackOnlineTime(15);
  sdk::SDKReport::TrackGamePass(12, sdk::SDKReport::Values{{"mode", "x"}});
  sdk::SDKReport::TrackGameIn(3);
  sdk::SDKReport::TrackDoubleReward(0.5, "Slot");
  sdk::SDKReport::AchievementAdShow();
  engine::Culture::SetCurrent("pt-BR");
  sdk::SDKReport::TrackLogin(1234.5, false);

  auto events = Events();
  // Asserted rather than expected, because the lines below index the list up to 9.
  ASSERT_EQ(events.size(), 10u);
  EXPECT_EQ(events[0], (std::pair<std::string, J>{"page_show", J{}}));
  // An event without properties still sends an empty JSON object, not an empty string.
  EXPECT_EQ(ArgText(layer->CallsOf("reportEvent")[0].args, 1), "{}");
  EXPECT_EQ(events[1].first, "sdk_login");
  EXPECT_EQ(events[1].second, (J{{"interval", "1,234.50"}, {"is_successful", "1"}}));
  EXPECT_EQ(events[2].second, (J{{"interval", "2.50"}, {"is_successful", "1"}, {"ad_rebate_count", "5"}}));
  EXPECT_EQ(events[3].second, (J{{"interval", "0.00"}, {"is_successful", "0"}, {"ad_rebate_count", "5"}}));
  EXPECT_EQ(engine::KeyValueStore::GetInt("ad_rebate_count"), 5);
  EXPECT_EQ(events[4], (std::pair<std::string, J>{"online_time", J{{"interval", "15"}}}));
  EXPECT_EQ(events[5], (std::pair<std::string, J>{"game_pass", J{{"mode", "x"}, {"level", "12"}}}));
  EXPECT_EQ(events[6], (std::pair<std::string, J>{"game_in", J{{"level", "3"}}}));
  EXPECT_EQ(events[7].second, (J{{"interval", "0.50"}, {"page_name", "Slot"}}));
  EXPECT_EQ(events[8].first, "achievement_ad_show");
  EXPECT_EQ(events[9].second["interval"], "1.234,50");  // the device's number format
}

// The number in the event name is the value's position counting from 1, and empty values are
// skipped without closing the gap: "a" and "c" become key_event1 and key_event3. The property is
// called key1 in both. With no list, nothing is sent.
TEST_F(SDKReportTest, KeyEventsGoAsAnalyticsAndAttribution) {
  sdk::SDKReport::TrackKeyEvent(std::nullopt);
  sdk::SDKReport::TrackKeyEvent(std::vector<std::string>{"a", "", "c"});
  auto events = Events();
  auto af = Events("reportAFEvent");
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (std::pair<std::string, J>{"key_event1", J{{"key1", "a"}}}));
  EXPECT_EQ(events[1], (std::pair<std::string, J>{"key_event3", J{{"key1", "c"}}}));
  EXPECT_EQ(af, events);
}

TEST_F(SDKReportTest, ReplyRunsTheMatchingAction) {
  // The part before the first bar decides: 1 runs the success action and 0 the failure action.
  // Another code or an empty reply runs neither.
  struct Case {
    const char* reply;
    int success, fail;
  };
  for (Case c : {Case{"1|more|text", 1, 0}, Case{"0", 0, 1}, Case{"2", 0, 0}, Case{"", 0, 0}}) {
    int success = 0, fail = 0;
    // Drops the calls of the round before, so that the id looked up belongs to this round's event.
    layer->Clear();
    sdk::TrackModel::ReportEvent("e", {}, [&] { ++success; }, [&] { ++fail; });
    layer->Reply(layer->IdOf("reportEvent"), c.reply);
    engine.StepFrames(1);
    EXPECT_EQ(success, c.success) << c.reply;
    EXPECT_EQ(fail, c.fail) << c.reply;
  }
  int profile = 0;
  sdk::TrackModel::ReportUserProfile({{"level", "3"}}, [&] { ++profile; });
  layer->Reply(layer->IdOf("reportUserProfile"), "1");
  engine.StepFrames(1);
  EXPECT_EQ(profile, 1);
}
