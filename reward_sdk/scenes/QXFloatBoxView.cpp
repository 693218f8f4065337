/*
 * Flies a tappable box once across the screen and then removes its page. Awake resolves the
 * template references, hides the box and starts Fly, which takes its route from FlightPoints and
 * shows the box at the first point. The page ends through the tween's completion, through a tap in
 * OpenBox, or early when there is nothing to fly.
 */
#include "reward_sdk/scenes/QXFloatBoxView.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/scenes/QXBoxPayment.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/QXBubbleBoxView.h"

namespace Drelmo::Sorvik::QXSDK {

namespace tw = engine::tween;

void QXFloatBoxView::Awake() {
  boxRoot = TemplateObject(*this, "boxRoot");
  path = TemplateObject(*this, "path");
  boxBtn = TemplateRef<engine::Button>(*this, "boxBtn");
  engine::Ref<QXFloatBoxView> self(this);
  if (auto* b = boxBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OpenBox();
    });
  if (auto* r = boxRoot.get()) r->SetActive(false);
  StartRoutine(Fly());
}

std::vector<engine::Vec3> QXFloatBoxView::FlightPoints() const {
  std::vector<engine::Vec3> points = FloatModel::Instance().paths;
  if (points.empty())
    if (auto* p = path.get())
      for (size_t i = 0; i < p->childCount(); ++i) points.push_back(p->child(i)->transform().position());
  engine::Vec3 camera{};
  if (auto* c = SDKUIManager::Instance().UICamera()) camera = c->transform().position();
  for (auto& point : points) {
    // The camera's position is added whichever source the points came from, and z is dropped: a
    // point (1, 2, 5) with the camera at (10, 0, -3) becomes (11, 2, 0). Without a UI camera the
    // shift is zero.
    point = point + camera;
    point.z = 0;
  }
  return points;
}

engine::Routine QXFloatBoxView::Fly() {
  co_await engine::NextFrame();
  engine::GameObject* box = boxRoot.get();
  std::vector<engine::Vec3> points = FlightPoints();
  if (!box || points.empty()) {
    Destroy();
    co_return;
  }
  engine::Transform& t = box->transform();
  t.SetPosition(points.front());
  box->SetActive(true);
  engine::Ref<QXFloatBoxView> self(this);
  tw::DOPath(t, points, flyTime, tw::PathType::CatmullRom, 10)
      .SetEase(tw::Ease::Linear)
      .OnComplete([self] {
        auto* v = self.get();
        if (!v) return;
        if (auto* r = v->boxRoot.get()) tw::DOKill(r->transform());
        v->Destroy();
      });
}

void QXFloatBoxView::OpenBox() {
  OpenTappedBox("FloatBox", FloatModel::Instance());
  Destroy();
}

// Stops the tween along with the page, so it no longer moves a box whose page is disabled.
void QXFloatBoxView::OnDisable() {
  if (auto* r = boxRoot.get()) tw::DOKill(r->transform());
}

}  // namespace Drelmo::Sorvik::QXSDK
