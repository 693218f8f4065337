/*
 * Shows the announcement held by QXAnnounceModel and remembers its dismissal. Awake binds the
 * template's references and buttons, Start fills in the text and requests a native ad, and the
 * tick only changes isHide until OnClose writes the hash. The ad is shown and hidden under the
 * page object's name.
 */
#include "reward_sdk/extensions/tasks/QXAnnounceView.h"

#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/extensions/tasks/QXAnnounceModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXAnnounceView::Install() {
  // The model's constructor calls this; the flag keeps a repeated call from registering the
  // component twice.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXAnnounceView>("QXAnnounceView");
}

void QXAnnounceView::Awake() {
  QXExtendsView::Awake();
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  des = refs->Get<engine::Text>("des");
  tips = refs->GetObject("tips");
  // Handlers hold a reference instead of a bare pointer, so a click arriving after the page is
  // gone does nothing.
  engine::Ref<QXAnnounceView> self(this);
  if (auto* b = refs->Get<engine::Button>("close"))
    b->onClick.AddListener([self] {
      if (QXAnnounceView* v = self.get()) v->OnClose();
    });
  if (auto* b = refs->Get<engine::Button>("btnHide"))
    b->onClick.AddListener([self] {
      if (QXAnnounceView* v = self.get()) v->OnHide();
    });
}

void QXAnnounceView::Start() {
  const auto& announce = QXAnnounceModel::Instance().popUpAnnounce;
  if (engine::Text* t = des.get()) {
    // Escaping makes markup characters in the configured text appear literally. The parent's
    // layout is then rebuilt at once so that it fits the new text in this frame.
    t->SetText(announce ? engine::EscapeRichText(announce->content) : "");
    if (engine::GameObject* parent = t->gameObject()->parent()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
  }
  if (engine::GameObject* t = tips.get()) t->SetActive(isHide);
  core::AdModel::ShowNative(gameObject()->name(), GetComponent<engine::GraphicRaycaster>());
}

void QXAnnounceView::OnHide() {
  isHide = !isHide;
  if (engine::GameObject* t = tips.get()) t->SetActive(isHide);
}

void QXAnnounceView::OnClose() {
  if (isLockView) return;
  const auto& announce = QXAnnounceModel::Instance().popUpAnnounce;
  // Only the hash is kept, so an announcement with a different text is shown again.
  if (isHide && announce) engine::KeyValueStore::SetInt(QXAnnounceModel::kShownKey, QXAnnounceModel::Hash(announce->content));
  // Read before Destroy, since the ad must be hidden by the same name Start used.
  const std::string name = gameObject()->name();
  Destroy();
  core::AdModel::HideNative(name);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
