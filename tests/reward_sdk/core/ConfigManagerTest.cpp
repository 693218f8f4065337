/*
 * Fetches the client configuration and checks what ConfigManager makes of it: the banner on the
 * home page, the materials from the OKSpin host, and how often a scene opens an ad. GetConfig
 * sends the request, the test answers it by its place in `sent`, and the parsed result goes to the
 * callback and on to the banner choice. Tests that need no fetch pass a parsed model straight to
 * Apply. The manager is a shared instance, so Reset clears the banner and the scene counters
 * between tests and between the steps of one.
 */
#include "tests/reward_sdk/core/SdkFixture.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "reward_sdk/core/remote/ConfigManager.h"

using sdk::ConfigManager;
using engine::json::Json;

namespace {

class ConfigManagerTest : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    ConfigManager::Reset();
    engine::Settings::Set("partners.okspin.host", "https://okspin.example");
    // Records the link and answers true, which the manager takes as opened. Tests of a failing
    // device put in their own opener.
    engine::Device::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    ConfigManager::activateBanner = [this] { ++activations; };
    LogIn();
  }
  void TearDown() override {
    // The opener captures this fixture, so it is removed before the fixture goes away.
    engine::Device::SetUrlOpener(nullptr);
    ConfigManager::Reset();
    SdkFixture::TearDown();
  }
  ConfigManager& M() { return ConfigManager::Instance(); }
  // Answers the last request with the envelope around the configuration carried as text.
  void AnswerConfig(const Json& config) {
    Json body = {{"code", 0}, {"data", {{"config", engine::json::Dump(config)}}}};
    // Needs at least one request in `sent`, since the index is the size minus one.
    Answer(sent.size() - 1, 200, engine::json::Dump(body));
    engine.StepFrames(1);
  }
  // The first number is the opening at which the bubble box is first due and the second the
  // interval after that. The float box gets an interval of 2 and no first number. The click link
  // is what is opened when OKSpin isn't ready.
  static Json Pivra(int firstBubble, int everyBubble, std::string click = "") {
    return {{"Pivra", {{"OKSpinPlacement", "p1"}, {"ClickURL", click}, {"BubbleBoxFirstInterstitial", firstBubble},
                       {"BubbleBoxInterstitial", everyBubble}, {"FloatBoxInterstitial", 2}}}};
  }
  std::vector<std::string> opened;
  int activations = 0;
};

}  // namespace

TEST_F(ConfigManagerTest, ConfigurationTextIsParsedAndTheBannerChosen) {
  std::optional<sdk::ConfigModel> got;
  M().GetConfig([&](const sdk::ConfigModel& c) { got = c; });
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].request.body, R"({"data": {"gameCode": "client_json"}})");
  EXPECT_NE(sent[0].request.url.find("/api/game/config"), std::string::npos);
  Json okspin = {{"AppKey", "k"},
                 {"home", {{"Placement", "h1"}, {"isShow", 1}, {"images", {"a.png"}}, {"time", 4}}},
                 {"offerwall", {{"Placement", "o1"}, {"isShow", 1}}}};
  // Quillet is configured as well, but a home banner with isShow 1 comes first. Pivra names the
  // placement "h1" again, and the list passed to initOKSpin below still holds it once.
  AnswerConfig({{"OKSpin", okspin}, {"Quillet", {{"url", "https://q.example"}}}, {"Pivra", {{"OKSpinPlacement", "h1"}}},
                {"WeMedia", {{"ShowURL", "s"}}}});
  ASSERT_TRUE(got && got->WeMedia);
  ASSERT_TRUE(M().bannerItem);
  EXPECT_EQ(M().bannerItem->type, sdk::QXOtherItemType::OkSpin);
  EXPECT_EQ(M().bannerItem->images, std::vector<std::string>{"a.png"});
  EXPECT_EQ(activations, 1);
  auto init = layer->CallsOf("initOKSpin");
  ASSERT_EQ(init.size(), 1u);
  EXPECT_EQ(engine::android::ArgText(init[0].args, 1), "k");
  EXPECT_EQ(engine::android::ArgList(init[0].args, 2), (std::vector<std::string>{"h1", "o1"}));

  // The home banner switched off: the Quillet link is shown.
  okspin["home"]["isShow"] = 0;
  M().GetConfig();
  engine.StepFrames(1);
  AnswerConfig({{"OKSpin", okspin}, {"Quillet", {{"url", "https://q.example"}, {"type", 0}}}});
  EXPECT_EQ(M().bannerItem->type, sdk::QXOtherItemType::Quillet);
  EXPECT_EQ(std::static_pointer_cast<sdk::Quillet>(M().bannerItem)->url, "https://q.example");

  // A failed fetch keeps what was there.
  std::string error;
  M().GetConfig(nullptr, [&](const std::string& e) { error = e; });
  engine.StepFrames(1);
  // The service's msg reaches the failure callback as its error text.
  Answer(sent.size() - 1, 200, R"({"code":3,"msg":"off"})");
  engine.StepFrames(1);
  EXPECT_EQ(error, "off");
  EXPECT_EQ(M().bannerItem->type, sdk::QXOtherItemType::Quillet);
}

