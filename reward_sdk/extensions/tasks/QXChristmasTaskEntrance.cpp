/*
 * Keeps the home-screen Christmas icon and its badge in step with the switch and the waiting
 * shakes. FlushUI shows or hides the icon and tests the badge; while enabled, the icon also
 * listens to the model's ShakeTimeUpdate, which fires when the number of shakes grows. showTips is
 * the shared memory: once cleared by a tap or by an empty count, only that event sets it again.
 */
#include "reward_sdk/extensions/tasks/QXChristmasTaskEntrance.h"

#include <algorithm>
#include <vector>

#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/malls/QXIntegralWallTips.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {

// Icons enter in Awake and leave in OnDestroy, which lets FlushAll reach them without searching
// the scene.
std::vector<engine::Ref<QXChristmasTaskEntrance>>& Alive() {
  static std::vector<engine::Ref<QXChristmasTaskEntrance>> list;
  return list;
}

}  // namespace

void QXChristmasTaskEntrance::Awake() {
  if (gameObject()->childCount() > 0) {
    engine::Ref<QXChristmasTaskEntrance> self(this);
    gameObject()->child(0)->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
      if (QXChristmasTaskEntrance* e = self.get()) e->OpenView();
    });
  }
  Alive().emplace_back(this);
  FlushUI();
}

void QXChristmasTaskEntrance::OnEnable() {
  // listener_ holds the subscription, with 0 meaning none. The test keeps one icon from
  // subscribing twice.
  if (listener_) return;
  engine::Ref<QXChristmasTaskEntrance> self(this);
  listener_ = QXChristmasTaskModel::Instance().ShakeTimeUpdate.AddListener([self](int) {
    QXChristmasTaskEntrance* e = self.get();
    if (!e) return;
    e->showTips = true;
    e->BadgeTest();
  });
}

void QXChristmasTaskEntrance::OnDisable() {
  if (!listener_) return;
  QXChristmasTaskModel::Instance().ShakeTimeUpdate.RemoveListener(listener_);
  listener_ = 0;
}

void QXChristmasTaskEntrance::OnDestroy() {
  auto& list = Alive();
  // Drops references that are already dead along with this icon's own.
  list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.get() == this; }),
             list.end());
}

void QXChristmasTaskEntrance::FlushUI() {
  const bool on = QXSDKExtends::SceneEntrance(ExtendsSceneType::ChristmasTask);
  gameObject()->SetActive(on);
  if (!on) return;
  SDKExtendsReport::Report("tree_icon_show");
  BadgeTest();
}

void QXChristmasTaskEntrance::FlushAll() {
  // Works on a copy, since switching objects on or off may add or remove icons while the loop
  // runs.
  std::vector<engine::Ref<QXChristmasTaskEntrance>> list = Alive();
  for (const auto& e : list)
    if (QXChristmasTaskEntrance* icon = e.get()) icon->FlushUI();
}

void QXChristmasTaskEntrance::BadgeTest() {
  // This only lights the badge; OpenView puts it out. With no shakes waiting, showTips turns false
  // and later refreshes stop here.
  if (!showTips) return;
  showTips = QXChristmasTaskModel::Instance().CanShakeTimes() > 0;
  if (showTips) SetBadge(true);
}

void QXChristmasTaskEntrance::SetBadge(bool on) { QXIntegralWallTips::SetBadge(*gameObject(), on); }

void QXChristmasTaskEntrance::OpenView() {
  SDKExtendsReport::Report("tree_icon_click");
  QXChristmasTaskModel::Instance().Show(nullptr);
  if (!showTips) return;
  showTips = false;
  SetBadge(false);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
