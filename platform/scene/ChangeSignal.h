#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

// Tells the renderer that the picture may have changed. Whatever alters what is drawn (active flags,
// transforms and rects, graphics, texts, canvases, the screen size, the window) marks it; the renderer compares
// the generation with the one it last drew, so a frame in which nothing was marked costs nothing to draw.
// A mark says "look again": the renderer finds the damaged rectangles by comparing what it would draw with
// what it drew. MarkAll asks for the whole screen (a new size, an exposed or refocused window).
//
// Most marks may change layout or what is drawn at all (Mark: the renderer lays out and lists everything again).
// A change that alters only how one object and its subtree look, never a size, the drawing order or the set of
// things drawn (a colour, a fill, a scale, a rotation, a position: what looping animations and tweens change
// every frame), is marked with MarkLooks: the renderer then describes only those objects again.
class ChangeSignal {
 public:
  static void Mark() {
    ++generation_, ++structure_;
    touched_.clear();
  }
  static void MarkAll() { Mark(), ++fullGeneration_; }
  // Only the looks of `object` and the objects under it changed. Without an object (a component not attached
  // yet), or past a few dozen objects, it counts as a whole mark.
  static void MarkLooks(GameObject* object) {
    if (!object) return Mark();
    ++generation_;
    auto it = std::find_if(touched_.begin(), touched_.end(), [object](const Touch& t) { return t.object == object; });
    if (it != touched_.end()) {
      it->generation = generation_;
      return;
    }
    if (touched_.size() >= kMaxTouched) return Mark();
    touched_.push_back({object, generation_});
  }
  static std::uint64_t generation() { return generation_; }
  static std::uint64_t fullGeneration() { return fullGeneration_; }
  // Counts the marks that were not MarkLooks.
  static std::uint64_t structureGeneration() { return structure_; }
  // The objects marked with MarkLooks since the last whole mark, each with the generation of its last mark. An
  // object is destroyed only by a whole mark, so each is alive while the structure generation stays the same.
  struct Touch {
    GameObject* object;
    std::uint64_t generation;
  };
  static const std::vector<Touch>& touched() { return touched_; }

  // Assigns `value` to `field` and marks when it differs (setters that run every frame with the same value,
  // such as layout, mark nothing).
  template <class T, class U>
  static void Set(T& field, U&& value) {
    if (field == value) return;
    field = static_cast<U&&>(value);
    Mark();
  }
  // The same for a field that decides only how `object` looks (MarkLooks).
  template <class T, class U>
  static void SetLooks(GameObject* object, T& field, U&& value) {
    if (field == value) return;
    field = static_cast<U&&>(value);
    MarkLooks(object);
  }

 private:
  static constexpr std::size_t kMaxTouched = 64;
  static inline std::uint64_t generation_ = 1;
  static inline std::uint64_t fullGeneration_ = 1;
  static inline std::uint64_t structure_ = 1;
  static inline std::vector<Touch> touched_;
};

}  // namespace engine
