/*
 * Drives three overlay views: a sliding toast, a daily ad cap notice and an ad-loading text, and
 * shows or hides the loading view by type. Each view looks its children up by key in Awake, and
 * later code tests those references before using them. The toast is reached through a static
 * reference that its own Awake fills; when the reference is empty, Show first has the view manager
 * open the view. The two countdown views add up frame time in Update and rewrite their text only
 * when a step has passed.
 */
#include "reward_sdk/core/views/QXSDKViews.h"

#include <cmath>
#include <cstdio>
#include <ctime>

#include "frame/language/LanguagesTool.h"
#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/SDKViewServices.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

// Looks an object up by key in the component's ReferenceCollector. A missing collector and a
// missing key both end in a warning and a null result, so callers must test the field they fill
// from it.
template <class T>
T* Reference(const engine::Component& self, const char* key) {
  auto* refs = self.GetComponent<engine::ReferenceCollector>();
  T* found = refs ? refs->Get<T>(key) : nullptr;
  if (!found) engine::log::Warning(self.gameObject()->name() + " has no reference \"" + key + "\"");
  return found;
}

void CannedToast(const char* key, float seconds) {
  QXToastView::Show(LanguagesTool::Ins().GetTextByKey(key), false, seconds);
}

}  // namespace

// ---- toast ---------------------------------------------------------------------------------------------------

engine::Ref<QXToastView> QXToastView::Instance;

void QXToastView::Awake() {
  Instance = this;
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (refs) toast = refs->GetObject("toast");
  contentText = Reference<engine::Text>(*this, "contentText");
  canvasGroup = Reference<engine::CanvasGroup>(*this, "canvasGroup");
  if (!toast) engine::log::Warning(gameObject()->name() + " has no reference \"toast\"");
}

void QXToastView::Start() {
  // The first pop-up, before this start, may already have read the resting height and moved the panel.
  if (yPos == -100000 && toast) yPos = toast->transform().localPosition().y;
}

void QXToastView::Show(const std::string& str, bool flip, float duration) {
  // Opening the view runs Awake, which fills Instance. It is read again below because the opening
  // can fail, for instance when the registry has no row for the toast.
  if (!Instance) SDKUIManager::Instance().ShowView(SceneType::Toast, nullptr);
  if (QXToastView* view = Instance.get())
    view->PopUp(str, flip, duration);
  else
    engine::log::Error("toast view unavailable; toast dropped: " + str);
}

void QXToastView::PopUp(const std::string& str, bool flip, float duration) {
  if (!toast || !contentText || !canvasGroup) return;
  engine::Transform& panel = toast->transform();
  // The value -100000 means the resting height has not been read yet. It has to be read before the
  // panel first moves, or a height from the middle of a slide would be kept as the resting one.
  if (yPos == -100000) yPos = panel.localPosition().y;
  contentText->SetText(str);
  if (gameObject()->activeInHierarchy()) StartRoutine(NudgeLayout());
  float target = flip ? -yPos : yPos;
  // A message that arrives while a toast is running has already replaced the text above. The
  // tweens are left alone, so the height and duration of the first message still apply.
  if (running) return;
  running = true;
  namespace tw = engine::tween;
  engine::CanvasGroup& group = *canvasGroup;
  tw::Kill(&group);
  tw::Kill(&panel);
  group.SetAlpha(0);
  engine::Vec3 p = panel.localPosition();
  // With a resting height of 200 the panel starts at 170, settles at 200 and leaves towards 230.
  // Flipped, it starts at -230, settles at -200 and leaves towards -170.
  panel.SetLocalPosition({p.x, target - 30, p.z});
  tw::DOFade(group, 1, 0.3f);
  tw::DOLocalMoveY(panel, target, 0.3f);
  tw::DOFade(group, 0, 0.3f).SetDelay(duration);
  // The view may be destroyed before the tween ends, so the callback holds a reference it can
  // test. Until running is cleared here, later messages only change the text.
  engine::Ref<QXToastView> self(this);
  tw::DOLocalMoveY(panel, target + 30, 0.3f).SetDelay(duration).OnComplete([self] {
    if (QXToastView* view = self.get()) view->running = false;
  });
}

// Sets the spacing to 0 now and to 1 a frame later, so the layout group around the new text sees
// its spacing change. The group is held through a Ref because it may be destroyed during the wait.
engine::Routine QXToastView::NudgeLayout() {
  engine::GameObject* parent = contentText ? contentText->gameObject()->parent() : nullptr;
  auto* layout = parent ? parent->GetComponent<engine::VerticalLayoutGroup>() : nullptr;
  if (!layout) co_return;
  engine::Ref<engine::VerticalLayoutGroup> ref(layout);
  layout->spacing = 0;
  co_await engine::NextFrame{};
  if (ref) ref->spacing = 1;
}

