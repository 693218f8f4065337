/*
 * Picks entries from delimited table texts by a random draw. Each RandomToDoSomething overload
 * splits its text through StringUtils, draws with Range and hands the pick to the callback. Two
 * overloads compare r with a running sum, the other two with each entry's own number, so their
 * tables are written differently. The draws share one engine, which Seed resets and
 * SetSourceForTest can bypass.
 */
#include "frame/utils/RandomUtils.h"

#include <cmath>
#include <limits>
#include <random>

#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"

namespace {

std::mt19937& Engine() {
  static std::mt19937 engine{std::random_device{}()};
  return engine;
}
// While one of these is set, the matching Range returns its result and leaves the engine
// untouched.
std::function<int(int, int)> g_intRange;
std::function<float(float, float)> g_floatRange;

// The second part of every group, read by `parse`; false (logged) when a group lacks it or it does not parse.
template <class T, class Parse>
bool SecondParts(const std::vector<std::vector<std::string>>& groups, std::string_view str, Parse parse,
                 std::vector<T>& out) {
  for (const auto& g : groups) {
    std::optional<T> v;
    // A group with fewer than two parts leaves v empty and so takes the same error path as a
    // failed parse.
    if (g.size() >= 2) v = parse(g[1]);
    if (!v) {
      engine::log::Error("RandomToDoSomething: malformed group in " + std::string(str));
      return false;
    }
    out.push_back(*v);
  }
  return true;
}

}  // namespace

void RandomUtils::Seed(std::uint32_t seed) { Engine().seed(seed); }

void RandomUtils::SetSourceForTest(std::function<int(int, int)> intRange,
                                   std::function<float(float, float)> floatRange) {
  g_intRange = std::move(intRange);
  g_floatRange = std::move(floatRange);
}

int RandomUtils::Range(int min, int max) {
  if (g_intRange) return g_intRange(min, max);
  // Covers the empty range, for which the distribution's bounds would be invalid. Otherwise max -
  // 1 is passed because its upper bound is inclusive: Range(1, 101) gives 1 to 100.
  if (max <= min) return min;
  return std::uniform_int_distribution<int>(min, max - 1)(Engine());
}

float RandomUtils::Range(float min, float max) {
  if (g_floatRange) return g_floatRange(min, max);
  if (max <= min) return min;
  // The distribution leaves out its upper bound, so the next float above max is passed to make max
  // itself reachable.
  return std::uniform_real_distribution<float>(min, std::nextafter(max, std::numeric_limits<float>::max()))(Engine());
}

void RandomUtils::RandomToDoSomething(std::string_view str, char char1, char char2, char char3, int startValue,
                                      int endValue, const std::function<void(int, float, int, int)>& toDoEvent) {
  auto groups = StringUtils::StringSplitValue(str, char1, char2, char3);
  if (!groups) return;
  if (groups->empty()) {
    engine::log::Error("RandomToDoSomething: no group in " + std::string(str));
    return;
  }
  int r = Range(startValue, endValue);
  int sum = 0;
  const auto& entries = groups->front();
  for (size_t i = 0; i < entries.size(); ++i) {
    sum += static_cast<int>(entries[i].Chance);  // integer weights: a fraction is cut off
    // Chances 30, 50 and 20 give sums 30, 80 and 100, so r = 80 picks the second entry and r = 81
    // the third. If the total stays below r, the callback is not called.
    if (sum >= r) {
      if (toDoEvent) toDoEvent(entries[i].Type, entries[i].Chance, entries[i].Value, static_cast<int>(i));
      return;
    }
  }
}

void RandomUtils::RandomToDoSomething(std::string_view str, char char1, char char2, char char3, float startValue,
                                      float endValue,
                                      const std::function<void(int, int, int, float, int)>& toDoEvent) {
  auto groups = StringUtils::StringSplitValue(str, char1, char2, char3);
  if (!groups) return;
  for (size_t g = 0; g < groups->size(); ++g) {
    float r = Range(startValue, endValue);
    const auto& entries = (*groups)[g];
    for (size_t i = 0; i < entries.size(); ++i) {
      // Chances act as thresholds, not shares: with 0.2, 0.5 and 1, r = 0.3 picks the second
      // entry. Within a group they must rise, because an entry no higher than an earlier one
      // cannot be reached.
      if (entries[i].Chance >= r) {
        if (toDoEvent)
          toDoEvent(static_cast<int>(g), static_cast<int>(i), entries[i].Type, entries[i].Chance, entries[i].Value);
        break;
      }
    }
  }
}

void RandomUtils::RandomToDoSomething(std::string_view str, char char1, char char2, int startValue, int endValue,
                                      const std::function<void(const std::vector<std::string>&)>& toDoEvent) {
  auto groups = StringUtils::StringSplitValue(str, char1, char2);
  std::vector<int> weights;
  // All weights are parsed before the draw, so malformed text uses up no random number.
  if (!SecondParts(groups, str, [](const std::string& s) { return StringUtils::ParseInt(s); }, weights)) return;
  int r = Range(startValue, endValue);
  for (size_t i = 0; i < groups.size(); ++i) {
    // Thresholds again: with 20, 60 and 100, r = 45 picks the second group.
    if (weights[i] >= r) {
      if (toDoEvent) toDoEvent(groups[i]);
      return;
    }
  }
}

void RandomUtils::RandomToDoSomething(std::string_view str, char char1, char char2, float startValue, float endValue,
                                      const std::function<void(const std::vector<std::string>&)>& toDoEvent) {
  auto groups = StringUtils::StringSplitValue(str, char1, char2);
  std::vector<float> weights;
  if (!SecondParts(groups, str, [](const std::string& s) { return StringUtils::ParseFloat(s); }, weights)) return;
  float r = Range(startValue, endValue);
  float sum = 0;
  for (size_t i = 0; i < groups.size(); ++i) {
    sum += weights[i];
    // Here the weights are shares: 0.2, 0.3 and 0.5 give sums 0.2, 0.5 and 1, so r = 0.4 picks the
    // second group.
    if (sum >= r) {
      if (toDoEvent) toDoEvent(groups[i]);
      return;
    }
  }
}
