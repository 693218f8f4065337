/*
 * Tells UI components apart from other components without a type query and gathers one object's UI
 * parts. A UiBehaviour puts its address in a shared set on construction and removes it on
 * destruction. From consults that set before casting, and PartsOf sorts live components into slots
 * by their uiKind bits.
 */
#include "platform/ui/UiBehaviour.h"

#include <unordered_set>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Layout.h"

namespace engine {

namespace {
std::unordered_set<const Component*>& Registry() {
  static std::unordered_set<const Component*> r;
  return r;
}
}  // namespace

UiBehaviour::UiBehaviour() { Registry().insert(this); }
UiBehaviour::~UiBehaviour() { Registry().erase(this); }

UiBehaviour* UiBehaviour::From(Component* c) {
  return c && Registry().count(c) ? static_cast<UiBehaviour*>(c) : nullptr;
}

UiParts PartsOf(const GameObject& o) {
  UiParts p;
  for (auto& c : o.components()) {
    if (!c->IsAlive()) continue;
    UiBehaviour* u = UiBehaviour::From(c.get());
    if (!u) continue;
    unsigned k = u->uiKind();
    if (!k) continue;
    // Bits may be combined, so one component can fill several slots. Each cast relies on uiKind
    // reporting only classes the object really has; the first live component of a kind keeps the
    // slot.
    if ((k & UiBehaviour::kCanvas) && !p.canvas) p.canvas = static_cast<Canvas*>(u);
    if ((k & UiBehaviour::kCanvasGroup) && !p.group) p.group = static_cast<CanvasGroup*>(u);
    if ((k & UiBehaviour::kGraphic) && !p.graphic) p.graphic = static_cast<Graphic*>(u);
    if ((k & UiBehaviour::kMask) && !p.mask) p.mask = static_cast<Mask*>(u);
    if ((k & UiBehaviour::kRectMask) && !p.rectMask) p.rectMask = static_cast<RectMask2D*>(u);
    if ((k & UiBehaviour::kRaycaster) && !p.raycaster) p.raycaster = static_cast<GraphicRaycaster*>(u);
    if ((k & UiBehaviour::kLayoutGroup) && !p.layoutGroup) p.layoutGroup = static_cast<LayoutGroup*>(u);
    if ((k & UiBehaviour::kFitter) && !p.fitter) p.fitter = static_cast<ContentSizeFitter*>(u);
    if ((k & UiBehaviour::kLayoutElement) && !p.layoutElement) p.layoutElement = static_cast<LayoutElement*>(u);
  }
  return p;
}

}  // namespace engine
