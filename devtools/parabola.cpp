/*
 * Computes a launch velocity that aims the object at pointB after distance / ShotSpeed seconds,
 * then moves it step by step under gravity. Step does nothing until Launch has set up a flight.
 */
#include "devtools/parabola.h"

#include <cmath>
#include <numbers>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"

void parabola::Launch() {
  float distance = (pointB - pointA).Length();
  transform().SetLocalPosition(pointA);
  Gravity = {};
  dTime = 0;
  flying = false;
  // Written as negated comparisons so that NaN is rejected too.
  if (!(ShotSpeed > 0) || !(distance > 0)) {
    engine::log::Error("parabola: no flight from a point to itself or without speed (distance " +
                       std::to_string(distance) + ", speed " + std::to_string(ShotSpeed) + ")");
    time = 0;
    speed = {};
    return;
  }
  time = distance / ShotSpeed;
  // The vertical part offsets the fall: from (0,0,0) to (0,0,20) at speed 10 with g = -10, time is
  // 2 and speed is (0,10,10).
  speed = {(pointB.x - pointA.x) / time, (pointB.y - pointA.y) / time - g * time / 2, (pointB.z - pointA.z) / time};
  flying = true;
}

float parabola::Tilt(float vy, float vz) {
  constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;
  // Handled apart because the division below needs a nonzero vz.
  if (vz == 0) return vy > 0 ? -90.0f : vy < 0 ? 90.0f : 0.0f;
  return -std::atan(vy / vz) * kDegrees;
}

void parabola::Step(float dt) {
  if (!flying) return;
  dTime += dt;
  Gravity.y = g * dTime;
  transform().SetLocalPosition(transform().localPosition() + (speed + Gravity) * dt);
  currentAngle.x = Tilt(speed.y + Gravity.y, speed.z + Gravity.z);
  transform().SetLocalEulerAngles(currentAngle);
}

void parabola::FixedUpdate() { Step(engine::Time::fixedDeltaTime()); }
