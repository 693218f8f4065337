// Key-value store writes under the durability rule: every frame's writes are committed at the frame's end.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "platform/store/KeyValueStore.h"

using engine::KeyValueStore;

namespace {

std::string MakeTempDir() {
  // mkdtemp replaces the six X's in place and creates the directory, so it needs the string's own
  // writable buffer.
  std::string templ = (std::filesystem::temp_directory_path() / "pellory-bench-store-XXXXXX").string();
  return mkdtemp(templ.data());
}

// 100,000 writes (ints and texts over 1,000 keys), committed every `writesPerFrame` writes.
void BM_StoreWrites(benchmark::State& state) {
  const int writesPerFrame = static_cast<int>(state.range(0));
  constexpr int kWrites = 100000;
  std::string dir = MakeTempDir();
  for (auto _ : state) {
    // Each round starts with an empty directory; clearing, opening and closing are kept off the
    // clock.
    state.PauseTiming();
    std::filesystem::remove_all(dir);
    KeyValueStore::Open(dir);
    state.ResumeTiming();
    for (int i = 0; i < kWrites; ++i) {
      std::string key = "key" + std::to_string(i % 1000);
      // 1000 is even, so i % 1000 is odd exactly when i is: a key gets the same type of value in
      // each pass.
      if (i % 2)
        KeyValueStore::SetInt(key, i);
      else
        KeyValueStore::SetString(key, "value " + std::to_string(i));
      // With 10 writes per frame this commits at i = 9, 19, 29 and so on. The registered sizes all
      // divide 100,000, so the last write is committed too.
      if (i % writesPerFrame == writesPerFrame - 1) KeyValueStore::Commit();
    }
    KeyValueStore::Save();
    state.PauseTiming();
    KeyValueStore::Close();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kWrites);
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreWrites)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

// Reads are served from memory.
void BM_StoreReads(benchmark::State& state) {
  KeyValueStore::OpenInMemory();
  for (int i = 0; i < 1000; ++i) KeyValueStore::SetInt("key" + std::to_string(i), i);
  int i = 0;
  // The index wraps at 1000, so each read asks for a key written above.
  for (auto _ : state) benchmark::DoNotOptimize(KeyValueStore::GetInt("key" + std::to_string(i++ % 1000)));
  KeyValueStore::Close();
}
BENCHMARK(BM_StoreReads);

}  // namespace
