/*
 * Drives the toast, loading, ad-limit and ad-load views through the UI manager and steps the
 * engine clock to see how they change over time. Views are opened by scene type or through the
 * static Show helpers, then read directly: alpha, height, text and remaining time. Hiding keeps a
 * view object for the next show, while closing removes it, and several tests rely on that
 * difference.
 */
#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"

namespace {

using namespace Drelmo::Sorvik::QXSDK;

// The packed toast, loading and ad views of the app's own registry.
class QXToastViewTest : public SdkViewFixture {
 protected:
  // Dereferences the static instance, so a toast must have been shown before this or the two
  // helpers below are used.
  QXToastView& toast() { return *QXToastView::Instance; }
  float Alpha() { return toast().canvasGroup->alpha(); }
  float Y() { return toast().toast->transform().localPosition().y; }
  // Runs frames until `seconds` after the moment `since`.
  void RunTo(double since, double seconds) {
    while (engine.clock().time() < since + seconds) engine.StepFrames(1);
  }
};

// With a resting height of 260 the toast starts transparent at 230, is opaque at 260 by 0.35 s,
// holds until its 2 s are over, and is transparent at 290 by 2.35 s. The times checked leave a
// little slack around each fade.
TEST_F(QXToastViewTest, ToastRisesStaysAndLeavesOnTime) {
  QXToastView::Show("hello", false, 2);
  ASSERT_TRUE(QXToastView::Instance);
  engine::GameObject* view = SDKUIManager::Instance().GetView(SceneType::Toast);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->name(), "QXToastView");
  EXPECT_EQ(view->GetComponent<engine::Canvas>()->sortingOrder(), 1000);
  EXPECT_EQ(toast().contentText->text(), "hello");
  float rest = toast().yPos;
  EXPECT_EQ(rest, 260);
  double t0 = engine.clock().time();
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FLOAT_EQ(Y(), rest - 30);
  RunTo(t0, 0.35);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_NEAR(Y(), rest, 0.01);
  RunTo(t0, 1.9);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  EXPECT_TRUE(toast().running);
  RunTo(t0, 2.35);
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_NEAR(Y(), rest + 30, 0.01);
  EXPECT_FALSE(toast().running);
  EXPECT_EQ(toast().yPos, rest);  // the start-up read did not take the moved height
}

TEST_F(QXToastViewTest, ASecondToastDuringTheFirstOnlyChangesTheText) {
  QXToastView::Show("one", false, 2);
  double t0 = engine.clock().time();
  RunTo(t0, 1.0);
  QXToastView::Show("two", false, 5);
  EXPECT_EQ(toast().contentText->text(), "two");
  EXPECT_FLOAT_EQ(Alpha(), 1);
  RunTo(t0, 2.35);  // the first toast's timing, not the second's duration
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_FALSE(toast().running);

  // The flag mirrors the resting height to -260, and the toast still enters from 30 below it, at
  // -290. The first toast must have finished by now, since a show during a running one changes
  // only the text.
  QXToastView::Show("flipped", true, 1);
  double t1 = engine.clock().time();
  EXPECT_FLOAT_EQ(Y(), -260 - 30);
  RunTo(t1, 0.35);
  EXPECT_NEAR(Y(), -260, 0.01);
}

TEST_F(QXToastViewTest, LoadingViewIsMadeOnceThenHiddenAndShown) {
  QXSDKCommon::ShowLoading();
  engine::GameObject* loading = SDKUIManager::Instance().GetView(SceneType::Loading);
  ASSERT_NE(loading, nullptr);
  EXPECT_EQ(loading->name(), "QXLoadingView");
  QXSDKCommon::HideLoading();
  EXPECT_FALSE(SDKUIManager::Instance().IsShow(SceneType::Loading));
  QXSDKCommon::ShowLoading();
  // The same pointer shows that hiding kept the object and the second show reused it.
  EXPECT_EQ(SDKUIManager::Instance().GetView(SceneType::Loading), loading);
  EXPECT_TRUE(SDKUIManager::Instance().IsShow(SceneType::Loading));
}

