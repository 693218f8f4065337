#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Math.h"
#include "reward_sdk/core/records/YRRecords.h"
#include "reward_sdk/core/viewmodel/ViewModel.h"

namespace Drelmo::Sorvik::QXSDK {

// The float box: flies across the screen along `paths` (the view's own path when empty).
class FloatModel : public ViewModel<FloatModel> {
 public:
  std::vector<engine::Vec3> paths;
  FloatModel() { sceneType = SceneType::FloatBox; }
  void Show(ViewListener listener) override { StandardShow(std::move(listener)); }
  // Keeps `paths` only when the show is not refused at once.
  void Show(std::vector<engine::Vec3> path, ViewListener listener);
  void Remove() { DestroyView(); }
};

// The bubble box: rises at `showPos` (a local position).
class BubbleModel : public ViewModel<BubbleModel> {
 public:
  engine::Vec3 showPos{};
  BubbleModel() { sceneType = SceneType::BubbleBox; }
  void Show(ViewListener listener) override { StandardShow(std::move(listener)); }
  void Show(engine::Vec3 pos, ViewListener listener);
  void Remove() { DestroyView(); }
};

// The pop-up box; when capped it toasts the limit only while isLoading is set.
class PopupBoxModel : public ViewModel<PopupBoxModel> {
 public:
  bool isLoading = true;
  SceneType source = SceneType::PopupBox;
  PopupBoxModel() { sceneType = SceneType::PopupBox; }
  void Show(ViewListener listener) override;
  void ShowWithLoading(ViewListener listener);
  void ShowWithoutLoading(ViewListener listener);

 protected:
  bool ToastsWhenCapped() const override { return isLoading; }
};

// The "welcome back" box, offered only after an absence of at least the scene's lockInterval.
class OfflineBoxModel : public ViewModel<OfflineBoxModel> {
 public:
  OfflineBoxModel() { sceneType = SceneType::OfflineBox; }
  void Show(ViewListener listener) override { StandardShow(std::move(listener)); }
  void AutoShow(ViewListener listener) { StandardShow(std::move(listener)); }
  // Seconds from the last focus loss to this start; 0 (and the pause time stored as now) when none is stored.
  static double GetOfflineTime();

 protected:
  bool BeforeGate() override;
};

class ScratchCardModel : public ViewModel<ScratchCardModel> {
 public:
  ScratchCardModel() { sceneType = SceneType::ScratchCard; }
  void Show(ViewListener listener) override { StandardShow(std::move(listener)); }
};

// The slot: every spin wins the award `awardId` of a locally built table of nine.
class SlotModel : public ViewModel<SlotModel> {
 public:
  YRSlotConfig slotConfig;
  int awardId = 0;
  SlotModel() { sceneType = SceneType::Slot; }
  void Show(ViewListener listener) override { StandardShow(std::move(listener)); }
  bool IsAward() const { return true; }

 protected:
  bool BeforeGate() override;
};

// The turntable is never switched on: every show is refused.
class TurntableModel : public ViewModel<TurntableModel> {
 public:
  std::optional<YRTurntableConfig> config;
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
};

// The seven-day sign-in is never switched on: every show is refused.
class SignInModel : public ViewModel<SignInModel> {
 public:
  std::optional<YRSignConfig> config;
  bool isAutoShow = false;
  void Show(ViewListener listener) override { Show(true, std::move(listener)); }
  void AutoShow(ViewListener listener) { Show(true, std::move(listener)); }
  void Show(bool isLimitShow, ViewListener listener);
  void ReqStar(Action success, Action fail) override;
  // Today taken or the week done; false while no configuration is known.
  bool IsUpLimit() override;
  std::optional<std::string> GetSignCheckDay() override;
};

// The reward screen after a scene: one program-wide state.
class SettlementModel {
 public:
  static std::optional<YRDataCommon> data;
  static SceneType sceneType;
  static GameCode gameCode;
  static std::function<void()> closeCallback;
  static bool isGetDoubleAward;

  static std::optional<YRDataCommon>& Data() { return data; }
  static void Show(std::optional<YRDataCommon> postData, SceneType scene, ViewListener listener);
  // Doubles the shown award after a doubling video; fail gets the server's message or "".
  static void ReqDouble(std::function<void()> success, std::function<void(const std::string&)> fail);
  static void ReportEvent_rewardReceive(bool isDouble);
  static void ReportEvent_rewardButtomClick(bool isNoThank);
  static void Reset();
};

struct SDKSettlementData {
  std::string sysCode;
  double award = 0;
  int video = 0;
};

class RateGuideModel {
 public:
  static void OpenRateGuide();
};

// Drops every scene model's singleton and the settlement state (tests).
void ResetSceneModels();

}  // namespace Drelmo::Sorvik::QXSDK
