#include "platform/render/Damage.h"

#include <algorithm>
#include <unordered_map>

namespace engine {

PixelRect Intersect(PixelRect a, PixelRect b) {
  int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  int x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

PixelRect Union(PixelRect a, PixelRect b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  int x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Meets(PixelRect a, PixelRect b) { return !Intersect(a, b).empty(); }

bool Contains(PixelRect outer, PixelRect inner) { return !inner.empty() && Intersect(outer, inner) == inner; }

std::size_t TopmostCover(const std::vector<DrawnItem>& items, PixelRect region) {
  for (std::size_t i = items.size(); i-- > 0;)
    if (Contains(items[i].cover, region)) return i;
  return items.size();
}

void DamageList::Add(PixelRect r) {
  r = Intersect(r, screen_);
  if (r.empty()) return;
  // Grow the new rect over every region it meets (or that costs little more to join), until none is left.
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t i = 0; i < regions_.size(); ++i) {
      PixelRect u = Union(regions_[i], r);
      if (Meets(regions_[i], r) || u.area() <= regions_[i].area() + r.area()) {
        r = u;
        regions_.erase(regions_.begin() + static_cast<long>(i));
        merged = true;
        break;
      }
    }
  }
  regions_.push_back(r);
  while (regions_.size() > kMaxRegions) {
    // join the two regions whose union wastes the least
    size_t bi = 0, bj = 1;
    long long best = -1;
    for (size_t i = 0; i < regions_.size(); ++i)
      for (size_t j = i + 1; j < regions_.size(); ++j) {
        long long waste = Union(regions_[i], regions_[j]).area() - regions_[i].area() - regions_[j].area();
        if (best < 0 || waste < best) best = waste, bi = i, bj = j;
      }
    PixelRect u = Union(regions_[bi], regions_[bj]);
    regions_.erase(regions_.begin() + static_cast<long>(bj));
    regions_.erase(regions_.begin() + static_cast<long>(bi));
    Add(u);
  }
  long long total = 0;
  for (auto& g : regions_) total += g.area();
  if (total * 2 > screen_.area()) regions_ = {screen_};
}

DamageList DamageList::Between(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& after, PixelRect screen) {
  DamageList damage(screen);
  std::unordered_map<const void*, long> index;
  index.reserve(before.size());
  for (size_t i = 0; i < before.size(); ++i) index.emplace(before[i].key, static_cast<long>(i));
  // Each item's place in the old order (-1: new). The items of the longest run that kept their order stay; any
  // other kept item changed places with one of them, and redrawing its pixels puts the overlap right.
  std::vector<long> was(after.size(), -1);
  std::vector<bool> kept(before.size(), false);
  for (size_t j = 0; j < after.size(); ++j)
    if (auto it = index.find(after[j].key); it != index.end() && !kept[it->second]) was[j] = it->second, kept[it->second] = true;
  std::vector<bool> inOrder(after.size(), false);
  {
    // longest increasing subsequence of `was` (patience sorting), walked back from its end
    std::vector<size_t> tails, previous(after.size(), SIZE_MAX);
    for (size_t j = 0; j < after.size(); ++j) {
      if (was[j] < 0) continue;
      auto pos = std::lower_bound(tails.begin(), tails.end(), was[j], [&](size_t t, long v) { return was[t] < v; });
      if (pos != tails.begin()) previous[j] = *(pos - 1);
      if (pos == tails.end()) tails.push_back(j);
      else *pos = j;
    }
    for (size_t j = tails.empty() ? SIZE_MAX : tails.back(); j != SIZE_MAX; j = previous[j]) inOrder[j] = true;
  }
  for (size_t j = 0; j < after.size(); ++j) {
    const DrawnItem& now = after[j];
    if (was[j] < 0) {
      damage.Add(now.extent);
      continue;
    }
    const DrawnItem& old = before[static_cast<size_t>(was[j])];
    if (!inOrder[j] || old.signature != now.signature || !(old.extent == now.extent)) {
      damage.Add(old.extent);
      damage.Add(now.extent);
    }
  }
  for (size_t i = 0; i < before.size(); ++i)
    if (!kept[i]) damage.Add(before[i].extent);
  return damage;
}

}  // namespace engine
