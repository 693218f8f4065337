/*
 * Turns axis or touch input into orbit angles, a zoom distance and callbacks for a target. Update
 * first reads input into x, y, distance and the moving and zooming flags, then acts on each flag
 * whose Open switch is on, and clears both flags at the end of the frame. The input functions sit
 * in one static Input, so SetInput affects every instance. Move and zoom callbacks must accept
 * null, since only the rotation step requires a target.
 */
#include "frame/behaviours/TouchUtils.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/Clock.h"

TouchUtils::Input& TouchUtils::input() {
  static Input in;
  return in;
}
void TouchUtils::SetInput(Input in) { input() = std::move(in); }

bool TouchUtils::isEnlarge(engine::Vec2 oP1, engine::Vec2 oP2, engine::Vec2 nP1, engine::Vec2 nP2) {
  return (nP1 - nP2).Length() > (oP1 - oP2).Length();
}

float TouchUtils::ClampAngle(float angle, float min, float max) {
  // 370 becomes 10 before the limits are applied.
  if (angle < -360) angle += 360;
  if (angle > 360) angle -= 360;
  return std::clamp(angle, min, max);
}

void TouchUtils::Start() {
  // x holds the angle about the y axis and y the one about the x axis, hence the swap.
  x = transform().localEulerAngles().y;
  y = transform().localEulerAngles().x;
}

void TouchUtils::Zoom(bool larger) {
  if (larger && distance >= minDistance) distance += dis;
  if (!larger && distance <= maxDistance) distance -= dis;
  isZooming = true;
}

void TouchUtils::Update() {
  const Input& in = input();
  // An axis function that was not installed reads as 0.
  auto axis = [&](const char* name) { return in.axis ? in.axis(name) : 0.f; };
  const float dt = engine::Time::deltaTime();
  if (in.desktopEditor && in.desktopEditor()) {
    float h = axis("Horizontal"), v = axis("Vertical");
    if (h != 0 || v != 0) {
      x = h * xSpeed * dt;
      y = v * ySpeed * dt;
      isMoving = true;
    }
    float wheel = axis("Mouse ScrollWheel");
    if (wheel != 0) Zoom(wheel > 0);
  } else if (in.touchCount && in.touch) {
    int count = in.touchCount();
    if (count == 1 && in.touch(0).moved) {
      x = axis("Mouse X") * xSpeed * dt;
      y = axis("Mouse Y") * ySpeed * dt;
      isMoving = true;
    } else if (count > 1 && OpenZoom) {
      TouchState a = in.touch(0), b = in.touch(1);
      if (a.moved || b.moved) {
        Zoom(isEnlarge(oldPosition1, oldPosition2, a.position, b.position));
        oldPosition1 = a.position;
        oldPosition2 = b.position;
      }
    }
  }
  engine::GameObject* t = target.get();
  if (OpenRota && isRota && t) {
    // Orbit in the plane: the rotation's z angle is the clamped pitch's share of our 2D transform.
    engine::Vec3 euler{ClampAngle(y, yMinLimit, yMaxLimit), x, 0};
    t->transform().SetLocalEulerAngles(euler);
    float r = euler.y * 3.14159265f / 180.f;
    // With x at 90 degrees and distance 2 the offset is about (-2, 0, 0).
    engine::Vec3 offset{-std::sin(r) * distance, 0, -std::cos(r) * distance};
    t->transform().SetPosition(offset + t->transform().position());
    if (rotaEvent) rotaEvent(t);
    // A request stays pending until OpenRota is on and a target exists, then is used up by one
    // rotation.
    isRota = false;
  }
  if (OpenMove && isMoving) {
    if (moveEvent) moveEvent(t);
  }
  isMoving = false;
  if (OpenZoom && isZooming) {
    // Zoom can step past a limit: 20 + 0.05 comes back to 20.
    distance = std::clamp(distance, minDistance, maxDistance);
    if (zoomEvent) zoomEvent(t);
  }
  isZooming = false;
}
