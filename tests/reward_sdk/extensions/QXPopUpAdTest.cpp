/*
 * Tests the daily pop-up ad from its pure parts up to the page itself. The plain tests give
 * QXPopUpAdModel::Choose, InstallLink and QXPopUpAdView::InstallPicture tables of input and
 * expected output, with no page or store. The fixture tests run the whole path: Show picks an app,
 * needs its picture in the disk cache, stores the day, the rotation list and the chosen app, then
 * opens the page. Its clock, data folder and tracker host are the test's own, so CacheAll, Offer
 * and NextDay can play several days in one run. An offer opens only once the picture is cached,
 * which is why most of these tests call CacheAll first.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <unistd.h>

#include "frame/resources/ImageDecoder.h"
#include "frame/resources/LoadUtils.h"
#include "frame/resources/WebUtils.h"
#include "platform/render/PictureDecoder.h"
#include "platform/settings/Paths.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/extensions/tasks/QXPopUpAdModel.h"
#include "reward_sdk/extensions/tasks/QXPopUpAdView.h"
#include "tests/reward_sdk/extensions/OpsPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using App = QXPopUpAdModel::App;

namespace {

// An empty pkg gives the package "com.example." plus the product id. The installed check in the
// Choose test rebuilds the same string, so the two must stay in step.
App MakeApp(const std::string& prdId, int sort, const std::string& pkg = "") {
  App a;
  a.prdId = prdId;
  a.sort = sort;
  a.pkgName = pkg.empty() ? "com.example." + prdId : pkg;
  a.image = "https://img.example.test/" + prdId + ".png";
  return a;
}

// Reduces apps to their product ids, keeping the order, so that an expected prefetch list also
// checks the order of the walk.
std::vector<std::string> Ids(const std::vector<App>& apps) {
  std::vector<std::string> out;
  for (const App& a : apps) out.push_back(a.prdId);
  return out;
}

// The walk over C (sort 3), A (sort 1), B (sort 2): which app it chooses and which pictures it fetches ahead.
TEST(QXPopUpAdChoose, SortsSkipsInstalledAndRotates) {
  // Listed out of order on purpose: the expected results hold only if Choose sorts by the sort
  // field itself.
  const std::vector<App> apps = {MakeApp("C", 3), MakeApp("A", 1), MakeApp("B", 2)};
  struct Case {
    const char* name;
    std::vector<std::string> shown;
    std::vector<std::string> installed;  // product ids whose package is installed
    std::string choice;                  // "" for none
    std::vector<std::string> prefetch;
  };
  // The walk drops installed apps, collects the picture of each free app it passes, stops at the
  // first one not yet shown and adds the entry after it. With A shown it passes A, chooses B and
  // adds C, giving A, B, C. With A installed it starts at B, giving B, C. The added entry is not
  // checked for being installed, so with B installed the choice A still brings B along. When each
  // free app has been shown, the first free one is chosen again.
  const Case cases[] = {
      {"fresh rotation", {}, {}, "A", {"A", "B"}},
      {"second day", {"A"}, {}, "B", {"A", "B", "C"}},
      {"third day: the last entry has no next", {"A", "B"}, {}, "C", {"A", "B", "C"}},
      {"every free app shown: the first free one", {"A", "B", "C"}, {}, "A", {"A", "B", "C"}},
      {"installed A is skipped", {}, {"A"}, "B", {"B", "C"}},
      {"the next entry is fetched even when installed", {}, {"B"}, "A", {"A", "B"}},
      {"all shown, A installed: first free is B", {"B", "C"}, {"A"}, "B", {"B", "C"}},
      {"all installed", {}, {"A", "B", "C"}, "", {}},
  };
  for (const Case& c : cases) {
    // Choose asks by package name while the table lists product ids, so the id is turned into its
    // package here.
    auto installed = [&](const std::string& pkg) {
      for (const auto& id : c.installed)
        if (pkg == "com.example." + id) return true;
      return false;
    };
    QXPopUpAdModel::Walk walk = QXPopUpAdModel::Choose(apps, c.shown, installed);
    // The choice is null when no app is free, which the table writes as an empty id.
    EXPECT_EQ(walk.choice ? walk.choice->prdId : "", c.choice) << c.name;
    EXPECT_EQ(Ids(walk.prefetch), c.prefetch) << c.name;
  }
}

// The host decides the parameter names: the tracker host gets utm_source and campaign, another
// host gets pid and af_c_id. The separator is "?" for a bare URL and "&" when the URL already has
// a query. Values are percent-encoded byte by byte in UTF-8, so "a b&c=d" becomes a%20b%26c%3Dd
// and é becomes %C3%A9. An empty own id still leaves its parameter name in the link.
TEST(QXPopUpAdLink, FormsSeparatorAndEncoding) {
  struct Case {
    const char* url;
    const char* media;
    const char* own;
    const char* link;
  };
  const Case cases[] = {
      {"https://app.adjust.com/abc", "cross", "10086", "https://app.adjust.com/abc?utm_source=cross&campaign=10086"},
      {"https://onelink.example.test/x", "cross", "10086", "https://onelink.example.test/x?pid=cross&af_c_id=10086"},
      {"https://onelink.example.test/x?deep=1", "cross", "10086",
       "https://onelink.example.test/x?deep=1&pid=cross&af_c_id=10086"},
      {"https://app.adjust.com/abc?x=1", "a b&c=d", "1#2",
       "https://app.adjust.com/abc?x=1&utm_source=a%20b%26c%3Dd&campaign=1%232"},
      {"https://onelink.example.test/x", "média", "", "https://onelink.example.test/x?pid=m%C3%A9dia&af_c_id="},
  };
  for (const Case& c : cases) {
    App app;
    app.oneLinkUrl = c.url;
    app.mediaSource = c.media;
    EXPECT_EQ(QXPopUpAdModel::InstallLink(app, c.own, "app.adjust.com"), c.link) << c.url;
  }
  // Without a tracker host every link takes the one-link form.
  App app;
  // The same URL took the utm_source form in the table above, so the host argument alone makes the
  // difference.
  app.oneLinkUrl = "https://app.adjust.com/abc";
  app.mediaSource = "m";
  EXPECT_EQ(QXPopUpAdModel::InstallLink(app, "1", ""), "https://app.adjust.com/abc?pid=m&af_c_id=1");
}

// The page over the stand-in's three apps: A (sort 1), B (sort 2), C (sort 3), pictures from its files route.
class QXPopUpAdTest : public OpsPageFixture {
 protected:
  void ResetModels() override {
    QXPopUpAdModel::ResetInstance();
    // The configuration names the pictures on this test's stand-in.
    sdk::EnterSDKConfigManager::ResetForTest();
  }
  void SetUp() override {
    // The process id in the folder name keeps test processes that run at the same time out of each
    // other's picture cache. The folder is emptied first because an earlier run with the same id
    // may have left pictures, and the cold cache test needs none.
    data_ = std::filesystem::temp_directory_path() / ("pellory-popup-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data_);
    ASSERT_TRUE(engine::Paths::SetPersistentDataPath(data_.string()));
    OpsPageFixture::SetUp();
    LoadUtils::ClearMemory();
    ImageDecoder::Set(engine::DecodePicture);
    // The promoted apps' links point to another host than this one, so the page test below expects
    // the pid form.
    engine::Settings::Set("partners", {{"adjust", {{"trackerHost", "app.adjust.com"}}}});
    // 10 March 2026, noon: the device's day 69.
    now = std::chrono::system_clock::time_point(std::chrono::seconds(1773144000));
    // The lambda reads the fixture's field at each call, so a change made by NextDay takes effect
    // at once.
    sdk::SDKViewServices::localNow = [this] { return now; };
  }
  void TearDown() override {
    // The base fixture ends first, while the decoder and the data folder are still in place. The
    // folder is deleted last, after the path setting has been cleared.
    OpsPageFixture::TearDown();
    ImageDecoder::Set(nullptr);
    LoadUtils::ClearMemory();
    engine::Paths::SetPersistentDataPath("");
    std::filesystem::remove_all(data_);
  }
  engine::GameObject* Ad() { return Page(ExtendsSceneType::PopUpAd); }
  std::string Url(const char* file) const { return host_ + "/files/img/" + file; }
  // Offers the pop-up; the product id it shows, "" when it did not open.
  std::string Offer() {
    // Outcomes of an earlier offer would end the wait below at once.
    journal.clear();
    QXPopUpAdModel::Instance().Show(Listener("ad"));
    // An offer ends either with the page or with an outcome told to the listener, so waiting for
    // the page alone would run to the time limit on each refusal.
    StepUntil([&] { return Ad() != nullptr || !Outcomes().empty(); });
    engine.StepFrames(1);
    if (!Ad()) return "";
    // The id is copied before the view is destroyed. The frame stepped afterwards lets the page
    // go, so that the next Offer does not find the old one.
    std::string id = QXPopUpAdModel::Instance().popUpAdConfig->prdId;
    QXPopUpAdModel::Instance().DestroyView();
    engine.StepFrames(1);
    return id;
  }
  // Downloads the three pictures with no image to show them in and waits for each file. A failed
  // ASSERT leaves only this helper, not the test that called it.
  void CacheAll() {
    for (const char* f : {"popup_a.png", "popup_b.png", "popup_c.png"}) {
      LoadUtils::SetImage(Url(f), nullptr);
      ASSERT_TRUE(StepUntil([&] { return WebUtils::isExists(Url(f)); })) << f;
    }
  }
  // Takes negative values too, which set the clock back.
  void NextDay(int days = 1) { now += std::chrono::hours(24 * days); }

  std::chrono::system_clock::time_point now;
  std::filesystem::path data_;
};

TEST_F(QXPopUpAdTest, ColdCacheOpensNothingAndDownloadsThenTheSameDayOpensAndKeepsIt) {
  EXPECT_EQ(Offer(), "");
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"ad:fail()"}));
  EXPECT_TRUE(Logged("the large picture of 10087 is not loaded yet"));
  // A refused offer stores no choice, so the next one on the same day walks the list again.
  EXPECT_EQ(engine::KeyValueStore::GetString(QXPopUpAdModel::kInfoKey, ""), "");
  // The choice's picture and the next entry's start downloading; the third does not.
  EXPECT_TRUE(StepUntil([&] { return WebUtils::isExists(Url("popup_a.png")) && WebUtils::isExists(Url("popup_b.png")); }));
  // With nothing shown yet the walk stops at the first app and fetches one entry ahead, as in the
  // "fresh rotation" case above.
  EXPECT_EQ(Requests("/files/img/popup_c.png"), 0u);

  // The picture is now on disk, so the same choice opens, and only now are the day, the list and
  // the app written.
  EXPECT_EQ(Offer(), "10087");
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXPopUpAdModel::kDayKey, 0), 69);
  EXPECT_EQ(engine::KeyValueStore::GetString(QXPopUpAdModel::kListKey, ""), R"(["10087"])");
  EXPECT_EQ(nlohmann::json::parse(engine::KeyValueStore::GetString(QXPopUpAdModel::kInfoKey, ""))["prdId"], "10087");
  // The same day: the stored app again, without asking for the configuration.
  EXPECT_EQ(Offer(), "10087");
  EXPECT_EQ(engine::KeyValueStore::GetString(QXPopUpAdModel::kListKey, ""), R"(["10087"])");
}

TEST_F(QXPopUpAdTest, RotatesAcrossDaysAndSkipsInstalledApps) {
  CacheAll();
  std::vector<std::string> shown;
  // The day moves on after each offer, so the four offers fall on days 69 to 72 and the loop
  // leaves the clock on day 73.
  for (int day = 0; day < 4; ++day, NextDay()) shown.push_back(Offer());
  EXPECT_EQ(shown, (std::vector<std::string>{"10087", "10088", "10089", "10087"}));
  // The fourth day began a new rotation with A alone.
  EXPECT_EQ(engine::KeyValueStore::GetString(QXPopUpAdModel::kListKey, ""), R"(["10087"])");

  // The same day, A installed since: the next free app is chosen and kept.
  NextDay(-1);
  engine::Settings::Set("android", {{"deviceId", kDevice}, {"installedPackages", {"com.example.bubblesort"}}});
  EXPECT_EQ(Offer(), "10088");
  // Everything installed: nothing opens.
  NextDay();
  engine::Settings::Set("android", {{"deviceId", kDevice},
                                    {"installedPackages", {"com.example.bubblesort", "com.example.tilematch",
                                                           "com.example.gemrush"}}});
  EXPECT_EQ(Offer(), "");
  EXPECT_TRUE(Logged("every app is installed"));
}

TEST_F(QXPopUpAdTest, TheDayIsTheDayOfTheYearAloneAndABrokenChoiceIsNoChoice) {
  CacheAll();
  EXPECT_EQ(Offer(), "10087");
  // A year later, on the same day number: still the stored app, the rotation untouched.
  NextDay(365);
  EXPECT_EQ(Offer(), "10087");
  EXPECT_EQ(engine::KeyValueStore::GetString(QXPopUpAdModel::kListKey, ""), R"(["10087"])");
  // An unreadable stored choice: a new choice on the same day.
  engine::KeyValueStore::SetString(QXPopUpAdModel::kInfoKey, "{not json");
  // The list still holds 10087, so the new walk passes it and takes 10088.
  EXPECT_EQ(Offer(), "10088");
}

TEST_F(QXPopUpAdTest, SwitchOffOrNoConfigurationOpensNothing) {
  CacheAll();
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.pop_up_ad = 0;
  EXPECT_EQ(Offer(), "");
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"ad:fail()"}));
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.pop_up_ad = 1;
  // The switch is on again here. Dropping the configuration makes the offer depend on the request
  // that the fault below answers with status 500.
  sdk::EnterSDKConfigManager::ResetForTest();
  Fault({{"path", "/overseas_game_service/api/game/enter_sdk"}, {"http_status", 500}});
  EXPECT_EQ(Offer(), "");
  EXPECT_TRUE(Logged("no apps to promote"));
}

TEST_F(QXPopUpAdTest, PageShowsThePictureClosesAfterThreeSecondsAndInstallsThroughTheLink) {
  CacheAll();
  journal.clear();
  QXPopUpAdModel::Instance().Show(Listener("ad"));
  ASSERT_TRUE(StepUntil([&] { return Ad() != nullptr; }));
  engine.StepFrames(1);
  // Opaque once the picture is set (clear before).
  auto* img = Ad()->FindDeep("img")->GetComponent<engine::Image>();
  ASSERT_TRUE(StepUntil([&] { return img->alpha() == 1.f; }));
  EXPECT_NE(Ad()->FindDeep("img")->GetComponent<engine::Image>()->sprite(), nullptr);
  EXPECT_TRUE(Logged(R"(上报事件：PopupAd_show, 属性：{"prdId":"10087","sort":"1"})"));
  // The page's install picture follows the account currency.
  EXPECT_EQ(Ad()->FindDeep("open")->GetComponent<engine::Image>()->sprite(),
            engine::Sprites::Load(sdk::FrameConst::loginInfo->accountDto.currency == "IDR" ? "sdk/art/popup/install_id"
                                                                                         : "sdk/art/popup/install_en"));
  // The close button is not there for the first 3 s.
  engine::GameObject* close = Ad()->FindDeep("close");
  EXPECT_EQ(close->transform().localScale().x, 0.f);
  // Checked at 2.5 s and again at 3.7 s, on either side of the 3 s limit with room for frame
  // steps.
  Wait(2.5);
  EXPECT_LT(close->transform().localScale().x, 0.01f);
  Wait(1.2);
  EXPECT_EQ(close->transform().localScale().x, 1.f);

  Tap(Ad(), "open");
  EXPECT_EQ(Ad(), nullptr);
  EXPECT_TRUE(Logged(R"(上报事件：PopupAd_install_click, 属性：{"prdId":"10087","sort":"1"})"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://app.example.test/pop?pid=pellory_cross&af_c_id=" +
                                              sdk::LoginConfig::Current().prdid}));

  // Closing reports nothing and opens nothing.
  QXPopUpAdModel::Instance().Show(nullptr);
  ASSERT_TRUE(StepUntil([&] { return Ad() != nullptr; }));
  // The close button has to appear before it can be tapped.
  Wait(3.6);
  // The install click logged earlier in this test would otherwise fail the check below.
  logs.clear();
  Tap(Ad(), "close");
  EXPECT_EQ(Ad(), nullptr);
  EXPECT_FALSE(Logged("PopupAd_install_click"));
  EXPECT_EQ(opened.size(), 1u);

  // A link the device's URL rules refuse is not opened, only logged.
  QXPopUpAdModel::Instance().Show(nullptr);
  ASSERT_TRUE(StepUntil([&] { return Ad() != nullptr; }));
  // Changed while the page is open, which works because the link is built from the model's app at
  // the tap. The URL has no "?", so the parameters follow its end with one.
  QXPopUpAdModel::Instance().popUpAdConfig->oneLinkUrl = "intent://install/#Intent;end";
  Tap(Ad(), "open");
  EXPECT_EQ(Ad(), nullptr);
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_TRUE(Logged("link refused: intent://install/#Intent;end?pid=pellory_cross"));
}

// InstallPicture returns one of its last three arguments, in the order default, IDR, BRL. An
// unlisted or empty currency gets the default.
TEST(QXPopUpAdPicture, ByCurrencyInAnyCase) {
  const std::pair<const char*, const char*> cases[] = {
      {"IDR", "id"}, {"idr", "id"}, {"BRL", "br"}, {"bRl", "br"}, {"USD", "en"}, {"", "en"}};
  for (auto [currency, picture] : cases)
    EXPECT_EQ(QXPopUpAdView::InstallPicture(currency, "en", "id", "br"), picture) << currency;
}

}  // namespace
