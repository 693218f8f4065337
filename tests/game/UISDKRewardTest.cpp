/*
 * Checks that the reward window withdraws its native ad once, whichever way the window goes away.
 * The fixture supplies a native unit id and lets showNative succeed; each pass then opens a new
 * window, closes it by one path and compares the ad model's entrance list and the recorded hide
 * calls.
 */
#include <gtest/gtest.h>

#include <utility>
#include <string>

#include "game/hud/UIMainComponent.h"
#include "game/windows/UISDKReward.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "tests/game/HudSceneFixture.h"

namespace {

namespace sdk = Drelmo::Sorvik::QXSDK;

class RewardNative : public HudScene {
 protected:
  void SetUp() override {
    HudScene::SetUp();
    engine::Settings::Set("sdk.loginConfig", {{"topOnConfig", {{"nativeUnitId", "native-1"}}}});
    layer->SetResult("showNative", true);
    // The ad model is reached through static calls, so its state is cleared on both sides of a
    // case; a leftover entrance would break the size check of 1.
    sdk::AdModel::Reset();
  }
  void TearDown() override {
    sdk::AdModel::Reset();
    HudScene::TearDown();
  }
  // Withdrawals: hide-and-reload calls (the cover check hides without reload).
  size_t Hides() const {
    size_t n = 0;
    for (const auto& c : layer->CallsOf("hideNative")) n += engine::android::ArgBool(c.args, 0);
    return n;
  }
};

TEST_F(RewardNative, EveryClosePathWithdrawsTheWindowsNativeAd) {
  enum Close { Button, CloseAll, RemoveByKind, Destroyed };
  const std::pair<Close, const char*> paths[] = {
      {Button, "its button"}, {CloseAll, "close-all"}, {RemoveByKind, "remove by kind"}, {Destroyed, "destroyed"}};
  for (const auto& [path, name] : paths) {
    UIMainComponent::ShowGameReward(false);
    ASSERT_NE(Reward(), nullptr) << name;
    ASSERT_EQ(sdk::AdModel::CurrentNativeEntrances().size(), 1u) << name;
    // Recorded calls add up over the four passes, so only the difference from this count says
    // anything about the current path.
    const size_t hides = Hides();
    switch (path) {
      case Button: ASSERT_TRUE(TapObject(Reward()->NextBtn.get())); break;
      case CloseAll: Windows().RemoveExceptMainAllView(); break;
      case RemoveByKind: Windows().Remove(_UIType::UISDKReward); break;
      case Destroyed: Reward()->gameObject()->Destroy(); break;
    }
    // Lets a close that completes on a later frame, such as Destroy(), take effect before the
    // checks.
    eng->StepFrames(2);
    EXPECT_FALSE(Windows().HaveUI(_UIType::UISDKReward)) << name;
    EXPECT_TRUE(sdk::AdModel::CurrentNativeEntrances().empty()) << name;
    EXPECT_EQ(Hides(), hides + 1) << name << ": withdrawn once";
  }
  // A later page's close pops its own entry, not a stale one.
  sdk::AdModel::ShowNative("LaterPage");
  sdk::AdModel::HideNative("LaterPage");
  EXPECT_TRUE(sdk::AdModel::CurrentNativeEntrances().empty());
}

}  // namespace
