/*
 * Animates one transform property from StartPoint to EndPoint along a curve, on a routine that
 * advances once per frame. Play and PlayReverse each replace the running routine; Run turns
 * elapsed time into progress in value_X, and Write applies it to the property chosen by tweenKind.
 * value_X outlives a run, which lets a reverse run start from the progress already reached.
 */
#include "frame/tweens/TweenUI.h"

#include "frame/behaviours/KeyInput.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"

void TweenUI::Start() {
  moveLength = EndPoint - StartPoint;
  if (PlayAwake) Play();
}

void TweenUI::Update() {
  if (KeyInput::GetKeyDown('B')) Play();
  if (KeyInput::GetKeyDown('N')) PlayReverse();
}

void TweenUI::Play() {
  // Two routines would both write value_X and the transform, so the earlier one is stopped first.
  StopRoutine(run_);
  moveLength = EndPoint - StartPoint;
  value_X = 0;
  run_ = StartRoutine(Run(true));
}

void TweenUI::PlayReverse() {
  StopRoutine(run_);
  run_ = StartRoutine(Run(false));
}

engine::Routine TweenUI::Run(bool forward) {
  double startTime = engine::Time::time();
  if (!(TimeClamp > 0)) {
    // No duration: the end value at once (a zero duration would divide by zero).
    value_X = forward ? 1.f : 0.f;
    Write(value_X);
  } else if (forward) {
    while (value_X < 1) {
      value_X = static_cast<float>((engine::Time::time() - startTime) / TimeClamp);
      Write(value_X);
      co_await engine::NextFrame{};
    }
  } else {
    // Back-dates the start to match the current progress: at 0.25 with a TimeClamp of 2 it lies
    // 1.5 seconds back, so the first value is 0.25 again and 0.5 seconds remain.
    if (value_X != 1) startTime = engine::Time::time() - (1 - value_X) * TimeClamp;
    while (value_X > 0) {
      value_X = 1 - static_cast<float>((engine::Time::time() - startTime) / TimeClamp);
      Write(value_X);
      co_await engine::NextFrame{};
    }
  }
  value_X = forward ? 1.f : 0.f;
  // Both lists are raised on completion: the start list after a forward run, the end list after a
  // reverse one. A run stopped midway raises neither.
  Raise(forward ? tickStartEvent : tickEndEvent);
}

void TweenUI::Write(float progress) {
  engine::Vec3 v = StartPoint + moveLength * curveTest.Evaluate(progress);
  engine::Transform& t = transform();
  switch (tweenKind) {
    case Tweenkind::AnchoredPosition: t.SetAnchoredPosition(v.xy()); break;
    case Tweenkind::Transform: t.SetPosition(v); break;
    case Tweenkind::LocalScale: t.SetLocalScale(v); break;
    case Tweenkind::LocalPostion: t.SetLocalPosition(v); break;
    case Tweenkind::Rotation: {
      targetQuaternion = v;
      engine::Vec3 parentAngles{};
      // Adds up the local angles of all ancestors, to be subtracted per axis from the wanted
      // angles.
      for (engine::Transform* p = t.parent(); p; p = p->parent()) parentAngles = parentAngles + p->localEulerAngles();
      t.SetLocalEulerAngles(v - parentAngles);
      break;
    }
    case Tweenkind::LocalRotation:
      targetQuaternion = v;
      t.SetLocalEulerAngles(v);
      break;
  }
}

void TweenUI::Raise(std::vector<Handler>& handlers) {
  auto copy = handlers;  // a handler may add or remove handlers
  for (auto& h : copy)
    if (h.fn) h.fn();
}

int TweenUI::AddTickStartEvent(StartEventHandle handler) {
  // Both lists draw on one counter, so an id is unique across them.
  tickStartEvent.push_back({nextId_, std::move(handler)});
  return nextId_++;
}
int TweenUI::AddTickEndEvent(EndEventHandle handler) {
  tickEndEvent.push_back({nextId_, std::move(handler)});
  return nextId_++;
}
void TweenUI::RemoveTickStartEvent(int id) {
  std::erase_if(tickStartEvent, [id](const Handler& h) { return h.id == id; });
}
void TweenUI::RemoveTickEndEvent(int id) {
  std::erase_if(tickEndEvent, [id](const Handler& h) { return h.id == id; });
}
