#include "tests/reward_sdk/scenes/PlayScenesFixture.h"

#include <chrono>

#include "platform/device/Device.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/scenes/QXRateView.h"

using sdk::QXRateView;
using sdk::SceneCommonType;

class RateFixture : public PlayScenesFixture {
 protected:
  void SetUp() override {
    PlayScenesFixture::SetUp();
    QXRateView::Reset();
    QXRateView::Install();
    engine::Settings::Set(QXRateView::kStoreHostSetting, "https://store.example");
    engine::Device::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    layer->SetResult("getVersionCode", std::int32_t{13});
    local = std::chrono::system_clock::from_time_t(1767225600);  // 2026-01-01
  }
  void TearDown() override {
    engine::Device::SetUrlOpener(nullptr);
    QXRateView::Reset();
    PlayScenesFixture::TearDown();
  }
  // One request through the rate-guide model, answered with `reply` (an empty reply: a transport failure).
  engine::GameObject* Ask(const std::string& reply) {
    size_t before = SentTo("/api/score/getByPrdId").size();
    sdk::RateGuideModel::OpenRateGuide();
    engine.StepFrames(1);
    if (SentTo("/api/score/getByPrdId").size() == before) return CommonView(SceneCommonType::RateView);
    EXPECT_TRUE(LoadingShown());
    if (reply.empty())
      Reply("/api/score/getByPrdId", "", 0, "connection refused");
    else
      Reply("/api/score/getByPrdId", reply);
    engine.StepFrames(1);
    EXPECT_FALSE(LoadingShown()) << "the loading view goes on every outcome";
    return CommonView(SceneCommonType::RateView);
  }
  static std::string Config(int status, const std::string& versions, int dayLimit, int totalLimit, int code = 0) {
    return R"({"code":)" + std::to_string(code) + R"(,"msg":"m","data":{"prdId":"18","appleId":"com.pellory.app&x=1 y",)" +
           R"("title":"Like Pellory?","content":"Rate us","versionLimit":")" + versions + R"(","dayLimit":)" +
           std::to_string(dayLimit) + R"(,"totalLimit":)" + std::to_string(totalLimit) + R"(,"status":)" +
           std::to_string(status) + "}}";
  }
  bool LoadingShown() {
    engine::GameObject* loading = sdk::SDKUIManager::Instance().GetView(sdk::SceneType::Loading);
    return loading && loading->activeInHierarchy();
  }
  void CloseIt() {
    if (auto* page = CommonView(SceneCommonType::RateView)) {
      ASSERT_TRUE(TapPath(page, "Root/Panel/btn_close"));
    }
  }
  std::vector<std::string> opened;
};

// The gates in order: rated, transport failure, code, status, version list, then the day and total limits; a
// show counts only when the page is created.
TEST_F(RateFixture, GatesInOrder) {
  struct Case {
    const char* name;
    std::string reply;
    bool opens;
  } cases[] = {
      {"transport failure", "", false},
      {"code not 0", Config(1, "", -1, -1, 5), false},
      {"no data", R"({"code":0,"msg":"ok"})", false},
      {"status 0", Config(0, "", -1, -1), false},
      {"version 13 not in 12,15", Config(1, "12,15", -1, -1), false},
      {"version 13 listed", Config(1, "12,13", -1, -1), true},
      {"no version list", Config(1, "", -1, -1), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Ask(c.reply) != nullptr, c.opens);
    CloseIt();
    engine.StepFrames(1);
  }
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXRateView::kTotalKey, 0), 2);
  engine::KeyValueStore::SetInt(QXRateView::kRatedKey, 1);
  size_t asked = SentTo("/api/score/getByPrdId").size();
  EXPECT_EQ(Ask(Config(1, "", -1, -1)), nullptr);
  EXPECT_EQ(SentTo("/api/score/getByPrdId").size(), asked) << "a rated player is never asked again";
}

