/*
 * Lifts an element onto its own sorted canvas through the SDK's guide view, and turns guide
 * offsets into pixels, with a scale of 1 when there is no canvas.
 */
#include "game/guide/GuideRaise.h"

#include "game/tutorial/GuidelinesComponent.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/scenes/QXGuideBaseView.h"

namespace guide {

engine::Canvas* Raise(engine::GameObject* element, int sortingOrder) {
  return Drelmo::Sorvik::QXSDK::QXGuideBaseView::Raise(element, sortingOrder).canvas.get();
}

engine::Vec3 WorldOffset(engine::Canvas* canvas, engine::Vec3 units) {
  float scale = GuidelinesComponent::kWorldUnit * (canvas ? canvas->scaleFactor() : 1.f);
  return {units.x * scale, units.y * scale, units.z * scale};
}

}  // namespace guide
