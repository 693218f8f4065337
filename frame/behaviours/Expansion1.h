#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/tween/Tween.h"

// A looping scale pulse of its own object: value1, value2, value3 in turn, then a pause of `interval`,
// linear, restarting from the beginning whenever the object is enabled.
class Expansion1 : public engine::Component {
 public:
  engine::Vec3 value1{1.2f, 1.2f, 1}, value2{0.9f, 0.9f, 1}, value3{1, 1, 1};
  float duration1 = 0.2f, duration2 = 0.2f, duration3 = 0.05f;
  float interval = 1;
  engine::tween::Sequence sequence;

  void StartTween() { sequence.Restart(); }
  void StopTween() { sequence.Pause(); }

 protected:
  void Awake() override;
  void OnEnable() override { sequence.Restart(); }
  void OnDestroy() override { sequence.Kill(); }
};