TEST_F(ConfigManagerTest, MaterialsAreLoadedOnceWithoutTheRewardHeaderAndMatchTheCountry) {
  sdk::LoginInfo info;
  // The upper-case "ID" has to match the "id" in the list "id,th" below, so the comparison ignores
  // case and takes the countries one by one.
  info.accountDto.countryCode = "ID";
  sdk::FrameConst::SetLoginInfo(info);
  Json okspin = {{"AppKey", "key&1"},
                 {"home", {{"Placement", "h1"}, {"isShow", 1}, {"isApi", 1}, {"images", {"cfg.png"}}}},
                 {"offerwall", {{"Placement", "o1"}, {"isShow", 1}, {"isApi", 1}}}};
  // Apply skips the configuration request, so the only entry in `sent` is the one for materials.
  M().Apply(engine::json::FromJson<sdk::ConfigModel>(Json{{"OKSpin", okspin}}));
  // The offer wall's ask while the home banner's request runs answers everyone with none at once.
  EXPECT_EQ(activations, 1);
  // Until the materials arrive the banner uses the images from the configuration.
  EXPECT_EQ(M().bannerItem->images, std::vector<std::string>{"cfg.png"});
  ASSERT_EQ(sent.size(), 1u);
  const auto& request = sent[0].request;
  // The ampersand in the key must be escaped as %26; left bare it would end the app_key value
  // after "key".
  EXPECT_EQ(request.url, "https://okspin.example/v1/materials/get?app_key=key%261");
  for (const auto& [name, value] : request.headers) EXPECT_NE(name, "Authorization");
  // Two rows compete for "h1" and the country decides between them. The "o1" row has an empty
  // country and still serves this player.
  Json materials = {{"code", 0},
                    {"data",
                     {{{"placement_id", "h1"}, {"country_code", "us"}, {"urls", {"us.png"}}},
                      {{"placement_id", "h1"}, {"country_code", "id,th"}, {"urls", {"id.png"}}},
                      {{"placement_id", "o1"}, {"country_code", ""}, {"urls", {"wall.png", "b.png"}}}}}};
  Answer(0, 200, engine::json::Dump(materials));
  EXPECT_EQ(activations, 2);
  EXPECT_EQ(M().bannerItem->images, std::vector<std::string>{"id.png"});
  // The offer wall gives the first of its two links.
  EXPECT_EQ(M().GetOkSpinOfferWallUrl(), "wall.png");
  EXPECT_FALSE(M().GetOkSpinUrls("nope"));
  // The same key again sends no second request.
  M().GetOkSpinMaterials("key&1");
  EXPECT_EQ(sent.size(), 1u);  // never reloaded
}

