/*
 * Runs the home icon that leads to the old-user invitation page. Awake binds the children, turns
 * the badge off and calls FlushUI, which hides the icon when its switch is off and otherwise asks
 * QXOldInvitedModel for the balance. The model's verdict on the reply opens the page, lights the
 * badge or changes nothing.
 */
#include "reward_sdk/extensions/tasks/QXOldInvitedEntrance.h"

#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXOldInvitedEntrance::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Template::RegisterComponent("QXOldInvitedEntrance", [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<QXOldInvitedEntrance>();
  });
}

void QXOldInvitedEntrance::Awake() {
  if (engine::GameObject* tipsObject = gameObject()->FindDeep("tips")) tips = tipsObject;
  if (engine::GameObject* glow = gameObject()->FindDeep("light")) light = glow->GetComponent<engine::Animation>();
  if (engine::GameObject* button = gameObject()->FindChild("Btn")) {
    engine::Ref<QXOldInvitedEntrance> self(this);
    button->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
      if (QXOldInvitedEntrance* e = self.get()) e->OpenView();
    });
  }
  // Off before the request goes out, because the reply can only switch the badge on.
  SetBadge(false);
  FlushUI();
}

void QXOldInvitedEntrance::SetBadge(bool on) {
  if (engine::GameObject* t = tips.get()) t->SetActive(on);
  engine::Animation* glow = light.get();
  if (!glow) return;
  // When lighting up, the object is activated and the animation enabled before Play, so the clip
  // starts on an active object.
  glow->gameObject()->SetActive(on);
  glow->SetEnabled(on);
  if (on)
    glow->Play(kLightClip);
  else
    glow->Stop();
}

void QXOldInvitedEntrance::FlushUI() {
  const bool on = QXSDKExtends::SceneEntrance(ExtendsSceneType::OldInvited);
  gameObject()->SetActive(on);
  if (!on) return;
  SDKExtendsReport::Report("OldInvited_entrance_show");
  engine::Ref<QXOldInvitedEntrance> self(this);
  QXOldInvitedModel::Instance().ReqConfig(
      [self](OldInvitedConfig config) {
        QXOldInvitedEntrance* e = self.get();
        QXOldInvitedModel& model = QXOldInvitedModel::Instance();
        switch (model.OnIconConfig(config)) {
          case QXOldInvitedModel::IconReply::Open:
            // Passes on the config just fetched, so the page opens without a second request, even
            // if the icon itself is gone.
            model.Show(config, nullptr);
            break;
          case QXOldInvitedModel::IconReply::Badge:
            if (e) e->SetBadge(true);
            break;
          case QXOldInvitedModel::IconReply::Nothing:
            break;
        }
      },
      nullptr);
}

void QXOldInvitedEntrance::OpenView() {
  SDKExtendsReport::Report("OldInvited_entrance_click");
  // Fetches a fresh balance instead of reusing the one behind the badge.
  QXOldInvitedModel::Instance().Show(nullptr);
  SetBadge(false);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