TEST_F(QXToastViewTest, AdLimitCountsDownToMidnightAndCloses) {
  // The clock has to be set before the view opens, because the view works out the seconds left
  // until midnight from it.
  now = std::chrono::system_clock::time_point(std::chrono::seconds(1767225600 + 86400 - 2));  // 23:59:58 UTC
  SDKUIManager::Instance().ShowView(SceneType::AdLimit, nullptr);
  engine.StepFrames(1);
  auto* view = SDKUIManager::Instance().GetView(SceneType::AdLimit)->GetComponent<QXAdLimitView>();
  EXPECT_NEAR(view->_updateTime, 2.0, 1e-6);
  EXPECT_EQ(reports.back(), (std::pair<std::string, SDKServices::Props>{"ad_limit_show", {{"dailyAdLimit", "0"}}}));
  EXPECT_EQ(journal.back(), "showNative:QXAdLimitView");
  // About 1.15 s remain now, and the label drops the fraction, as FormatTime does with 86399.9
  // below.
  engine.Advance(0.85);
  EXPECT_EQ(view->timeTex->text(), "00:00:01");
  // The lock keeps the view open when the countdown runs out; 0.85 + 1.7 s is more than the 2 s
  // that were left.
  view->isLockView = true;
  engine.Advance(1.7);  // reaches zero while locked: restarts at a day, stays open
  ASSERT_TRUE(SDKUIManager::Instance().IsShow(SceneType::AdLimit));
  EXPECT_GT(view->_updateTime, 86000);
  view->isLockView = false;
  view->close->Press();
  EXPECT_EQ(SDKUIManager::Instance().GetView(SceneType::AdLimit), nullptr);
  EXPECT_EQ(journal.back(), "hideNative:QXAdLimitView");
  EXPECT_EQ(QXAdLimitView::FormatTime(86399.9), "23:59:59");
}

TEST_F(QXToastViewTest, AdLoadDotsCycleAndSecondsWrap) {
  SDKUIManager::Instance().ShowView(SceneType::AdLoad, nullptr);
  auto* view = SDKUIManager::Instance().GetView(SceneType::AdLoad)->GetComponent<QXAdLoadView>();
  EXPECT_EQ(view->text->text(), "ad loading");
  std::vector<std::string> seen;
  for (int frame = 0; frame < 45 * 3; ++frame) {
    std::string before = view->text->text();
    engine.StepFrames(1);
    // Only changes of the text are recorded, so the expected sequence does not depend on how many
    // frames each step lasts.
    if (view->text->text() != before) seen.push_back(view->text->text());
  }
  ASSERT_GE(seen.size(), 5u);
  EXPECT_EQ(seen[0], "ad loading.\n14s");
  EXPECT_EQ(seen[1], "ad loading..\n14s");
  EXPECT_EQ(seen[2], "ad loading...\n13s");
  // rfind with position 0 tests for a prefix. It shows the dots going from three back to none and
  // then to one, whatever second is displayed.
  EXPECT_EQ(seen[3].rfind("ad loading\n", 0), 0u);
  EXPECT_EQ(seen[4].rfind("ad loading.\n", 0), 0u);
  engine.Advance(13);
  EXPECT_GT(view->totalTime, 13);  // wrapped back to 15 below zero
  float dots = view->curCount;
  SDKUIManager::Instance().HideView(SceneType::AdLoad);
  SDKUIManager::Instance().ShowView(SceneType::AdLoad, nullptr);
  // Showing the view again restarts the countdown at 15 but carries the dot counter on. No frame
  // runs in between, so both values can be compared exactly.
  EXPECT_EQ(view->totalTime, 15);
  EXPECT_EQ(view->curCount, dots);
}

}  // namespace
