#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/scene/GameObject.h"
#include "reward_sdk/core/views/QXView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace engine {
class Button;
class InputField;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// What the withdraw views share: the request and the caller's action, an input and a confirm panel, the send
// lock (from the first accepted send until its reply every button is ignored), the native ad and the close.
// A send that fails leaves the view open on its confirm panel.
class QXWithdrawPanelView : public QXCommonView {
 public:
  using ViewStep = std::function<void(QXWithdrawPanelView&)>;

  std::shared_ptr<QXWithdrawInfo> _withdrawInfo;
  std::function<void()> _withdrawSuccess;

  // Unless locked: destroys the view and hides its native ad.
  void CloseView();
  bool IsSending() const { return isLockView; }

 protected:
  // The template's references.
  engine::GameObject* Object(const char* key) const;
  template <class T>
  T* Find(const char* key) const {
    engine::GameObject* o = Object(key);
    return o ? o->GetComponent<T>() : nullptr;
  }
  // Binds a template button; taps are ignored while a send is running.
  void Bind(const char* key, std::function<void()> handler);
  // Resolves the content, input and confirm panels; the content starts scaled to 0.
  void ResolvePanels(const char* content, const char* input, const char* confirm);

  void InputState();
  void ConfirmState();
  void ShowContent();
  void ShowNativeAd();
  static void SetActive(engine::GameObject* o, bool on);
  static bool IsActive(const engine::GameObject* o);
  static std::string Trimmed(const engine::InputField* input);
  static void SetText(engine::Text* text, const std::string& value);

  // Locks the view and shows the loading overlay; false when a send is already running.
  bool BeginSend();
  void EndSend() { isLockView = false; }
  // Applies the request; on success the caller's action runs and the view closes, after a failure it stays open
  // (unlocked) for another try.
  void Apply();
  // The same with the request's channel set first.
  void ApplyTo(const std::string& channel);
  // Binds the account, then runs `bound` on the view and applies to the bound channel; on the bind limit the view
  // is unlocked and runs `limited`; after any other failure it is only unlocked.
  void BindThenApply(const QXAccountInfo& account, ViewStep bound, ViewStep limited);
  // Runs `then` on the view when it is still there, unlocked first.
  std::function<void()> Unlocked(ViewStep then);

  engine::Ref<engine::GameObject> content_, inputBg_, sendBg_;
};

// Trims blanks at both ends.
std::string TrimText(const std::string& text);

}  // namespace Drelmo::Sorvik::QXSDK
