#pragma once
#include <string>

#include "platform/scene/Component.h"

namespace engine {
class ParticleSystem;
}

namespace Drelmo::Sorvik::QXSDK {

// The turntable's pointer: a flick and a click sound each time the wheel's ball begins to touch it (through
// the object's OverlapContact2D; only an object named "ball" counts).
class QXTurntablePointer : public engine::Component {
 public:
  static constexpr const char* kBallName = "ball";
  engine::Ref<engine::ParticleSystem> pointerParticle;
  int reactions = 0;

  void OnContact(const std::string& otherName);

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDK
