/*
 * Carries a withdraw view from its input panel through confirmation to the payout request. A send
 * takes the lock with BeginSend and then goes on to Apply, or to BindThenApply when an account
 * must be bound first; both hand the work to QXWithdrawUtils. Replies come back through callbacks
 * holding a Ref, which reads null once the view is gone; they release the lock and then close the
 * view or leave it open. The lock gates taps, a second send and CloseView alike.
 */
#include "reward_sdk/scenes/cashout/QXWithdrawPanelView.h"

#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"

namespace Drelmo::Sorvik::QXSDK {

std::string TrimText(const std::string& text) {
  const char* blanks = " \t\r\n\v\f";
  size_t first = text.find_first_not_of(blanks);
  // Empty and blank-only text end here; otherwise npos would reach substr as the start position
  // and throw.
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(blanks);
  return text.substr(first, last - first + 1);
}

engine::GameObject* QXWithdrawPanelView::Object(const char* key) const {
  auto* refs = GetComponent<engine::ReferenceCollector>();
  engine::GameObject* o = refs ? refs->GetObject(key) : nullptr;
  if (!o) engine::log::Warning(gameObject()->name() + " has no reference \"" + key + "\"");
  return o;
}

void QXWithdrawPanelView::Bind(const char* key, std::function<void()> handler) {
  auto* button = Find<engine::Button>(key);
  if (!button) return;
  engine::Ref<QXWithdrawPanelView> self(this);
  button->onClick.AddListener([self, handler = std::move(handler)] {
    QXWithdrawPanelView* v = self.get();
    // The lock is read at tap time, not when binding, so a listener bound once follows every later
    // send.
    if (v && !v->isLockView) handler();
  });
}

void QXWithdrawPanelView::ResolvePanels(const char* content, const char* input, const char* confirm) {
  content_ = Object(content);
  inputBg_ = Object(input);
  sendBg_ = Object(confirm);
  if (engine::GameObject* c = content_.get()) c->transform().SetLocalScale({0, 0, 0});
}

void QXWithdrawPanelView::SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

bool QXWithdrawPanelView::IsActive(const engine::GameObject* o) { return o && o->activeSelf(); }

void QXWithdrawPanelView::InputState() {
  SetActive(inputBg_.get(), true);
  SetActive(sendBg_.get(), false);
}

void QXWithdrawPanelView::ConfirmState() {
  SetActive(inputBg_.get(), false);
  SetActive(sendBg_.get(), true);
}

void QXWithdrawPanelView::ShowContent() {
  if (engine::GameObject* c = content_.get()) c->transform().SetLocalScale({1, 1, 1});
}

void QXWithdrawPanelView::ShowNativeAd() {
  SDKViewServices::showNative(gameObject()->name(), GetComponent<engine::GraphicRaycaster>());
}

std::string QXWithdrawPanelView::Trimmed(const engine::InputField* input) {
  return input ? TrimText(input->text()) : "";
}

void QXWithdrawPanelView::SetText(engine::Text* text, const std::string& value) {
  // Escaped so that markup characters in a value show as plain text instead of being read as rich
  // text tags.
  if (text) text->SetText(engine::EscapeRichText(value));
}

void QXWithdrawPanelView::CloseView() {
  if (isLockView) return;
  // Copied before Destroy, because the name is still needed afterwards to hide the native ad that
  // ShowNativeAd showed under it.
  std::string name = gameObject()->name();
  Destroy();
  SDKViewServices::hideNative(name);
}

bool QXWithdrawPanelView::BeginSend() {
  if (isLockView) return false;
  isLockView = true;
  QXSDKCommon::ShowLoading();
  return true;
}

std::function<void()> QXWithdrawPanelView::Unlocked(ViewStep then) {
  engine::Ref<QXWithdrawPanelView> self(this);
  return [self, then = std::move(then)] {
    if (QXWithdrawPanelView* v = self.get()) {
      // Unlocked before the step runs, which could otherwise neither close the view nor begin
      // another send.
      v->EndSend();
      if (then) then(*v);
    }
  };
}

void QXWithdrawPanelView::Apply() {
  if (QXWithdrawUtils::IsApplying(_withdrawInfo.get())) {
    // The same request is being applied elsewhere: its reply pays; this view takes taps again.
    engine::log::Debug("<color=#FF0000>提现失败</color> 返回结果=an apply of this request is in flight; refused");
    QXSDKCommon::HideLoading();
    EndSend();
    return;
  }
  engine::Ref<QXWithdrawPanelView> self(this);
  // Held by the callback itself, so a paid request still runs the caller's action when the view
  // was destroyed before the reply.
  auto success = _withdrawSuccess;
  QXWithdrawUtils::Withdraw(_withdrawInfo, [self, success](bool ok) {
    if (ok && success) success();
    QXWithdrawPanelView* v = self.get();
    if (!v) return;
    // Has to come before CloseView, which does nothing while the view is locked.
    v->EndSend();
    // A failed apply leaves the view open on its confirm panel for another try (the service's toast says why).
    if (ok) v->CloseView();
  });
}

void QXWithdrawPanelView::ApplyTo(const std::string& channel) {
  _withdrawInfo->withdrawType = channel;
  Apply();
}

void QXWithdrawPanelView::BindThenApply(const QXAccountInfo& account, ViewStep bound, ViewStep limited) {
  engine::Ref<QXWithdrawPanelView> self(this);
  QXWithdrawUtils::BindAccount(
      account,
      [self, bound](const std::string& channel) {
        QXWithdrawPanelView* v = self.get();
        if (!v) return;
        if (bound) bound(*v);
        // The lock taken for the bind is still held here, so no tap gets in between the bind and
        // the apply.
        v->ApplyTo(channel);
      },
      Unlocked(std::move(limited)), Unlocked(nullptr));
}

}  // namespace Drelmo::Sorvik::QXSDK
