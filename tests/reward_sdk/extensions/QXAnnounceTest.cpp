#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/extensions/tasks/QXAnnounceModel.h"
#include "reward_sdk/extensions/tasks/QXNoticeTips.h"
#include "reward_sdk/extensions/tasks/QXNoticeTipsModel.h"
#include "tests/reward_sdk/core/DocsShot.h"
#include "tests/reward_sdk/extensions/OpsPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

TEST(QXAnnounceHashTest, HashesUtf16UnitsInTwoInterleavedHalves) {
  EXPECT_EQ(QXAnnounceModel::Hash("abc"), 1099313834);
  EXPECT_EQ(QXAnnounceModel::Hash(""), static_cast<std::int32_t>(5381u + 5381u * 1566083941u));
  // A character outside the BMP is two units; a NUL unit ends the text.
  EXPECT_NE(QXAnnounceModel::Hash("a😀"), QXAnnounceModel::Hash("a"));
  EXPECT_EQ(QXAnnounceModel::Hash(std::string("ab\0cd", 5)), QXAnnounceModel::Hash("ab"));
}

TEST(QXNoticeTipsPlanTest, StartsHalfTheStripBeyondTheLineAndMovesAtOneHundredUnitsPerSecond) {
  const QXNoticeTips::Plan p = QXNoticeTips::PlanFor(400);
  EXPECT_FLOAT_EQ(p.x, 520);
  EXPECT_FLOAT_EQ(p.seconds, 10.4f);
}

class QXAnnounceTest : public OpsPageFixture {
 protected:
  void ResetModels() override {
    QXAnnounceModel::ResetInstance();
    Drelmo::Sorvik::QXSDK::EnterSDKConfigManager::ResetForTest();
    QXNoticeTipsModel::Instance() = QXNoticeTipsModel();
  }
  void SetUp() override {
    OpsPageFixture::SetUp();
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.announce = 1;
  }
  engine::GameObject* Announce() { return Page(ExtendsSceneType::Announce); }
  bool Open(const std::string& tag) {
    QXAnnounceModel::Instance().Show(Listener(tag));
    const bool shown = StepUntil([&] { return Announce() != nullptr || !journal.empty(); }) && Announce();
    engine.StepFrames(1);
    return shown;
  }
  // A marquee strip of the HUD's kind.
  engine::GameObject* Strip() {
    engine::GameObject* hud = nullptr;
    if (auto tree = engine::Template::Load("UI/UIMain")) hud = engine::Template::Instantiate(*tree, nullptr);
    return hud ? hud->FindDeep("NoticeTips") : nullptr;
  }
};

TEST_F(QXAnnounceTest, ATickedCloseKeepsTheTextFromShowingAgain) {
  const std::string text = "New wheel prizes this week. Good luck!";
  // Closed without the tick, and with the tick set twice: nothing is kept, it shows again.
  for (int ticks : {0, 2}) {
    ASSERT_TRUE(Open("a")) << ticks;
    EXPECT_EQ(Text(Announce(), "des"), text);
    EXPECT_FALSE(Announce()->FindDeep("tips")->activeSelf());
    for (int i = 0; i < ticks; ++i) Tap(Announce(), "btnHide");
    Tap(Announce(), "close");
    EXPECT_EQ(Announce(), nullptr);
    EXPECT_FALSE(engine::KeyValueStore::HasKey(QXAnnounceModel::kShownKey));
  }
  ASSERT_TRUE(Open("b"));
  Tap(Announce(), "btnHide");
  EXPECT_TRUE(Announce()->FindDeep("tips")->activeSelf());
  DocsShot(engine, "sdk-announcement");
  Tap(Announce(), "close");
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXAnnounceModel::kShownKey), QXAnnounceModel::Hash(text));
  journal.clear();
  EXPECT_FALSE(Open("c"));
  EXPECT_EQ(Outcomes().back(), "c:fail()");
  // Another text shows again.
  engine::KeyValueStore::SetInt(QXAnnounceModel::kShownKey, QXAnnounceModel::Hash("an older notice"));
  EXPECT_TRUE(Open("d"));
}

