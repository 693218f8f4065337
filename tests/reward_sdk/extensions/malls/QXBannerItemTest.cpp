/*
 * Runs a QXBannerItem inside the fixture's engine and checks what it shows, what it reports to the
 * log and which link a tap opens. A test puts an item into ConfigManager's bannerItem, builds the
 * inactive banner with Make and then activates it, in that order, so the item is in place when the
 * banner wakes. Pictures load while frames are stepped, so the tests poll with StepUntil or let
 * time pass with Wait. Show reports are read back from the captured log lines, so a test that
 * looks at one stage alone clears the log first.
 */
#include <gtest/gtest.h>

#include "frame/resources/GifImage.h"
#include "frame/resources/ImageDecoder.h"
#include "frame/resources/LoadUtils.h"
#include "platform/render/PictureDecoder.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/extensions/malls/QXBannerItem.h"
#include "tests/reward_sdk/extensions/OpsPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

// The still picture and the animation are siblings stretched over the same 640 x 80 slide, and the
// animation starts inactive. Neither takes raycasts, which leaves a tap to the Button on the
// Banner object above them.
constexpr const char* kSlide = R"({"rect": {"anchor": [0.5, 0.5], "size": [640, 80]}, "children": [
    {"name": "banner", "rect": {"stretch": true}, "components": [{"type": "Image", "raycastTarget": false}]},
    {"name": "banner_gif", "active": false, "rect": {"stretch": true},
     "components": [{"type": "Image", "raycastTarget": false}]}]})";

class QXBannerItemTest : public OpsPageFixture {
 protected:
  void SetUp() override {
    OpsPageFixture::SetUp();
    // The decoders are global hooks: without them a downloaded picture could not become a sprite.
    // TearDown takes them out again so that other suites start without them.
    ImageDecoder::Set(engine::DecodePicture);
    ImageDecoder::SetAnimation(engine::DecodeAnimation);
    // An empty memory cache is what makes the download count of a test its own. A picture left by
    // an earlier test would turn the expected one request into none.
    LoadUtils::ClearMemory();
  }
  void TearDown() override {
    // The click test has already destroyed its canvas by the time it gets here, so the reference
    // may be empty.
    if (engine::GameObject* c = canvas.get()) engine::GameObject::Destroy(c);
    // One frame after the destruction, while the decoders and the base fixture are still in place,
    // lets the banner finish going away before they do.
    engine.StepFrames(1);
    ImageDecoder::Set(nullptr);
    ImageDecoder::SetAnimation(nullptr);
    LoadUtils::ClearMemory();
    // The OKSpin test switches this on. Left on, it would make the placement ready from the start
    // in a later test.
    engine::Settings::Set("android.okSpinReady", false);
    OpsPageFixture::TearDown();
  }
  // The banner on a canvas of its own, inactive until Enable.
  QXBannerItem* Make() {
    // Both slides are copies of one template and differ in name alone, so either can take any
    // picture of the rotation.
    nlohmann::json slide0 = nlohmann::json::parse(kSlide), slide1 = slide0;
    slide0["name"] = "item0";
    slide1["name"] = "item1";
    nlohmann::json tree = {
        {"name", "Home"},
        {"components", {{{"type", "Canvas"}}, {{"type", "GraphicRaycaster"}}}},
        {"children",
         {{{"name", "Banner"},
           {"active", false},
           {"rect", {{"anchor", {0.5, 0.5}}, {"size", {640, 80}}}},
           {"components", {{{"type", "Image"}}, {{"type", "Button"}}, {{"type", "QXBannerItem"}}}},
           {"children", {slide0, slide1}}}}}};
    // The tree has no parent, so the canvas reference is the handle by which TearDown and the
    // tests remove it. The returned component belongs to that tree and must not be used after the
    // canvas is destroyed.
    engine::GameObject* home = engine::Template::Instantiate(tree, nullptr);
    canvas = engine::Ref<engine::GameObject>(home);
    return home->FindDeep("Banner")->GetComponent<QXBannerItem>();
  }
  std::string Url(const std::string& file) { return host_ + "/files/img/" + file; }
  // File names become addresses on the test host, while the link is taken as given. The time is
  // the seconds between pictures: with 3, a wait of 3.6 s sees one change.
  std::shared_ptr<sdk::Quillet> Quillet(std::vector<std::string> files, int time, std::string url) {
    auto q = std::make_shared<sdk::Quillet>();
    q->type = sdk::QXOtherItemType::Quillet;
    for (const auto& f : files) q->images.push_back(Url(f));
    q->time = time;
    q->url = std::move(url);
    return q;
  }
  // The showIndex of each show report, in order.
  std::vector<std::string> Shown() const {
    std::vector<std::string> out;
    const std::string mark = "上报事件：Integral_Wall_Other_show, 属性：";
    for (const auto& l : logs)
      if (auto at = l.find(mark); at != std::string::npos) {
        // Cuts the JSON from the end of the mark to the last closing brace of the line; the added
        // 1 keeps that brace. A line ending in {"showIndex":"2"} yields "2". Exceptions are off,
        // so unreadable JSON is not an object and yields "?", which fails the comparison instead
        // of stopping the test. A showIndex that is not a string would still throw.
        auto j = nlohmann::json::parse(l.substr(at + mark.size(), l.rfind('}') - at - mark.size() + 1), nullptr,
                                       false);
        out.push_back(j.is_object() ? j.value("showIndex", "?") : "?");
      }
    return out;
  }
  engine::Ref<engine::GameObject> canvas;
};

