#pragma once
#include <cstdint>

namespace board {

// Seedable random source of the board rules (splitmix64): the same seed gives the same sequence.
class Rng {
 public:
  explicit Rng(std::uint64_t seed = 0x2545F4914F6CDD1Dull) : state_(seed) {}

  std::uint64_t Next();
  // Uniform integer in [a, b); a when b <= a.
  int Int(int a, int b);
  // Uniform float in [a, b].
  float Float(float a, float b);

 private:
  std::uint64_t state_;
};

}  // namespace board
