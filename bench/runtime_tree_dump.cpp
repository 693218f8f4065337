// The --dump-tree-json writer over a list of N rows (a row, its label and its amount): its time per row stays the
// same from 1,000 to 20,000 rows (the tree is laid out once per dump, not once per object).
#include <benchmark/benchmark.h>

#include "platform/runtime/TreeDump.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Screen.h"
#include "platform/ui/UiModule.h"

using namespace engine;

namespace {

void BM_DumpTreeJson(benchmark::State& state) {
  InstallUi();
  Screen::SetSize(720, 1280);
  Engine engine;
  GameObject* page = GameObject::Create("Page");
  page->AddComponent<Canvas>();
  page->AddComponent<CanvasScaler>();
  GameObject* list = GameObject::Create("List", page);
  list->AddComponent<VerticalLayoutGroup>()->childForceExpandHeight = false;
  list->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  const int rows = static_cast<int>(state.range(0));
  for (int i = 0; i < rows; ++i) {
    GameObject* row = GameObject::Create("Row" + std::to_string(i), list);
    row->AddComponent<LayoutElement>()->preferredHeight = 40;
    GameObject::Create("Title", row)->AddComponent<Text>()->SetText("Task " + std::to_string(i));
    GameObject::Create("Amount", row)->AddComponent<Text>()->SetText("+" + std::to_string(10 * i));
  }
  for (auto _ : state) benchmark::DoNotOptimize(DumpTreeJson(engine.world()));
  state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_DumpTreeJson)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
