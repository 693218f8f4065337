// Cost of the board rules alone: one group tap with its settle, and whole boards played to the end.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/board/BoardText.h"
#include "game/board/TapRules.h"

using namespace board;

namespace {

// Random boards and their first legal tap.
struct Openings {
  std::vector<Board> boards;
  std::vector<Cell> taps;
  explicit Openings(int n) {
    Rng rng(2024);
    while (static_cast<int>(boards.size()) < n) {
      const Board b = Board::Random(rng);
      if (auto c = b.FirstPair()) {
        boards.push_back(b);
        taps.push_back(*c);
      }
    }
  }
};

void BM_GroupTap(benchmark::State& state) {
  const Openings o(1024);
  TapRules rules;
  size_t i = 0;
  for (auto _ : state) {
    rules.Start(o.boards[i]);
    TapOutcome out = rules.Tap(o.taps[i], DownType::Elimination);
    benchmark::DoNotOptimize(out);
    i = (i + 1) % o.boards.size();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_GroupTap);

// A random board played by always tapping the first legal group until the end test says over.
void BM_FullBoardFirstGroup(benchmark::State& state) {
  Rng rng(7);
  TapRules rules;
  std::int64_t taps = 0;
  for (auto _ : state) {
    rules.Start(Board::Random(rng));
    while (auto c = rules.board().FirstPair()) {
      TapOutcome out = rules.Tap(*c, DownType::Elimination);
      benchmark::DoNotOptimize(out);
      rules.SettleDone();
      ++taps;
    }
  }
  state.SetItemsProcessed(state.iterations());
  state.counters["taps_per_board"] =
      benchmark::Counter(static_cast<double>(taps) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_FullBoardFirstGroup);

void BM_SavedBoardRoundTrip(benchmark::State& state) {
  Rng rng(3);
  const Board b = Board::Random(rng);
  for (auto _ : state) {
    auto back = ReadSavedBoard(WriteSavedBoard(b));
    benchmark::DoNotOptimize(back);
  }
}
BENCHMARK(BM_SavedBoardRoundTrip)->Unit(benchmark::kMicrosecond);

}  // namespace