// dayLimit 1 allows one show a day (the next day one more); totalLimit 3 refuses the fourth; a second show
// while the page is open reuses it and counts nothing.
TEST_F(RateFixture, DayAndTotalLimits) {
  ASSERT_NE(Ask(Config(1, "", 1, 3)), nullptr);
  ASSERT_NE(Ask(Config(1, "", 5, 3)), nullptr) << "a show while open reuses the page";
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXRateView::kDayCountKey, 0), 1);
  CloseIt();
  engine.StepFrames(1);
  EXPECT_EQ(Ask(Config(1, "", 1, 3)), nullptr) << "one a day";
  for (int day = 1; day <= 3; ++day) {
    SCOPED_TRACE(day);
    local += std::chrono::hours(24);
    engine::GameObject* page = Ask(Config(1, "", 1, 3));
    EXPECT_EQ(page != nullptr, day < 3) << "the fourth show is past the total";
    CloseIt();
    engine.StepFrames(1);
  }
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXRateView::kTotalKey, 0), 3);
}

// A configuration without dayLimit and totalLimit reads them as 0: asked five times, the prompt never opens; a
// limit of -1 is none. Each ask still hides the loading view.
TEST_F(RateFixture, AbsentLimitsReadAsZero) {
  const std::string noLimits =
      R"({"code":0,"data":{"appleId":"com.pellory.app","title":"t","content":"c","versionLimit":"","status":1}})";
  for (int ask = 0; ask < 5; ++ask) {
    SCOPED_TRACE(ask);
    EXPECT_EQ(Ask(noLimits), nullptr);
  }
  ASSERT_TRUE(QXRateView::rateModel);
  EXPECT_EQ(QXRateView::rateModel->dayLimit, 0);
  EXPECT_EQ(QXRateView::rateModel->totalLimit, 0);
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXRateView::kTotalKey, 0), 0);
  const std::string onlyDay =
      R"({"code":0,"data":{"appleId":"a","title":"t","content":"c","dayLimit":-1,"status":1}})";
  EXPECT_EQ(Ask(onlyDay), nullptr) << "an absent total limit still refuses";
  EXPECT_NE(Ask(Config(1, "", -1, -1)), nullptr) << "-1 is no limit";
}

// Five stars open the store page with the app id escaped (through the device layer's link rules); three stars
// open nothing; either ends the prompt for good.
TEST_F(RateFixture, StarsAndTheStoreLink) {
  engine::GameObject* page = Ask(Config(1, "", -1, -1));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Shown(page, "Root/Panel/titleText"), "Like Pellory?");
  ASSERT_TRUE(TapPath(page, "Root/Panel/Stars/star4"));
  DocsShot("sdk-rate-prompt");
  ASSERT_TRUE(TapPath(page, "Root/Panel/Stars/star5"));
  ASSERT_TRUE(TapPath(page, "Root/Panel/btn_ok"));
  EXPECT_EQ(opened, std::vector<std::string>{"https://store.example/store/apps/details?id=com.pellory.app%26x%3D1%20y"});
  EXPECT_EQ(ToastText(), "We have received your feedback, thank you!");
  engine.StepFrames(1);
  EXPECT_EQ(CommonView(SceneCommonType::RateView), nullptr);
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXRateView::kRatedKey, -1), 1);

  engine::KeyValueStore::SetInt(QXRateView::kRatedKey, -1);
  opened.clear();
  page = Ask(Config(1, "", -1, -1));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(TapPath(page, "Root/Panel/Stars/star3"));
  auto* view = page->GetComponent<QXRateView>();
  EXPECT_EQ(view->rateStar, 3);
  EXPECT_EQ(view->img_stars[2]->sprite(), view->img_star);
  EXPECT_EQ(view->img_stars[3]->sprite(), view->img_star_grey);
  ASSERT_TRUE(TapPath(page, "Root/Panel/btn_ok"));
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXRateView::kRatedKey, -1), 1);
}
