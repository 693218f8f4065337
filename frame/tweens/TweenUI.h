#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/scene/Routine.h"
#include "platform/tween/AnimationCurve.h"

// What a TweenUI drives.
enum class Tweenkind : int {
  AnchoredPosition = 0,  // x and y of the value
  Transform = 1,         // world position
  LocalScale = 2,
  LocalPostion = 3,
  Rotation = 4,          // world rotation, Euler degrees
  LocalRotation = 5,
};

// Moves, scales or rotates its object from StartPoint to EndPoint along an authored curve over TimeClamp
// seconds of game time, forwards or backwards. Plays on start with PlayAwake; the developer keys B and N
// play forwards and backwards.
class TweenUI : public engine::Component {
 public:
  using StartEventHandle = std::function<void()>;
  using EndEventHandle = std::function<void()>;

  Tweenkind tweenKind = Tweenkind::AnchoredPosition;
  engine::AnimationCurve curveTest = engine::AnimationCurve::Linear(0, 0, 1, 1);
  bool PlayAwake = false;
  engine::Vec3 StartPoint{}, EndPoint{};
  float TimeClamp = 1;  // seconds; 0 or less jumps to the end value at once

  engine::Vec3 moveLength{};
  float value_X = 0;
  engine::Vec3 targetQuaternion{};  // the last rotation written, as Euler angles

  void Play();
  void PlayReverse();
  int AddTickStartEvent(StartEventHandle handler);  // a forward run reached the end value
  int AddTickEndEvent(EndEventHandle handler);      // a backward run reached the start value
  void RemoveTickStartEvent(int id);
  void RemoveTickEndEvent(int id);

 protected:
  void Start() override;
  void Update() override;

 private:
  struct Handler {
    int id;
    std::function<void()> fn;
  };
  engine::Routine Run(bool forward);
  void Write(float progress);
  void Raise(std::vector<Handler>& handlers);

  engine::RoutineHandle run_;
  std::vector<Handler> tickStartEvent, tickEndEvent;
  int nextId_ = 1;
};
