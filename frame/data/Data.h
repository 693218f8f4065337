#pragma once
#include <string>

// The game's saved settings and progress: each property reads and writes one fixed key of the device store
// on every access (nothing is cached), with its default when the key was never written.
class Data {
 public:
#define PELLORY_DATA_INT(name, key, fallback) \
  static int name();                          \
  static void Set##name(int value);
#define PELLORY_DATA_TEXT(name, key, fallback) \
  static std::string name();                   \
  static void Set##name(const std::string& value);
#include "frame/data/DataKeys.inc"
#undef PELLORY_DATA_INT
#undef PELLORY_DATA_TEXT

  // Coin rate of the last new-wheel coin award, kept as invariant decimal text under "rate".
  // Before the first award (or when the stored text is not a number) it reads 1: the reward shows unscaled.
  static double rate();
  static void Setrate(double value);
};
