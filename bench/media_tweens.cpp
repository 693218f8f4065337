// Per-frame cost of running tweens.
#include <benchmark/benchmark.h>

#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/MediaModule.h"
#include "platform/tween/TransformTweens.h"

using namespace engine;

namespace {

// 5,000 running tweens (moves, scales, rotations) advanced by one frame.
void BM_Advance5000Tweens(benchmark::State& state) {
  Engine engine;
  InstallMedia(engine);
  for (int i = 0; i < 5000; ++i) {
    Transform& t = GameObject::Create("o")->transform();
    switch (i % 3) {
      case 0: tween::DOLocalMove(t, {100, 200, 0}, 5).SetLoops(-1, tween::LoopType::Yoyo); break;
      case 1: tween::DOScale(t, 2, 3).SetEase(tween::Ease::OutQuart).SetLoops(-1); break;
      default: tween::DOLocalRotate(t, {0, 0, 180}, 2).SetEase(tween::Ease::Linear).SetLoops(-1); break;
    }
  }
  engine.StepFrames(1);
  // A whole frame: the objects carry no components, so the tween update is nearly all of it.
  for (auto _ : state) engine.Step(1.0 / 45);
  state.counters["tweens"] = tween::ActiveCount();
}

BENCHMARK(BM_Advance5000Tweens)->Unit(benchmark::kMicrosecond);

// 500 sequences of three tweens each, advanced by one frame.
void BM_Advance500Sequences(benchmark::State& state) {
  Engine engine;
  InstallMedia(engine);
  for (int i = 0; i < 500; ++i) {
    Transform& t = GameObject::Create("o")->transform();
    tween::NewSequence()
        .Append(tween::DOLocalMoveX(t, 100, 1))
        .AppendInterval(0.2f)
        .Append(tween::DOScale(t, 2, 0.5f))
        .Insert(0.3f, tween::DOLocalMoveY(t, 50, 0.4f))
        .SetLoops(-1);
  }
  engine.StepFrames(1);
  for (auto _ : state) engine.Step(1.0 / 45);
}
BENCHMARK(BM_Advance500Sequences)->Unit(benchmark::kMicrosecond);

}  // namespace