TEST_F(QXBannerItemTest, PicturesChangeEveryIntervalWithOneReportEach) {
  sdk::ConfigManager::Instance().bannerItem =
      Quillet({"home-banner-1.png", "home-banner-2.png", "home-banner.gif"}, 3, "https://q.example.test/p?x=1");
  QXBannerItem* banner = Make();
  banner->gameObject()->SetActive(true);
  // The first report is there as soon as SetActive returns, before a frame has been stepped or a
  // picture has arrived.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1"}));
  ASSERT_TRUE(StepUntil([&] { return banner->items[0].banner->color().a == 1 && banner->items[1].banner->color().a == 1; }));
  // Longer than one interval of 3 s and shorter than two, so exactly one change fits in.
  Wait(3.6);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2"}));
  // The slide that left is loaded with the third picture, an animation.
  engine::GameObject* gif = banner->items[0].bannerGif->gameObject();
  EXPECT_TRUE(gif->activeSelf());
  EXPECT_FALSE(banner->items[0].banner->gameObject()->activeSelf());
  // The decoded frame count tells that the animation itself has arrived, not just that its object
  // was switched on.
  ASSERT_TRUE(StepUntil([&] { return gif->GetComponent<GifImage>()->frameCount() == 4; }));
  EXPECT_EQ(banner->items[0].bannerGif->color(), engine::Color::White());
  // With the 3.6 s before, 9.7 s have passed, which holds three changes: to picture 2, to picture
  // 3 and back to picture 1.
  Wait(6.1);
  EXPECT_EQ(Shown(), (std::vector<std::string>{"1", "2", "3", "1"}));
  // Four reports have gone out by now, yet the count is 3. Enabling the banner again further down
  // adds a fifth report and must leave the count alone as well.
  EXPECT_EQ(banner->showCount(), 3);

  // Disabled the carousel stops at rest; enabled it continues where it was and reports again.
  banner->gameObject()->SetActive(false);
  // More than a whole interval, so a timer still running on the disabled banner would show up as a
  // fifth report.
  Wait(4);
  EXPECT_EQ(Shown().size(), 4u);
  banner->gameObject()->SetActive(true);
  EXPECT_EQ(Shown().back(), "1");
  EXPECT_EQ(banner->showCount(), 3);
}

// One URL on both slides, while another caller fetches it too: one download, and each slide turns opaque with
// the picture when it arrives, not before.
TEST_F(QXBannerItemTest, BothSlidesOfOneUrlShowThePictureWhenItArrives) {
  sdk::ConfigManager::Instance().bannerItem =
      Quillet({"home-banner-1.png", "home-banner-1.png"}, 3, "https://q.example.test/p?x=1");
  bool aheadDone = false;
  // Starts before the banner exists and without an image to fill, so the download is already under
  // way when the two slides ask for the same address.
  LoadUtils::SetImage(Url("home-banner-1.png"), nullptr, "", [&] { aheadDone = true; });
  QXBannerItem* banner = Make();
  banner->gameObject()->SetActive(true);
  auto shows = [&](int slide) {
    const engine::Image* image = banner->items[slide].banner.get();
    return image->color().a == 1 && image->sprite() != nullptr;
  };
  // A slide with any alpha above zero and no sprite would be visible as a blank box. This is
  // checked on each poll of the wait below, not just at its end, so a single bad frame is caught.
  auto neverOpaqueWithoutPicture = [&] {
    for (int slide : {0, 1}) {
      const engine::Image* image = banner->items[slide].banner.get();
      if (image->color().a != 0 && !image->sprite()) return false;
    }
    return true;
  };
  EXPECT_TRUE(neverOpaqueWithoutPicture());
  ASSERT_TRUE(StepUntil([&] {
    EXPECT_TRUE(neverOpaqueWithoutPicture());
    return banner->items[0].banner->sprite() && banner->items[1].banner->sprite();
  }));
  EXPECT_TRUE(shows(0) && shows(1)) << "in the frame the picture arrives";
  EXPECT_TRUE(aheadDone);
  // Both slides share one sprite object, so the picture is decoded once for the two of them.
  EXPECT_EQ(banner->items[0].banner->sprite(), banner->items[1].banner->sprite());
  EXPECT_EQ(Requests("/files/img/home-banner-1.png"), 1u);
  Wait(3.6);
  EXPECT_TRUE(shows(0) && shows(1)) << "the next slide keeps the picture from the memory cache";
}

