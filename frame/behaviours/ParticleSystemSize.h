#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// Scales every particle system on `boomGo` and its descendants to psScaleFloat in local space, once.
class ParticleSystemSize : public engine::Component {
 public:
  engine::Ref<engine::GameObject> boomGo;
  float psScaleFloat = 0.1f;

 protected:
  void Start() override;
};
