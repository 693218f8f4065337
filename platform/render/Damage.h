#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A rectangle of whole pixels, y down (the window's space); empty when w or h is not positive.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool empty() const { return w <= 0 || h <= 0; }
  long long area() const { return empty() ? 0 : static_cast<long long>(w) * h; }
  bool operator==(const PixelRect&) const = default;
};
PixelRect Intersect(PixelRect a, PixelRect b);
PixelRect Union(PixelRect a, PixelRect b);  // the bounding rect; an empty side is ignored
bool Meets(PixelRect a, PixelRect b);       // they share at least one pixel
bool Contains(PixelRect outer, PixelRect inner);

// One drawn item as the renderer last drew it: who it is, a digest of everything that decides its pixels, and
// the pixels it can touch.
struct DrawnItem {
  const void* key = nullptr;
  std::uint64_t signature = 0;
  PixelRect extent;
  PixelRect cover;  // pixels it paints over opaquely (a plain opaque fill), empty for anything else
};
// The index of the topmost item (items bottom first) that paints all of `region` opaquely, where drawing the region
// can start, or items.size() when none does (the region must be cleared first).
std::size_t TopmostCover(const std::vector<DrawnItem>& items, PixelRect region);

// The screen areas to redraw: a few rectangles, merged where they meet, all of the screen when they would cover
// most of it.
class DamageList {
 public:
  explicit DamageList(PixelRect screen) : screen_(screen) {}
  void Add(PixelRect r);
  const std::vector<PixelRect>& regions() const { return regions_; }
  bool empty() const { return regions_.empty(); }

  // What changed between two drawings of the screen (items bottom first): an item that appeared, went, changed,
  // moved, or changed its place in the drawing order damages both its old and its new pixels.
  static DamageList Between(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after, PixelRect screen);

 private:
  static constexpr std::size_t kMaxRegions = 8;
  PixelRect screen_;
  std::vector<PixelRect> regions_;
};

}  // namespace engine
