#pragma once
#include <memory>

#include "frame/windows/UI.h"
#include "platform/scene/Math.h"

namespace engine {
class Canvas;
class Image;
class Material;
class Text;
}  // namespace engine

// The step tutorial's overlay window (kind UIGuide): a dark layer over the screen with a hole around the step's
// target, which is raised above the layer on a canvas of its own; a pointing hand and a description text.
// References: "guide" (overlay root with the canvas), "mask" (the dark layer, takes taps), "hand" (with its own
// canvas), "pos1".."pos4" with the texts "des1".."des4".
class GuidelinesComponent : public UI {
 public:
  GuidelinesComponent() { _UIType = ::_UIType::UIGuide; }
  static GuidelinesComponent* Instance() { return instance_.get(); }

  // Raises a layout element and opens a circular hole around it.
  void MaskToYuan(engine::GameObject* target);
  // Shows the description of the saved step.
  void GuideDes();
  // Closes the overlay window.
  void SetGuideMaks();
  // Rectangular highlight of one element; with maskCanClick a tap on the dark layer ends the tutorial.
  void MaskToFang(engine::GameObject* target, bool showHand, bool maskCanClick);
  // Rectangular highlight spanning two elements with a hand moving from the first to the second.
  void MaskToFang(engine::GameObject* go1, engine::GameObject* go2);

  // The sorting order a raised target goes back to when its step ends.
  static constexpr int kLoweredOrder = -8999;
  // Canvas units per world unit of the step offsets (the hand beside its target, the text above its anchor).
  static constexpr float kWorldUnit = 200;
  // A world offset given in those units, in screen pixels.
  engine::Vec3 WorldOffset(engine::Vec3 units) const;

  engine::Ref<engine::GameObject> guide;
  engine::Ref<engine::Image> mask;
  std::shared_ptr<engine::Material> materialY, materialF;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::Canvas> handC;
  engine::Ref<engine::GameObject> pos1, pos2, pos3, pos4;
  engine::Ref<engine::Text> des1, des2, des3, des4;
  engine::Ref<engine::Canvas> canvas;
  float radius = 0.3f;
  engine::Vec3 addUpPos{0, 0.5f, 0};
  engine::Ref<engine::Canvas> targetC;
  // The object the current step raised; the overlay closes when it goes away (a popped bubble).
  engine::Ref<engine::GameObject> target;

 protected:
  void Awake() override;
  void Update() override;
  // Every way the overlay ends lowers what its step raised.
  void OnDestroy() override;

 private:
  // Raises the target above the dark layer, sets the hole's material and places the hand beside it.
  void PointAt(engine::GameObject* target, const std::shared_ptr<engine::Material>& material, bool showHand);
  engine::Canvas* Raise(engine::GameObject* object, int above);
  void LowerTarget();
  void KeepOnScreen(engine::GameObject* holder);
  bool hasTarget_ = false;
  static inline engine::Ref<GuidelinesComponent> instance_;
};
