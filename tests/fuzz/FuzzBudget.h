#pragma once
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The budget and seed of a fuzz test: fixed by default so that every run of the suite is the same and quick;
// PELLORY_FUZZ_BUDGET and PELLORY_FUZZ_SEED widen or move a run. Both are printed, so a failing run can be
// repeated exactly.
struct FuzzBudget {
  std::uint64_t seed;
  int inputs;

  static FuzzBudget Of(const char* name, int defaultInputs, std::uint64_t defaultSeed = 20261228) {
    FuzzBudget b{defaultSeed, defaultInputs};
    if (const char* s = std::getenv("PELLORY_FUZZ_SEED"); s && *s) b.seed = std::strtoull(s, nullptr, 10);
    if (const char* n = std::getenv("PELLORY_FUZZ_BUDGET"); n && *n) b.inputs = std::atoi(n);
    std::printf("[ fuzz     ] %s: budget %d inputs, seed %llu\n", name, b.inputs,
                static_cast<unsigned long long>(b.seed));
    return b;
  }
};
