#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Weighted random picks from table texts, drawn from one shared random source.
class RandomUtils {
 public:
  // Groups of Type|Chance|Value entries; only the first group is used. r is an int in [startValue, endValue);
  // the pick is the first entry at which the running sum of the chances, each truncated to an int, reaches r.
  // toDoEvent gets Type, Chance, Value and the entry's index.
  static void RandomToDoSomething(std::string_view str, char char1, char char2, char char3, int startValue,
                                  int endValue, const std::function<void(int, float, int, int)>& toDoEvent);
  // Every group: a new float r in [startValue, endValue] per group, the first entry whose Chance >= r.
  // toDoEvent gets the group index, the entry index, Type, Chance and Value, once per group with a pick.
  static void RandomToDoSomething(std::string_view str, char char1, char char2, char char3, float startValue,
                                  float endValue, const std::function<void(int, int, int, float, int)>& toDoEvent);
  // Groups of texts: int r in [startValue, endValue); the first group whose second part, as an int, is >= r.
  static void RandomToDoSomething(std::string_view str, char char1, char char2, int startValue, int endValue,
                                  const std::function<void(const std::vector<std::string>&)>& toDoEvent);
  // Groups of texts: float r in [startValue, endValue]; the first group at which the running sum of the second
  // parts, as floats, reaches r.
  static void RandomToDoSomething(std::string_view str, char char1, char char2, float startValue, float endValue,
                                  const std::function<void(const std::vector<std::string>&)>& toDoEvent);
  // Malformed text (a missing or non-numeric part) is logged and calls nothing.

  // The shared source: an int in [min, max) (min when max <= min) and a float in [min, max].
  static int Range(int min, int max);
  static float Range(float min, float max);
  static void Seed(std::uint32_t seed);
  // Tests: fixed draws. Empty functions restore the seeded source.
  static void SetSourceForTest(std::function<int(int, int)> intRange, std::function<float(float, float)> floatRange);
};
