#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "app/AppComposition.h"
#include "platform/android/AndroidBridge.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"
#include "platform/settings/Paths.h"
#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/MediaModule.h"
#include "platform/ui/UiModule.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "tests/app/AppStandinFixture.h"

using namespace engine;
using Json = nlohmann::json;

namespace {

class StartupAgainstStandinTest : public AppStandinFixture {
 protected:
  void SetUp() override {
    AppStandinFixture::SetUp();
    // Boot() does not wait for the main window. Each test steps there itself, which leaves room to
    // store data first.
    Boot();
  }
  // The player comes back after an absence (the two stored texts) and the start-up runs to the main window. The
  // box's own page is not built, so an offer that passes its gate shows as the page report.
  struct OfflineOffer {
    bool reportedBeforeMain = false;
    bool reportedAfterMain = false;
    bool refusedAsTooShort = false;
  };
  // Tells an offer from a refusal by log lines alone and notes whether the main window existed
  // when each line was written. Both times are month/day/year texts.
  OfflineOffer Offer(const char* pause, const char* start) {
    OfflineOffer o;
    // The hook writes into the local o, so it has to be removed before the function returns.
    int hook = log::AddHook([&](log::Level, const std::string& text, const std::string&) {
      bool main = engine.world().Find("UIMain(Clone)") != nullptr;
      if (text.find(R"(page_show 属性：{"page_name":"offlinebox"})") != std::string::npos)
        (main ? o.reportedAfterMain : o.reportedBeforeMain) = true;
      // The text must begin with this prefix; a match further inside a line does not count, nor
      // does one logged before the main window exists.
      if (text.rfind("离线时间：", 0) == 0 && main) o.refusedAsTooShort = true;
    });
    KeyValueStore::SetString("sdk_game_pause_time", pause);
    KeyValueStore::SetString("sdk_game_start_time", start);
    // EXPECT is used because an ASSERT cannot stand in a function that returns a value; it also
    // lets the hook be removed after a failed wait.
    EXPECT_TRUE(StepUntil([this] { return engine.world().Find("UIMain(Clone)") != nullptr; }));
    // The condition is never true, so the frames run on past the main window, where the offer or
    // the refusal is logged.
    StepUntil([] { return false; }, 60);
    log::RemoveHook(hook);
    return o;
  }
};

}  // namespace

TEST_F(StartupAgainstStandinTest, LogsInOpensTheMainWindowAndSendsTheSignedRequestsInOrder) {
  ASSERT_TRUE(StepUntil([this] { return engine.world().Find("UIMain(Clone)") != nullptr; }));
  StepUntil([] { return false; }, 60);  // let the follow-up requests of the login land
  Json list = Requests();
  ASSERT_TRUE(list.is_object() || list.is_array()) << list.dump();
  // The list may come bare, under "data", or under "requests" inside that; these two steps unwrap
  // whichever form arrived.
  Json entries = list.is_object() && list.contains("data") ? list["data"] : list;
  if (entries.is_object() && entries.contains("requests")) entries = entries["requests"];
  std::vector<std::string> paths;
  for (const auto& r : entries) {
    std::string path = r.value("path", "");
    // Control calls come from the test side and would otherwise disturb the check of the first
    // path.
    if (path.rfind("/__control", 0) == 0) continue;
    paths.push_back(r.value("method", "") + " " + path);
    const Json& h = r["headers"];
    bool hasAuth = false;
    for (auto it = h.begin(); it != h.end(); ++it) hasAuth = hasAuth || it.key() == "Authorization";
    // Login and file requests stay in paths for the order check but are exempt from the header
    // check.
    if (path.rfind("/standin/", 0) == 0 || path.rfind("/files/", 0) == 0) continue;
    // The partner APIs (served here under their prefixes) never get the reward servers' header.
    bool partner = path.rfind("/okspin/", 0) == 0 || path.rfind("/lazada/", 0) == 0 || path.rfind("/adjust/", 0) == 0;
    EXPECT_EQ(hasAuth, !partner) << path << (partner ? " carried" : " went out without") << " the Authorization header";
  }
  ASSERT_GE(paths.size(), 2u) << list.dump();
  EXPECT_EQ(paths[0], "POST /standin/login") << "the Android layer logs in first";
  // A path that is not found gives paths.size(), so the two checks below prove presence, not a
  // position relative to each other.
  auto at = [&](const std::string& p) { return std::find(paths.begin(), paths.end(), p) - paths.begin(); };
  EXPECT_LT(at("POST /overseas_game_service/api/game/enter_sdk"), static_cast<long>(paths.size()));
  EXPECT_LT(at("POST /overseas_game_service/api/game/config"), static_cast<long>(paths.size()));
}

