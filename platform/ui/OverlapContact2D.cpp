/*
 * Reports when two UI objects begin to overlap, using plain rectangle tests. Start turns the
 * template path into the other object once; after that each Check compares both contact rects and
 * keeps the result in touching_, so the callback fires on the change and not on each overlapping
 * frame.
 */
#include "platform/ui/OverlapContact2D.h"

#include <algorithm>

#include "platform/ui/BoxCollider2D.h"

namespace engine {

Rect OverlapContact2D::ContactRect(const GameObject& object) {
  const Transform& t = object.transform();
  Rect local = t.rect();
  if (auto* box = object.GetComponent<BoxCollider2D>(); box && box->enabled())
    local = {box->offset.x - box->size.x / 2, box->offset.y - box->size.y / 2, box->size.x, box->size.y};
  // After a rotation any corner can be the extreme one, so the bounds need all four.
  Vec2 corners[4] = {t.TransformPoint({local.x, local.y}), t.TransformPoint({local.x + local.width, local.y}),
                     t.TransformPoint({local.x, local.y + local.height}),
                     t.TransformPoint({local.x + local.width, local.y + local.height})};
  float x0 = corners[0].x, x1 = corners[0].x, y0 = corners[0].y, y1 = corners[0].y;
  for (Vec2 c : corners) x0 = std::min(x0, c.x), x1 = std::max(x1, c.x), y0 = std::min(y0, c.y), y1 = std::max(y1, c.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

void OverlapContact2D::Start() {
  if (other || otherPath.empty()) return;
  // leading ".." steps climb to the parent, the rest is a path below
  GameObject* from = gameObject();
  std::string_view path = otherPath;
  // For "../../Panel/Icon" two steps reach the grandparent and "Panel/Icon" is left for Find; a
  // bare ".." leaves nothing and means the parent itself.
  while (from && path.substr(0, 2) == "..") {
    from = from->parent();
    path.remove_prefix(path.size() > 2 && path[2] == '/' ? 3 : 2);
  }
  if (from) other = path.empty() ? from : from->Find(path);
}

void OverlapContact2D::Check() {
  GameObject* o = other.get();
  if (!o || !o->activeInHierarchy()) {
    touching_ = false;
    return;
  }
  Rect a = ContactRect(*gameObject()), b = ContactRect(*o);
  // The comparisons are strict: rects that only share an edge do not overlap.
  bool overlap = a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
  if (overlap && !touching_) {
    // Set before the callback, so a Check called from inside it does not fire again.
    touching_ = true;
    if (auto fn = onContactBegin) fn(*o);
  } else if (!overlap) {
    touching_ = false;
  }
}

}  // namespace engine
