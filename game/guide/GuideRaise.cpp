#include "game/guide/GuideRaise.h"

#include "game/tutorial/GuidelinesComponent.h"
#include "platform/ui/Canvas.h"

namespace guide {

engine::Canvas* Raise(engine::GameObject* element, int sortingOrder) {
  if (!element) return nullptr;
  auto* c = element->GetComponent<engine::Canvas>();
  if (!c) {
    c = element->AddComponent<engine::Canvas>();
    element->GetOrAddComponent<engine::GraphicRaycaster>();
  }
  c->SetOverrideSorting(true);
  c->SetSortingOrder(sortingOrder);
  return c;
}

engine::Vec3 WorldOffset(engine::Canvas* canvas, engine::Vec3 units) {
  float scale = GuidelinesComponent::kWorldUnit * (canvas ? canvas->scaleFactor() : 1.f);
  return {units.x * scale, units.y * scale, units.z * scale};
}

}  // namespace guide
