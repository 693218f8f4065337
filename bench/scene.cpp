// Per-frame cost of a scene and template instantiation.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"

using namespace engine;

namespace {

// Does next to no work, so the frame time is mostly the engine's own cost of running 2000 Update()
// overrides.
struct Spinner : Component {
  float angle = 0;
  void Update() override { angle += Time::deltaTime() * 90.f; }
};

void BM_FrameOf2000Objects(benchmark::State& state) {
  Engine engine;
  auto* root = GameObject::Create("Root");
  for (int i = 0; i < 2000; ++i) GameObject::Create("o", root)->AddComponent<Spinner>();
  // One untimed frame keeps the new objects' first-frame work out of the measurement.
  engine.StepFrames(1);
  for (auto _ : state) engine.Step(1.0 / 45);
}
BENCHMARK(BM_FrameOf2000Objects)->Unit(benchmark::kMicrosecond);

// The root counts as one object, then each row adds itself and up to nine cells. For 300: 1 + 29
// full rows of 10 = 291, then a last row with 8 cells.
nlohmann::json MakeTree(int objects) {
  nlohmann::json root = {{"name", "Page"}, {"rect", {{"stretch", true}}}, {"children", nlohmann::json::array()}};
  int made = 1;
  for (int row = 0; made < objects; ++row) {
    nlohmann::json r = {{"name", "Row" + std::to_string(row)},
                        {"rect", {{"anchor", {0.5, 1}}, {"size", {700, 80}}, {"pos", {0, -80 * row}}}},
                        {"children", nlohmann::json::array()}};
    ++made;
    for (int c = 0; c < 9 && made < objects; ++c, ++made)
      r["children"].push_back({{"name", "Cell" + std::to_string(c)}, {"rect", {{"size", {70, 70}}}}});
    root["children"].push_back(r);
  }
  return root;
}

void BM_Instantiate300ObjectTemplate(benchmark::State& state) {
  Engine engine;
  auto tree = MakeTree(300);
  auto* parent = GameObject::Create("Canvas");
  for (auto _ : state) {
    GameObject* o = Template::Instantiate(tree, parent);
    benchmark::DoNotOptimize(o);
    // No frame is stepped in this loop, so the destroyed tree is flushed by hand, off the clock;
    // otherwise the copies would pile up under the parent.
    state.PauseTiming();
    o->Destroy();
    engine.world().FlushDestroyed();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_Instantiate300ObjectTemplate)->Unit(benchmark::kMicrosecond);

}  // namespace