TEST_F(QXBannerItemTest, AClickOpensTheEntryAndReportsIt) {
  // The "a" parameter of the link becomes a_id in the report: a=77 gives "77". Without it the key
  // is left out rather than sent empty.
  struct Case {
    std::string url;
    std::string report;
  } cases[] = {
      {"https://q.example.test/p?data=5&a=77", R"({"a_id":"77","bannerType":"Quillet","showIndex":"1","showPos":"home"})"},
      {"https://q.example.test/p", R"({"bannerType":"Quillet","showIndex":"1","showPos":"home"})"},
  };
  for (const Case& c : cases) {
    // Both lists grow over the whole test, so without clearing them the second round would find
    // the link and the report of the first.
    opened.clear();
    logs.clear();
    sdk::ConfigManager::Instance().bannerItem = Quillet({"home-banner-1.png"}, 0, c.url);
    QXBannerItem* banner = Make();
    banner->gameObject()->SetActive(true);
    Tap(canvas.get(), "Banner");
    EXPECT_EQ(opened, std::vector<std::string>{c.url});
    EXPECT_TRUE(Logged("上报事件：Integral_Wall_Other_click, 属性：" + c.report)) << c.url;
    // The old banner has to go before the next Make puts a second canvas in the scene, where a tap
    // could meet both.
    engine::GameObject::Destroy(canvas.get());
    engine.StepFrames(1);
  }
}

TEST_F(QXBannerItemTest, NoPicturesNoReportAndNoClick) {
  sdk::ConfigManager::Instance().bannerItem = Quillet({"home-banner-1.png"}, 0, "https://q.example.test/a");
  QXBannerItem* banner = Make();
  banner->gameObject()->SetActive(true);
  // The banner has a working picture and link at this point, so the empty update must also drop
  // the old link: a tap that still opened address "a" would fail here.
  banner->UpdateItem(Quillet({}, 3, "https://q.example.test/b"));
  logs.clear();
  Tap(canvas.get(), "Banner");
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(Shown().empty());
  EXPECT_FALSE(Logged("Integral_Wall_Other_click"));
}

TEST_F(QXBannerItemTest, AnOKSpinBannerWaitsForItsPlacement) {
  auto okSpin = std::make_shared<sdk::OKSpin>();
  okSpin->type = sdk::QXOtherItemType::OkSpin;
  okSpin->home = sdk::OKSpinPlacement{"9001", 1, 0, {}, 5, "", 1};
  okSpin->images = {Url("home-banner-1.png")};
  sdk::ConfigManager::Instance().bannerItem = okSpin;
  QXBannerItem* banner = Make();
  banner->gameObject()->SetActive(true);
  // The activation two lines up does not last: the banner switches itself off again while its
  // placement is not ready, and reports nothing.
  EXPECT_FALSE(banner->gameObject()->activeSelf());
  EXPECT_TRUE(Shown().empty());
  // The Android layer reports the placement ready: the banner shows and opens the placement.
  engine::Settings::Set("android.okSpinReady", true);
  // The id is the one the item's home placement carries. The banner was inactive until now, so it
  // has to be woken by this readiness and not by an update of its own.
  sdk::PlatformUtil::GetInstance().InitOKSpin("key", {"9001"});
  engine.StepFrames(2);
  EXPECT_TRUE(banner->gameObject()->activeSelf());
  EXPECT_EQ(Shown(), std::vector<std::string>{"1"});
  Tap(canvas.get(), "Banner");
  // The text stops before the closing brace, so further attributes of the report are left open.
  EXPECT_TRUE(Logged("上报事件：Integral_Wall_Other_click, 属性：{\"bannerType\":\"OkSpin\""));
}

}  // namespace
