/*
 * Stores for each key the frame in which it counts as down and compares that with the current
 * frame.
 */
#include "frame/behaviours/KeyInput.h"

#include <cctype>
#include <cstdint>
#include <map>

#include "platform/scene/Clock.h"

namespace {
std::map<int, std::uint64_t>& Pressed() {
  static std::map<int, std::uint64_t> keys;
  return keys;
}
// Makes 'b' and 'B' one entry; toupper is undefined for larger codes.
int Normal(int key) { return key >= 0 && key < 256 ? std::toupper(key) : key; }
}  // namespace

void KeyInput::Press(int key) { Pressed()[Normal(key)] = engine::Time::frameCount() + 1; }

bool KeyInput::GetKeyDown(int key) {
  auto it = Pressed().find(Normal(key));
  return it != Pressed().end() && it->second == engine::Time::frameCount();
}