// Openings are counted per scene. With a first of 5 and an interval of 3 the bubble box is due at
// 5, 8 and 11; with no first number the float box is due at each multiple of 2.
TEST_F(ConfigManagerTest, SceneAdCounting) {
  layer->SetResult("isOKSpinReady", true);
  M().Apply(engine::json::FromJson<sdk::ConfigModel>(Pivra(5, 3)));
  std::vector<int> due;
  for (int i = 1; i <= 11; ++i)
    if (M().IsTimeToShowPivra("BubbleBox")) due.push_back(i);
  EXPECT_EQ(due, (std::vector<int>{5, 8, 11}));
  EXPECT_EQ(layer->CallsOf("openOKSpin").size(), 3u);
  // The configuration has no interval for this scene, so its opening is not due.
  EXPECT_FALSE(M().IsTimeToShowPivra("Slot"));

  due.clear();
  for (int i = 1; i <= 6; ++i)
    if (M().IsTimeToShowPivra("FloatBox")) due.push_back(i);
  EXPECT_EQ(due, (std::vector<int>{2, 4, 6}));

  // Not ready and no link: the opening counts, nothing shows; a link opens only when the device accepts it.
  ConfigManager::Reset();
  layer->SetResult("isOKSpinReady", false);
  M().Apply(engine::json::FromJson<sdk::ConfigModel>(Pivra(0, 2)));
  EXPECT_FALSE(M().IsTimeToShowPivra("BubbleBox"));
  EXPECT_FALSE(M().IsTimeToShowPivra("BubbleBox"));  // due, but nothing can show
  EXPECT_EQ(M().sceneOpenTime["BubbleBox"], 2);

  ConfigManager::Reset();
  // The interval of 1 makes the opening due, but a file link is not even handed to the opener.
  M().Apply(engine::json::FromJson<sdk::ConfigModel>(Pivra(0, 1, "file:///etc/passwd")));
  EXPECT_FALSE(M().IsTimeToShowPivra("BubbleBox"));
  EXPECT_TRUE(opened.empty());
  // A link the opener fails to open reports nothing and shows nothing; one that opens is reported after.
  ConfigManager::Reset();
  M().Apply(engine::json::FromJson<sdk::ConfigModel>(Pivra(0, 1, "https://click.example/x")));
  // Taken as a baseline, so that the checks below see only reports made from here on.
  const size_t reportsBefore = layer->CallsOf("reportEvent").size();
  engine::Device::SetUrlOpener([this](const std::string& url) {
    opened.push_back("failed " + url);
    return false;
  });
  EXPECT_FALSE(M().IsTimeToShowPivra("BubbleBox"));
  EXPECT_EQ(layer->CallsOf("reportEvent").size(), reportsBefore);
  EXPECT_EQ(opened, std::vector<std::string>{"failed https://click.example/x"});
  opened.clear();
  engine::Device::SetUrlOpener([this, reportsBefore](const std::string& url) {
    EXPECT_EQ(layer->CallsOf("reportEvent").size(), reportsBefore) << "not reported before the link opened";
    opened.push_back(url);
    return true;
  });
  // The failed opening above counted as well; with an interval of 1 the next one is due again.
  EXPECT_TRUE(M().IsTimeToShowPivra("BubbleBox"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://click.example/x"});
  auto events = layer->CallsOf("reportEvent");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(engine::android::ArgText(events.back().args, 0), "PivraShow");
  // Compared as parsed JSON, so the order of the keys in the reported text doesn't matter.
  EXPECT_EQ(*engine::json::Parse(engine::android::ArgText(events.back().args, 1)),
            (Json{{"clickURL", "https://click.example/x"}, {"sceneType", "BubbleBox"}, {"showType", "Quillet"}}));
}

// A code-0 reply without data.config takes the failure path with the failure line; the configuration at hand stays.
TEST_F(ConfigManagerTest, AReplyWithoutAConfigurationFailsAndKeepsTheOneAtHand) {
  M().GetConfig();
  engine.StepFrames(1);
  AnswerConfig({{"Quillet", {{"url", "https://q.example"}, {"images", {"q.png"}}}}});
  ASSERT_TRUE(M().bannerItem);
  // Kept as a pointer: the check in the loop asks for the same banner object, not just an equal
  // one built anew.
  const auto banner = M().bannerItem;
  std::vector<std::string> logs;
  int hook = engine::log::AddHook([&](engine::log::Level, const std::string& m, const std::string&) { logs.push_back(m); });
  // The configuration is missing in five ways: empty data, data with another key, no data, null
  // data, and data that is a text instead of an object.
  for (const char* reply : {R"({"code":0,"data":{}})", R"({"code":0,"data":{"other":"x"}})", R"({"code":0})",
                            R"({"code":0,"data":null})", R"({"code":0,"data":"config"})"}) {
    logs.clear();
    bool got = false;
    // A marker that no reply produces, so a callback that never ran differs from one that ran with
    // an empty text.
    std::string failure = "<none>";
    M().GetConfig([&](const sdk::ConfigModel&) { got = true; }, [&](const std::string& f) { failure = f; });
    engine.StepFrames(1);
    Answer(sent.size() - 1, 200, reply);
    engine.StepFrames(1);
    EXPECT_FALSE(got) << reply;
    EXPECT_EQ(failure, "data.config is missing") << reply;
    EXPECT_NE(std::find(logs.begin(), logs.end(), "<color=#FF0000>请求通用配置失败</color> 返回结果=data.config is missing"),
              logs.end())
        << reply;
    EXPECT_EQ(M().bannerItem, banner) << reply;
  }
  engine::log::RemoveHook(hook);
}

// Unlike a missing configuration, one that is present but unusable counts as success: the callback
// gets an empty model and one warning is logged.
TEST_F(ConfigManagerTest, ConfigOfTheWrongTypeIsTakenAsEmptyWithAWarning) {
  std::vector<std::string> warnings;
  int hook = engine::log::AddHook([&](engine::log::Level l, const std::string& m, const std::string&) {
    if (l == engine::log::Level::Warning && m.find("client configuration") != std::string::npos) warnings.push_back(m);
  });
  // An object where JSON text is expected, a number, and a text that breaks off in the middle.
  for (const char* data : {R"({"config":{"OKSpin":{}}})", R"({"config":12})", R"({"config":"{cut"})"}) {
    warnings.clear();
    bool got = false;
    M().GetConfig([&](const sdk::ConfigModel&) { got = true; });
    engine.StepFrames(1);
    // The reply is put together by hand because AnswerConfig would turn the value into proper JSON
    // text.
    Answer(sent.size() - 1, 200, std::string(R"({"code":0,"data":)") + data + "}");
    engine.StepFrames(1);
    EXPECT_TRUE(got) << data;
    EXPECT_EQ(warnings.size(), 1u) << data;
  }
  // A configuration carried as JSON text, as the server sends it, warns of nothing.
  warnings.clear();
  M().GetConfig();
  engine.StepFrames(1);
  // An empty object sent as text is valid, so it is the form of the value that draws a warning and
  // not its lack of content.
  AnswerConfig(Json::object());
  EXPECT_TRUE(warnings.empty());
  engine::log::RemoveHook(hook);
}