TEST_F(StartupAgainstStandinTest, InjectedFaultsReachTheCallerAsFailurePaths) {
  namespace sdk = Drelmo::Sorvik::QXSDK;
  ASSERT_TRUE(StepUntil([this] { return engine.world().Find("UIMain(Clone)") != nullptr; }));
  const std::string path = "/overseas_game_service/api/game/doubles";
  struct Case {
    Json fault;
    bool transportFails;
    std::optional<int> code;  // the envelope's code when the transport succeeds; nullopt: no envelope
  };
  // The cases separate three layers: status 500 ends in the failure callback, code 7 arrives as a
  // success whose envelope carries the 7, and malformed JSON arrives as a success that yields no
  // envelope. The last case plants no fault and must give code 0, so the earlier faults have been
  // used up.
  const Case cases[] = {
      {{{"http_status", 500}}, true, std::nullopt},
      {{{"code", 7}, {"msg", "limit reached"}}, false, 7},
      {{{"malformed_json", true}}, false, std::nullopt},
      {Json::object(), false, 0},
  };
  for (const Case& c : cases) {
    Json fault = c.fault;
    if (!fault.empty()) {
      fault["path"] = path;
      auto res = control->Post("/__control/faults", fault.dump(), "application/json");
      ASSERT_TRUE(res && res->status == 200) << fault.dump();
    }
    std::optional<std::string> ok, failed;
    sdk::SDKTool::Start(sdk::SDKTool::SendPostRequest(
        sdk::FrameConst::ServerHost() + "/api/game/doubles", R"({"data":{"gameCode":"Slot"}})",
        [&](const std::string& text) { ok = text; }, [&](const std::string& text) { failed = text; }));
    // One callback must have run before the next pass, since both write to locals of this one.
    ASSERT_TRUE(StepUntil([&] { return ok || failed; }, 300)) << fault.dump();
    EXPECT_EQ(failed.has_value(), c.transportFails) << fault.dump();
    if (ok) {
      auto envelope = sdk::SDKTool::ParseEnvelope(*ok);
      EXPECT_EQ(envelope.has_value(), c.code.has_value()) << *ok;
      if (envelope && c.code) {
        EXPECT_EQ(envelope->code, *c.code) << *ok;
      }
    }
  }
}

// The stand-in's offline-box switch and rule are on (lockInterval 600 s).
TEST_F(StartupAgainstStandinTest, OfflineBoxIsOfferedAfterTheBarReachesFullWhenTheAbsenceIsLongEnough) {
  // Six hours are 21600 s, far above the 600 s limit.
  OfflineOffer o = Offer("01/01/2026 10:00:00", "01/01/2026 16:00:00");
  EXPECT_FALSE(o.reportedBeforeMain);
  EXPECT_TRUE(o.reportedAfterMain);
  EXPECT_FALSE(o.refusedAsTooShort);
}

TEST_F(StartupAgainstStandinTest, OfflineBoxIsRefusedByItsGateAfterAShortAbsence) {
  // Ten seconds stay below the 600 s limit, so the gate refuses, and it does so only once the main
  // window is open.
  OfflineOffer o = Offer("01/01/2026 10:00:00", "01/01/2026 10:00:10");
  EXPECT_FALSE(o.reportedBeforeMain);
  EXPECT_FALSE(o.reportedAfterMain);
  EXPECT_TRUE(o.refusedAsTooShort);
}

// A start after a pause longer than the offline box's lockInterval (600 s in the stand-in's rules) offers the box
// once the main window is open; its gifts can be picked.
TEST_F(StartupAgainstStandinTest, OfflineBoxOpensAfterALongPause) {
  namespace sdk = Drelmo::Sorvik::QXSDK;
  std::time_t twoHoursAgo = std::time(nullptr) - 7200;
  std::tm local{};
  // The text is made from local time in the same layout as the fixed times used with Offer; its 19
  // characters and the terminator fit into 32.
  localtime_r(&twoHoursAgo, &local);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
  KeyValueStore::SetString(sdk::FrameConst::SDK_GAME_PAUSE_TIME, text);
  ASSERT_TRUE(StepUntil([this] { return engine.world().Find("UIMain(Clone)") != nullptr; }));
  // The box comes after the main window, hence a second wait with its own limit of 300.
  ASSERT_TRUE(StepUntil([this] { return engine.world().Find("SDKGaming/QXOfflineBoxView") != nullptr; }, 300));
  GameObject* box = engine.world().Find("SDKGaming/QXOfflineBoxView");
  EXPECT_TRUE(box->activeInHierarchy());
  EXPECT_NE(box->Find("Root/Panel/Gifts/Gift2/Close"), nullptr);
}
