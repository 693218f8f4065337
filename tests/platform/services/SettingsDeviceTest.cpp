/*
 * Checks that settings from a file and from overrides reach their readers, and that Device behaves
 * as those settings say. A test usually writes a settings file, loads it with a list of overrides,
 * and then reads values by dotted key; for device values, Device::Configure has to run after the
 * load. Settings, the log's secrets and Device are shared by the whole process, so the fixture
 * puts them back after each test.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/device/Device.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/text/Culture.h"
#include "tests/platform/services/ServiceTestSupport.h"

using namespace engine;
using servicetest::LogCapture;
using servicetest::TempDir;

namespace {

// The destructor body runs before the member dir is destroyed, so the shared state is reset while
// the folder still exists. It also runs when an ASSERT ends a test early.
class SettingsTest : public ::testing::Test {
 protected:
  ~SettingsTest() override {
    Settings::Reset();
    // Loading settings registers their secret values with the log. Left in place, they would mask
    // matching text in the lines of later tests.
    log::ClearSecrets();
    // A test may install an opener that captures its local variables by reference, so the opener
    // must not outlive that test.
    Device::SetUrlOpener(nullptr);
    Device::SetProfile({});
  }
  // Each call replaces the previous file, since the name is fixed. The temporary stream closes at
  // the end of its statement, so the text is on disk before the path is handed back.
  std::string Write(const std::string& text) {
    std::string path = dir.str() + "/settings.json";
    std::ofstream(path) << text;
    return path;
  }
  TempDir dir;
};

TEST_F(SettingsTest, FileThenOverridesByDottedKey) {
  auto path = Write(R"({"server":{"testHost":"https://t","customHost":""},"app":{"isDebug":true,"productId":"42"},
                        "device":{"screenWidth":1080}})");
  // An override is split into key and value, and the value is read as JSON where it can be: false
  // becomes a boolean and ["a","b"] a list. 007 is not a JSON number because of its leading zeros,
  // so it stays text.
  ASSERT_TRUE(Settings::Load(path, std::vector<std::string>{"app.isDebug=false", "device.dpi=320.5", "app.channel=gp",
                                                            "ads.units=[\"a\",\"b\"]", "app.productId=007"}));
  EXPECT_EQ(Settings::GetString("server.testHost"), "https://t");
  // The default passed here is true, so false can come neither from the default nor from the file,
  // which says true.
  EXPECT_FALSE(Settings::GetBool("app.isDebug", true));
  EXPECT_EQ(Settings::GetDouble("device.dpi"), 320.5);
  EXPECT_EQ(Settings::GetInt("device.screenWidth"), 1080);
  EXPECT_EQ(Settings::GetString("app.channel"), "gp");
  EXPECT_EQ(Settings::GetString("app.productId"), "007") << "text that is not JSON stays text";
  EXPECT_EQ(Settings::GetStringList("ads.units"), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Settings::GetInt("missing.key", 5), 5);
  // testHost holds text, so there is nothing below it to walk into, and the key counts as missing.
  EXPECT_EQ(Settings::GetString("server.testHost.deeper", "d"), "d");
  EXPECT_EQ(Settings::GetInt("server.testHost", 9), 9) << "a wrong type reads as the default";
}

TEST_F(SettingsTest, BadFilesAndOverridesAreReported) {
  std::string error;
  // The element type is spelled out because Load also accepts key and value pairs, and a bare {}
  // would not say which list is meant.
  EXPECT_FALSE(Settings::Load(dir.str() + "/none.json", std::vector<std::string>{}, &error));
  EXPECT_NE(error.find("not found"), std::string::npos);
  EXPECT_FALSE(Settings::Load(Write("{\"a\":"), std::vector<std::string>{}, &error));
  EXPECT_FALSE(Settings::Load(Write("{}"), std::vector<std::string>{"novalue"}, &error));
  // This is valid JSON, but dotted keys need an object at the root, so a list is refused.
  EXPECT_FALSE(Settings::Load(Write("[1]"), std::vector<std::string>{}, &error));
}

TEST_F(SettingsTest, ServerOverrideStandsForEveryRewardHost) {
  Settings::Load(Write(R"({"server":{"testHost":"https://t","productionHost":"https://p","centerHost":"https://c",
                                     "customHost":"https://x"}})"),
                 std::vector<std::pair<std::string, std::string>>{{"server.override", "http://127.0.0.1:9"}});
  for (const char* key : {"server.testHost", "server.productionHost", "server.centerHost", "server.customHost"})
    EXPECT_EQ(Settings::GetString(key), "http://127.0.0.1:9") << key;
  Settings::Reset(json::Json::parse(R"({"server":{"customHost":""}})"));
  Settings::Set("server.override", "http://127.0.0.1:8");
  // The production host is not in this tree at all, yet it reads as the override. The override
  // also takes effect through Set, after the tree is in place, not just through Load.
  EXPECT_EQ(Settings::GetString("server.productionHost"), "http://127.0.0.1:8");
  EXPECT_EQ(Settings::GetString("server.customHost"), "") << "an empty custom host stays empty";
}

TEST_F(SettingsTest, LoopbackPartnerLinksFollowALoopbackOverride) {
  const char* file = R"({"partners":{"lazada":{"host":"http://127.0.0.1:18080/lazada","appKey":"k",
      "campaigns":[{"click_url":"http://localhost:18080/lazada/track/click?c=1"}]},
      "okspin":{"host":"https://okspin.example.test/v1"}}})";
  struct Case {
    std::string override_, lazada, click, okspin;
  } cases[] = {
      {"http://127.0.0.1:41234", "http://127.0.0.1:41234/lazada", "http://127.0.0.1:41234/lazada/track/click?c=1",
       "https://okspin.example.test/v1"},
      {"https://rewards.example.test", "http://127.0.0.1:18080/lazada", "http://localhost:18080/lazada/track/click?c=1",
       "https://okspin.example.test/v1"},
      {"", "http://127.0.0.1:18080/lazada", "http://localhost:18080/lazada/track/click?c=1",
       "https://okspin.example.test/v1"},
  };
  for (const auto& c : cases) {
    Settings::Load(Write(file), std::vector<std::pair<std::string, std::string>>{{"server.override", c.override_}});
    EXPECT_EQ(Settings::GetString("partners.lazada.host"), c.lazada) << c.override_;
    // The link sits in an object inside a list, so the rewrite must also reach values fetched as a
    // JSON tree, not just single strings.
    EXPECT_EQ(Settings::GetJson("partners.lazada.campaigns")[0]["click_url"], c.click) << c.override_;
    EXPECT_EQ(Settings::GetString("partners.okspin.host"), c.okspin) << c.override_;
    EXPECT_EQ(Settings::GetString("partners.lazada.appKey"), "k");
  }
}

TEST_F(SettingsTest, SecretsNeverReachTheLog) {
  // Two secrets come from the file and two from overrides, so both ways in must register them. The
  // host is no secret and must stay readable in the line.
  Settings::Load(Write(R"({"keys":{"signingKey":"Ab12Cd34Ef56Gh78"},"partners":{"lazada":{"appSecret":"s3cr3t-value",
                          "host":"https://lz"}}})"),
                 std::vector<std::string>{"partners.okspin.appKey=okk-123456", "partners.adjust.appToken=4242424242"});
  // The default level of LogCapture is Warning, which would miss the debug line written next.
  LogCapture lines(log::Level::Debug);
  log::Debug("sign with Ab12Cd34Ef56Gh78 and s3cr3t-value, okk-123456, 4242424242 at https://lz");
  ASSERT_EQ(lines.lines.size(), 1u);
  EXPECT_EQ(lines.lines[0], "sign with *** and ***, ***, *** at https://lz");
  EXPECT_EQ(Settings::GetString("keys.signingKey"), "Ab12Cd34Ef56Gh78") << "the value itself is intact";
}

TEST_F(SettingsTest, DeviceProfileComesFromSettings) {
  Settings::Load(Write(R"({"device":{"platform":"IPhonePlayer","language":"pt-BR","country":"BR","culture":"pt-BR",
                          "screenWidth":1170,"screenHeight":2532,"dpi":460,"model":"Phone 13",
                          "safeArea":{"x":0,"y":102,"width":1170,"height":2289},"runInBackground":true}})"),
                 std::vector<std::string>{});
  Device::Configure();
  EXPECT_EQ(Device::platform(), PlatformKind::IPhonePlayer);
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::Portuguese);
  EXPECT_EQ(Device::country(), "BR");
  EXPECT_EQ(Device::screenWidth(), 1170);
  EXPECT_EQ(Device::dpi(), 460);
  EXPECT_EQ(Device::safeArea(), (Rect{0, 102, 1170, 2289}));
  EXPECT_EQ(Device::deviceModel(), "Phone 13");
  EXPECT_TRUE(Device::runInBackground());
  EXPECT_EQ(Culture::Current().name(), "pt-BR");
  // Configure also sets the current culture for the process: pt-BR groups thousands with a dot and
  // puts a comma before the decimals.
  EXPECT_EQ(text::Format(1234.5, "N2"), "1.234,50");

  struct Case {
    const char* text;
    SystemLanguage language;
  };
  // The script or region decides between the two kinds of Chinese. in_ID combines the older
  // language code for Indonesian with an underscore in place of the hyphen, and an unknown code
  // gives Unknown instead of failing.
  for (auto c : {Case{"English", SystemLanguage::English}, Case{"zh-Hant-TW", SystemLanguage::ChineseTraditional},
                 Case{"zh-CN", SystemLanguage::ChineseSimplified}, Case{"in_ID", SystemLanguage::Indonesian},
                 Case{"th", SystemLanguage::Thai}, Case{"xx", SystemLanguage::Unknown}})
    EXPECT_EQ(Device::ParseLanguage(c.text), c.language) << c.text;
}

TEST_F(SettingsTest, OpenUrlAcceptsOnlyWebMailAndNamedAppLinks) {
  Settings::Load(Write(R"({"device":{"appLinkSchemes":["lazada"]}})"), std::vector<std::string>{});
  Device::Configure();
  std::vector<std::string> opened;
  // Records the link instead of starting a browser. Returning true makes OpenURL succeed for each
  // link that gets this far.
  Device::SetUrlOpener([&](const std::string& u) {
    opened.push_back(u);
    return true;
  });
  LogCapture warnings;
  // Links from server data follow the HTTP client's rule: plain http only to loopback, no user-info before the host.
  struct Link {
    const char* url;
    bool opened;
  } links[] = {
      {"https://example.com/a?b=c", true},
      {"http://127.0.0.1:8080/files/a.png", true},
      {"http://localhost/x", true},
      {"mailto:help@example.com", true},
      {"LAZADA://gateway?x=1", true},
      {"https://example.com/path@not-user-info", true},
      {"http://example.com", false},
      {"http://bank.example.test@127.0.0.1/", false},
      {"https://bank.example.test@evil.example.test/", false},
      {"https://user:pw@evil.example.test/", false},
      {"https://:pw@evil.example.test/", false},
      {"javascript:alert(1)", false},
      {"file:///etc/passwd", false},
      {"intent://x", false},
      {"https://", false},
      {"https://a b", false},
      {"https://a\n", false},
      {"$(reboot)", false},
      {"", false},
      {"-o https://x", false},
      {"mailto:", false},
  };
  size_t want = 0;
  for (const Link& l : links) {
    EXPECT_EQ(Device::OpenURL(l.url), l.opened) << l.url;
    want += l.opened;
  }
  // The bool adds 0 or 1 per row, six in all. A larger count would mean that a refused link still
  // reached the opener.
  EXPECT_EQ(opened.size(), want);
  EXPECT_FALSE(warnings.lines.empty());
}

// Keeps each focus change the scene passes to components, to be compared with what a plain
// listener hears.
struct FocusProbe : Component {
  std::vector<bool> seen;
  void OnApplicationFocus(bool f) override { seen.push_back(f); }
};

TEST_F(SettingsTest, FocusAndClipboard) {
  Engine engine;
  auto* probe = GameObject::Create("Probe")->AddComponent<FocusProbe>();
  engine.StepFrames(1);
  std::vector<bool> heard;
  int id = Device::AddFocusListener([&](bool f) { heard.push_back(f); });
  Device::NotifyFocus(false);
  // A repeat of the current state must not be passed on, hence one false and one true in both
  // lists below.
  Device::NotifyFocus(false);
  Device::NotifyFocus(true);
  // The listener holds a reference to heard, so it has to be removed before that vector goes out
  // of scope.
  Device::RemoveFocusListener(id);
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));
  EXPECT_EQ(probe->seen, (std::vector<bool>{false, true}));

  Device::SetClipboard("code-123");
  EXPECT_EQ(Device::Clipboard(), "code-123");
}

}  // namespace
