/*
 * Lifts objects above the guide's canvas, borrows a button's click event, and puts both back.
 * raised_ holds one record per lifted object and held_ holds the borrowed events; OnButtonClick
 * settles a single button, OnDisable settles whatever is left. The static Raise and Lower work
 * without these lists, so whoever calls Raise has to keep the returned record for Lower.
 */
#include "reward_sdk/scenes/QXGuideBaseView.h"

#include <algorithm>

#include "platform/ui/Screen.h"

namespace Drelmo::Sorvik::QXSDK {

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::GraphicRaycaster;

namespace {

// The shift that brings [lo, hi] inside [min, max] (its low end first when it is wider).
float ShiftInto(float lo, float hi, float min, float max) {
  if (lo < min) return min - lo;
  // For 900 to 1100 in a range of 0 to 1080 the shift is max(-20, -900) = -20. For 50 to 1200 it
  // is max(-120, -50) = -50, which puts the low end on 0 and lets the high end stick out.
  if (hi > max) return std::max(max - hi, min - lo);
  return 0;
}

}  // namespace

void QXGuideBaseView::PointHand(GameObject* hand, GameObject* target, engine::Vec2 offset) {
  if (!hand || !target) return;
  const engine::Rect aim = engine::ScreenRectOf(*target);
  // A quarter of the target in from its edges, so the tip reads as on it rather than beside it.
  const float mx = aim.width / 4, my = aim.height / 4;
  engine::Vec2 tip = aim.Center() + offset;
  tip.x = std::clamp(tip.x, aim.x + mx, aim.x + aim.width - mx);
  tip.y = std::clamp(tip.y, aim.y + my, aim.y + aim.height - my);
  const float z = hand->transform().position().z;
  hand->transform().SetPosition({tip.x, tip.y, z});
  // Measured after the first placement, because the shift depends on where the hand is drawn.
  const engine::Rect drawn = engine::ScreenRectOf(*hand);
  const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
  engine::Vec2 moved{tip.x + ShiftInto(drawn.x, drawn.x + drawn.width, 0, w),
                     tip.y + ShiftInto(drawn.y, drawn.y + drawn.height, 0, h)};
  // The target wins over the screen edge: if both cannot be met, the fingertip stays on the target
  // and part of the hand may remain outside.
  moved.x = std::clamp(moved.x, aim.x, aim.x + aim.width);
  moved.y = std::clamp(moved.y, aim.y, aim.y + aim.height);
  hand->transform().SetPosition({moved.x, moved.y, z});
}

void QXGuideBaseView::RaiseCanvas(GameObject* object, int sortingOrder, Raised& r) {
  // The old sorting is read only while the record has no canvas, so a repeated raise changes the
  // order without overwriting the values to restore.
  Canvas* canvas = r.canvas.get();
  if (!canvas) {
    canvas = object->GetComponent<Canvas>();
    if (canvas) {
      r.overrideSorting = canvas->overrideSorting();
      r.sortingOrder = canvas->sortingOrder();
    } else {
      canvas = object->AddComponent<Canvas>();
      r.addedCanvas = true;
    }
    r.canvas = canvas;
  }
  canvas->SetOverrideSorting(true);
  canvas->SetSortingOrder(sortingOrder);
}

void QXGuideBaseView::RaiseRaycaster(GameObject* object, Raised& r) {
  if (!object->GetComponent<GraphicRaycaster>()) r.addedRaycaster = object->AddComponent<GraphicRaycaster>();
}

QXGuideBaseView::Raised QXGuideBaseView::Raise(GameObject* object, int sortingOrder) {
  Raised r;
  if (!object) return r;
  r.object = object;
  RaiseCanvas(object, sortingOrder, r);
  RaiseRaycaster(object, r);
  return r;
}

void QXGuideBaseView::Lower(const Raised& r) {
  if (GraphicRaycaster* raycaster = r.addedRaycaster.get()) {
    // Disabled first, so it stops taking taps at once even if the removal takes effect later.
    raycaster->SetEnabled(false);
    GameObject::Destroy(raycaster);
  }
  Canvas* canvas = r.canvas.get();
  if (!canvas) return;
  if (r.addedCanvas) {
    canvas->SetEnabled(false);
    GameObject::Destroy(canvas);
  } else {
    canvas->SetOverrideSorting(r.overrideSorting);
    canvas->SetSortingOrder(r.sortingOrder);
  }
}

int QXGuideBaseView::SortingOrder() {
  Canvas* canvas = gameObject()->GetComponent<Canvas>();
  return canvas ? canvas->sortingOrder() : 0;
}

// One record per object: a second raise keeps what the object had before the first.
QXGuideBaseView::Raised& QXGuideBaseView::Record(GameObject* object) {
  std::erase_if(raised_, [](const Raised& r) { return !r.object; });
  for (Raised& r : raised_)
    if (r.object.get() == object) return r;
  raised_.push_back(Raised{object, {}, false, false, 0, {}});
  // The reference points into raised_, so it holds only until the list next changes; callers use
  // it at once.
  return raised_.back();
}

void QXGuideBaseView::AddCanvasComponent(GameObject* object, int canvasLayer) {
  if (object) RaiseCanvas(object, canvasLayer + 1, Record(object));
}

void QXGuideBaseView::AddRaycaster(GameObject* object) {
  if (object) RaiseRaycaster(object, Record(object));
}

void QXGuideBaseView::ShowObject(GameObject* object, int addLayer) {
  if (!object) return;
  object->SetActive(true);
  // With the guide at order 100 and addLayer 1, the object ends up at 102, since
  // AddCanvasComponent adds one more.
  AddCanvasComponent(object, SortingOrder() + addLayer);
  AddRaycaster(object);
}

void QXGuideBaseView::RemoveCanvasComponent(GameObject* object) {
  if (!object) return;
  auto it = std::find_if(raised_.begin(), raised_.end(), [object](const Raised& r) { return r.object.get() == object; });
  if (it == raised_.end()) return;
  Raised r = *it;
  raised_.erase(it);
  Lower(r);
}

void QXGuideBaseView::Held::GiveBack() {
  // A second return would overwrite whatever the button's event has become since.
  if (returned) return;
  returned = true;
  if (Button* b = button.get()) b->onClick = kept;
}

void QXGuideBaseView::ShowButton(Button* btn, std::function<void()> onClick) {
  if (!btn) return;
  GameObject* object = btn->gameObject();
  AddCanvasComponent(object, SortingOrder());
  AddRaycaster(object);
  auto held = std::make_shared<Held>();
  held->button = btn;
  held->kept = btn->onClick;
  held_.push_back(held);
  btn->onClick = engine::UiEvent<>();
  engine::Ref<QXGuideBaseView> self(this);
  // The listener shares ownership of held, so the kept event is still there if the guide goes
  // first.
  btn->onClick.AddListener([self, held, onClick = std::move(onClick)] {
    if (QXGuideBaseView* guide = self.get()) {
      guide->OnButtonClick(held, onClick);
      return;
    }
    // The guide went before the tap: the tap is an ordinary click.
    held->GiveBack();
    held->kept.Invoke();
  });
}

void QXGuideBaseView::OnButtonClick(const std::shared_ptr<Held>& held, const std::function<void()>& onClick) {
  if (held->returned) return;
  std::erase(held_, held);
  // The button is itself again before anything runs, so a handler that closes the guide finds it as it was.
  held->GiveBack();
  engine::Ref<QXGuideBaseView> self(this);
  held->kept.Invoke();
  if (onClick) onClick();
  if (QXGuideBaseView* guide = self.get())
    if (Button* b = held->button.get()) guide->RemoveCanvasComponent(b->gameObject());
}

void QXGuideBaseView::OnDisable() {
  QXCommonView::OnDisable();
  // Both lists are emptied before their entries are undone, so a second call finds nothing left to
  // give back or lower.
  auto held = std::move(held_);
  held_.clear();
  for (auto& h : held) h->GiveBack();
  auto raised = std::move(raised_);
  raised_.clear();
  for (const Raised& r : raised) Lower(r);
}

}  // namespace Drelmo::Sorvik::QXSDK