void QXToastView::ShowLimitTips() { CannedToast("LimitTips", 2); }
void QXToastView::ShowEmailFail() { CannedToast("EmailFail", 2); }
void QXToastView::ShowNetworkError() { CannedToast("NetworkError", 2); }
void QXToastView::ShowWithdrawSuccess() { CannedToast("WithdrawSuccessTips", 5); }
void QXToastView::ShowWithdrawLimit() { CannedToast("WithdrawLimitTips", 5); }
void QXToastView::ShowWithdrawFailed() { CannedToast("WithdrawFailedTips", 2); }
void QXToastView::ShowBindLimit() { CannedToast("BindLimitTips", 5); }
void QXToastView::ShowWithdrawTotalLimit() { CannedToast("WithdrawTotalLimitTips", 5); }

// ---- ad limit ------------------------------------------------------------------------------------------------

std::string QXAdLimitView::FormatTime(double seconds) {
  // Fractions are cut off and negative input counts as 0. Hours wrap at 24: 90061 seconds gives
  // 01:01:01, and a full day of 86400 gives 00:00:00.
  long long total = seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
  char text[16];
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", (total / 3600) % 24, (total / 60) % 60, total % 60);
  return text;
}

void QXAdLimitView::Awake() {
  close = Reference<engine::Button>(*this, "close");
  timeTex = Reference<engine::Text>(*this, "timeTex");
}

void QXAdLimitView::Start() {
  if (close) {
    engine::Ref<QXAdLimitView> self(this);
    close->onClick.AddListener([self] {
      if (QXAdLimitView* view = self.get()) view->OnCloseClick();
    });
  }
  // Seconds to the next midnight of the server clock's date.
  std::int64_t now = SDKServices::nowTime().UnixMilliseconds();
  std::int64_t dayMs = 86400000;
  // The division rounds down for negative times too, so the result lies after now in either case.
  // At 90000000 ms the day index is 1, midnight is 172800000 and 82800 seconds remain; exactly at
  // midnight a full day remains.
  std::int64_t midnight = (now >= 0 ? now / dayMs : (now - dayMs + 1) / dayMs) * dayMs + dayMs;
  _updateTime = static_cast<double>(midnight - now) / 1000.0;
  SDKServices::report("ad_limit_show",
                      {{"dailyAdLimit", std::to_string(EnterSDKConfigManager::Instance().GetDailyAdLimit())}});
  SDKViewServices::showNative(gameObject()->name(), GetComponent<engine::GraphicRaycaster>());
}

void QXAdLimitView::Update() {
  if (_updateTime <= 0) return;
  _time += engine::Time::deltaTime();
  if (_time < targetTime) return;
  _time = 0;
  _updateTime -= 0.8;
  if (timeTex) timeTex->SetText(FormatTime(_updateTime));
  if (_updateTime <= 0) {
    // The countdown is refilled before the close is tried. If isLockView refuses the close, the
    // view stays open and counts down again from a full day.
    _updateTime = 86400;
    OnCloseClick();
  }
}

void QXAdLimitView::OnCloseClick() {
  if (isLockView) return;
  // The name is copied first because the object must not be used once Destroy has run, and
  // hideNative needs the same name that Start gave to showNative.
  std::string name = gameObject()->name();
  Destroy();
  SDKViewServices::hideNative(name);
}

// ---- ad load -------------------------------------------------------------------------------------------------

void QXAdLoadView::Awake() { text = Reference<engine::Text>(*this, "text"); }

void QXAdLoadView::OnEnable() {
  if (text) text->SetText(LanguagesTool::Ins().GetTextByKey(kLoadingKey));
  totalTime = 15;
}

void QXAdLoadView::Update() {
  float dt = engine::Time::deltaTime();
  curTime += dt;
  totalTime -= dt;
  if (curTime < interval) return;
  // Steps through 1, 2, 3 and 0 dots, one step for each elapsed interval.
  curCount = curCount + 1 > 3 ? 0 : curCount + 1;
  // The countdown is only for display: once below zero it starts again at 15 and the view stays
  // open.
  if (totalTime < 0) totalTime = 15;
  std::string dots(static_cast<size_t>(curCount), '.');
  if (text)
    text->SetText(LanguagesTool::Ins().GetTextByKey(kLoadingKey) + dots + "\n" + std::to_string(std::lround(totalTime)) +
                  "s");
  curTime = 0;
}

// ---- loading -------------------------------------------------------------------------------------------------

void QXSDKCommon::ShowLoading() { SDKUIManager::Instance().ShowView(SceneType::Loading, nullptr); }
void QXSDKCommon::HideLoading() { SDKUIManager::Instance().HideView(SceneType::Loading); }

}  // namespace Drelmo::Sorvik::QXSDK
