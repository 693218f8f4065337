/*
 * Draws the board's pseudo-random numbers from one 64-bit state, so the order of calls decides
 * what each caller gets.
 */
#include "game/board/Rng.h"

namespace board {

std::uint64_t Rng::Next() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

int Rng::Int(int a, int b) {
  // An empty range returns without drawing, leaving the sequence where it was.
  if (b <= a) return a;
  // Subtracting in 64 bits keeps very wide ranges from overflowing int.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  return static_cast<int>(a + static_cast<std::int64_t>(Next() % span));
}

float Rng::Float(float a, float b) {
  constexpr float kMax = static_cast<float>((1u << 24) - 1);
  const float unit = static_cast<float>(Next() >> 40) / kMax;  // 24 bits: exact in a float, 0 and 1 included
  return a + (b - a) * unit;
}

}  // namespace board
