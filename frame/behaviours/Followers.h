#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

// Keeps its on-screen angle while its parent spins: local rotation (0, 0, -parent's local z) each frame.
class KeepAngle : public engine::Component {
 public:
  engine::Ref<engine::GameObject> p;  // the parent, taken at start

 protected:
  void Start() override { p = gameObject()->parent(); }
  void Update() override {
    if (auto* parent = p.get()) transform().SetLocalEulerAngles({0, 0, -parent->transform().localEulerAngles().z});
  }
};

// Follows the world position of `t` each frame.
class Pos : public engine::Component {
 public:
  engine::Ref<engine::GameObject> t;

 protected:
  void Update() override {
    if (auto* target = t.get()) transform().SetPosition(target->transform().position());
  }
};
