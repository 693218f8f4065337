// Loading and parsing every shipped configuration table from the packed resources, as a cold start does.
#include <benchmark/benchmark.h>

#include "frame/resources/ResourcesComponent.h"
#include "frame/tables/AdsTable.h"
#include "frame/tables/GameConfig.h"
#include "frame/tables/TableBox.h"
#include "frame/tables/TableGameConfig.h"
#include "frame/tables/TableGuide.h"
#include "frame/tables/TableLevel.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"

namespace {

template <class List>
int LoadFresh() {
  // Dropping the list first makes inst() build it again, so the count comes from freshly parsed
  // rows and not from a list kept since the previous round.
  List::Unload();
  return List::inst().DataCount();
}

void BM_LoadAllShippedTables(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject::Create("Global");
  ResourcesComponent* rc = ResourcesComponent::Instance();
  for (auto _ : state) {
    // Emptying the resource cache inside the timed loop makes each round fetch the texts again.
    // Unload() alone drops just the parsed lists, which is what the parse-only benchmark below
    // relies on.
    rc->ClearCache();
    int rows = LoadFresh<GameConfigList>() + LoadFresh<TableGameConfigList>() + LoadFresh<TableGuideList>() +
               LoadFresh<TableBoxList>() + LoadFresh<TableLevelList>() + LoadFresh<AdsTableList>();
    benchmark::DoNotOptimize(rows);
  }
}
BENCHMARK(BM_LoadAllShippedTables)->Unit(benchmark::kMillisecond);

// Parsing alone (the texts already in memory), to separate it from reading the files.
void BM_ParseAllShippedTables(benchmark::State& state) {
  engine::Engine engine;
  engine::GameObject::Create("Global");
  ResourcesComponent* rc = ResourcesComponent::Instance();
  LoadFresh<GameConfigList>();
  for (auto _ : state) {
    // This loop has no ClearCache(): once a table's text is in the cache, later rounds pay only
    // for parsing it.
    int rows = LoadFresh<GameConfigList>() + LoadFresh<TableGameConfigList>() + LoadFresh<TableGuideList>() +
               LoadFresh<TableBoxList>() + LoadFresh<TableLevelList>() + LoadFresh<AdsTableList>();
    benchmark::DoNotOptimize(rows);
  }
  benchmark::DoNotOptimize(rc);
}
BENCHMARK(BM_ParseAllShippedTables)->Unit(benchmark::kMillisecond);

}  // namespace
