#pragma once
#include <cstdint>

namespace engine {

// Tells the renderer that the picture may have changed. Whatever alters what is drawn (active flags,
// transforms and rects, graphics, texts, canvases, the screen size, the window) marks it; the renderer compares
// the generation with the one it last drew, so a frame in which nothing was marked costs nothing to draw.
// A mark says "look again": the renderer finds the damaged rectangles by comparing what it would draw with
// what it drew. MarkAll asks for the whole screen (a new size, an exposed or refocused window).
class ChangeSignal {
 public:
  static void Mark() { ++generation_; }
  static void MarkAll() { ++generation_, ++fullGeneration_; }
  static std::uint64_t generation() { return generation_; }
  static std::uint64_t fullGeneration() { return fullGeneration_; }

  // Assigns `value` to `field` and marks when it differs (setters that run every frame with the same value,
  // such as layout, mark nothing).
  template <class T, class U>
  static void Set(T& field, U&& value) {
    if (field == value) return;
    field = static_cast<U&&>(value);
    Mark();
  }

 private:
  static inline std::uint64_t generation_ = 1;
  static inline std::uint64_t fullGeneration_ = 1;
};

}  // namespace engine
