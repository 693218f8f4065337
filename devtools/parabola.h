#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Math.h"

// The ballistic test mover: flies its object from pointA to pointB on a gravity arc in ShotSpeed-paced time,
// one fixed step at a time, tilting it along its path. Two equal points (or no speed) give no flight.
class parabola : public engine::Component {
 public:
  float ShotSpeed = 10;
  float time = 0;
  engine::Vec3 pointA, pointB;
  float g = -10;
  engine::Vec3 speed;
  engine::Vec3 Gravity;
  engine::Vec3 currentAngle;
  float dTime = 0;
  bool flying = false;

  // Sets up the flight from the two points (called when the component starts).
  void Launch();
  // Advances the flight by dt seconds.
  void Step(float dt);
  // The tilt in degrees for a vertical speed vy and a forward (z) speed vz; +-90 when vz is 0.
  static float Tilt(float vy, float vz);

 protected:
  void Start() override { Launch(); }
  void FixedUpdate() override;
};