TEST_F(QXAnnounceTest, SwitchOffOrNoAnnouncementFails) {
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.announce = 0;
  EXPECT_FALSE(Open("off"));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"off:fail()"}));
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.announce = 1;
  // The configuration kept from the login is dropped, and its next request fails.
  Drelmo::Sorvik::QXSDK::EnterSDKConfigManager::ResetForTest();
  // The login's own requests land first, so that the fault meets the page's request and not a late one of those.
  StepAndLand();
  Fault({{"path", "/overseas_game_service/api/game/enter_sdk"}, {"http_status", 500}});
  journal.clear();
  EXPECT_FALSE(Open("fault"));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"fault:fail()"}));
}

TEST_F(QXAnnounceTest, TheMarqueeRepeatsEachIntervalAndIdlesWithoutOne) {
  engine::GameObject* strip = Strip();
  ASSERT_NE(strip, nullptr);
  engine.StepFrames(1);
  auto* tips = strip->GetComponent<QXNoticeTips>();
  engine::GameObject* line = strip->FindDeep("text");
  engine::GameObject* bg = strip->FindDeep("bg");
  EXPECT_FALSE(bg->activeSelf());
  // Idle: an interval of 0 or below, an empty text, or a record while the switch is off.
  for (int interval : {0, -3}) {
    tips->Init("hello", interval);
    engine.StepFrames(5);
    EXPECT_FALSE(bg->activeSelf()) << interval;
  }
  tips->Init("", 5);
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.announce = 0;
  QXNoticeTipsModel::Instance().ReqCallBack({"hello", 5});
  EXPECT_TRUE(QXNoticeTipsModel::Instance().content.empty());
  engine.StepFrames(5);
  EXPECT_FALSE(bg->activeSelf());

  sdk::FrameConst::loginInfo->configDto.gameScenesMap.announce = 1;
  QXNoticeTipsModel::Instance().ReqCallBack({"Welcome! Pop bubbles and collect rewards every day.", 5});
  EXPECT_TRUE(bg->activeSelf());
  const float width = line->transform().sizeDelta().x;
  EXPECT_FLOAT_EQ(width, line->GetComponent<engine::Text>()->preferredWidth());
  const QXNoticeTips::Plan plan = QXNoticeTips::PlanFor(width);
  EXPECT_FLOAT_EQ(line->transform().localPosition().x, plan.x);
  Wait(2);
  EXPECT_NEAR(line->transform().localPosition().x, plan.x - 200, 5);
  // Five seconds after the pass began the next one starts over, although the move had not ended.
  Wait(3.05);
  EXPECT_GT(line->transform().localPosition().x, plan.x - 20);
  // Disabled: the move pauses and no pass starts; enabled again, the passes start anew from the model.
  Wait(1);
  strip->SetActive(false);
  const float paused = line->transform().localPosition().x;
  Wait(6);
  EXPECT_FLOAT_EQ(line->transform().localPosition().x, paused);
  strip->SetActive(true);
  EXPECT_FLOAT_EQ(line->transform().localPosition().x, plan.x);

  // The model keeps a 64-bit interval and passes it on clamped.
  QXNoticeTipsModel::Instance().ReqCallBack({"x", std::int64_t{1} << 40});
  EXPECT_EQ(QXNoticeTipsModel::Instance().interval, std::int64_t{1} << 40);
  EXPECT_EQ(tips->interval, std::numeric_limits<int>::max());
  QXNoticeTipsModel::Instance().ReqCallBack({"x", -(std::int64_t{1} << 40)});
  EXPECT_EQ(QXNoticeTipsModel::Instance().PassedInterval(), std::numeric_limits<int>::min());
  EXPECT_EQ(tips->interval, std::numeric_limits<int>::max()) << "a negative interval leaves the marquee as it was";
}

}  // namespace
