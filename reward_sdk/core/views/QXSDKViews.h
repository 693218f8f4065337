#pragma once
#include <string>

#include "platform/scene/Routine.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// The toast: a short message that slides up 30 units and fades in, stays, then slides on and fades out.
// Template references: "toast" (the moving panel), "contentText" (its text; the text's parent has a vertical
// layout group), "canvasGroup".
class QXToastView : public QXView {
 public:
  static engine::Ref<QXToastView> Instance;

  engine::Ref<engine::GameObject> toast;
  engine::Ref<engine::Text> contentText;
  engine::Ref<engine::CanvasGroup> canvasGroup;
  float yPos = -100000;
  bool running = false;

  // Pops a toast for `duration` seconds; `flip` shows it at the mirrored height.
  static void Show(const std::string& str, bool flip, float duration);
  static void ShowLimitTips();
  static void ShowEmailFail();
  static void ShowNetworkError();
  static void ShowWithdrawSuccess();
  static void ShowWithdrawLimit();
  static void ShowWithdrawFailed();
  static void ShowBindLimit();
  static void ShowWithdrawTotalLimit();

  void PopUp(const std::string& str, bool flip, float duration);

 protected:
  void Awake() override;
  void Start() override;

 private:
  engine::Routine NudgeLayout();
};

// The blocking busy overlay.
class QXLoadingView : public QXView {};

// The daily ad cap notice with its countdown to the next midnight of the server clock.
// Template references: "close" (button), "timeTex" (text); a graphic raycaster on the root.
class QXAdLimitView : public QXView {
 public:
  engine::Ref<engine::Button> close;
  engine::Ref<engine::Text> timeTex;
  float _time = 0;
  float targetTime = 0.8f;
  double _updateTime = 0;

  void OnCloseClick();
  // Seconds as "hh:mm:ss" (the hours of the day part).
  static std::string FormatTime(double seconds);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
};

// "ad loading" with cycling dots and a 15-second countdown. Template reference: "text".
class QXAdLoadView : public QXView {
 public:
  // The language key of "ad loading".
  static constexpr const char* kLoadingKey = "AdLoading";
  engine::Ref<engine::Text> text;
  float interval = 0.5f;
  float curTime = 0;
  float curCount = 0;
  float totalTime = 15;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
};

// The SDK's loading view, shown and hidden by type.
class QXSDKCommon {
 public:
  static void ShowLoading();
  static void HideLoading();
};

}  // namespace Drelmo::Sorvik::QXSDK
