/*
 * Computes sizes and positions for objects arranged by layout groups and size fitters. A rebuild
 * walks the tree from the root down twice, first for widths and then for heights, because a height
 * such as that of wrapped text can depend on the width just set. At each object the fitter sets
 * its own size, then the group places its children inside that size, and then the walk enters the
 * children. Groups ask LayoutSizesOf for each child's minimum, preferred and flexible size, and
 * since groups can report sizes themselves, such queries reach down through nested groups.
 */
#include "platform/ui/Layout.h"

#include <algorithm>

namespace engine {

bool IgnoresLayout(const GameObject& o) {
  auto* le = PartsOf(o).layoutElement;
  return le && le->enabled() && le->ignoreLayout;
}

// Merges the sizes reported by the object's live, enabled components, taking the largest of each
// value. The first enabled LayoutElement then overrides them one by one, even with a smaller
// value; a negative field means not set. With none of these the defaults remain.
LayoutSizes LayoutSizesOf(const GameObject& o, int axis) {
  LayoutSizes s;
  bool any = false;
  LayoutElement* le = nullptr;
  for (auto& c : o.components()) {
    if (!c->IsAlive() || !c->enabled()) continue;
    UiBehaviour* u = UiBehaviour::From(c.get());
    if (!u) continue;
    if (!le && (u->uiKind() & UiBehaviour::kLayoutElement)) le = static_cast<LayoutElement*>(u);
    if (auto* e = u->layoutSource()) {
      LayoutSizes v = e->GetLayoutSizes(axis);
      if (!any) s = v;
      else s = {std::max(s.min, v.min), std::max(s.preferred, v.preferred), std::max(s.flexible, v.flexible)};
      any = true;
    }
  }
  if (le) {
    float mn = axis == 0 ? le->minWidth : le->minHeight;
    float pr = axis == 0 ? le->preferredWidth : le->preferredHeight;
    float fl = axis == 0 ? le->flexibleWidth : le->flexibleHeight;
    if (mn >= 0) s.min = mn;
    if (pr >= 0) s.preferred = pr;
    if (fl >= 0) s.flexible = fl;
  }
  // Keeps preferred from falling below min, which the interpolation in SetLayout relies on: min 80
  // with preferred 50 becomes 80 and 80.
  s.preferred = std::max(s.preferred, s.min);
  return s;
}

std::vector<GameObject*> LayoutGroup::LayoutChildren() const {
  std::vector<GameObject*> out;
  GameObject* o = gameObject();
  for (size_t i = 0; i < o->childCount(); ++i) {
    GameObject* c = o->child(i);
    if (c->activeSelf() && !IgnoresLayout(*c)) out.push_back(c);
  }
  return out;
}

float LayoutGroup::AlignOffset(int axis, float available, float used) const {
  // The alignment is read as a 3x3 grid counted row by row: value 5 gives 5 % 3 = 2, the right
  // edge, and 5 / 3 = 1, the vertical middle. When the content is larger than the space the offset
  // turns negative, so centred content spills over both sides equally.
  int a = static_cast<int>(childAlignment);
  // 0 = start (left / top), 0.5 = centre, 1 = end
  float f = axis == 0 ? (a % 3) * 0.5f : (a / 3) * 0.5f;
  return (available - used) * f;
}

// Places a child along an axis measured from the parent's left (axis 0) or top (axis 1) edge, the way
// inset-from-edge placement works: anchors move to that edge.
void LayoutGroup::SetChildAlongAxis(GameObject& child, int axis, float pos, float size) {
  Transform& t = child.transform();
  Vec2 amin = t.anchorMin(), amax = t.anchorMax(), ap = t.anchoredPosition(), sd = t.sizeDelta();
  // Scaling happens around the pivot, so the distance from edge to pivot is scaled while the size
  // itself is not. With pos 10, size 100, pivot 0.5 and scale 2, the anchored x is 110 and the
  // left edge lands at 110 - 100 = 10.
  float scale = axis == 0 ? t.localScale().x : t.localScale().y;
  if (axis == 0) {
    amin.x = amax.x = 0;
    sd.x = size;
    ap.x = pos + size * t.pivot().x * scale;
  } else {
    // Local y points up while pos counts down from the top, hence the anchor at 1 and the negated
    // position. With both anchors on one edge, sizeDelta is the size itself.
    amin.y = amax.y = 1;
    sd.y = size;
    ap.y = -pos - size * (1 - t.pivot().y) * scale;
  }
  t.SetAnchors(amin, amax);
  t.SetSizeDelta(sd);
  t.SetAnchoredPosition(ap);
}

// ---- horizontal / vertical ---------------------------------------------------------------------------------

namespace {
float ChildSize(GameObject& c, int axis, bool controlled, const LayoutSizes& s) {
  if (controlled) return s.preferred;
  Vec2 sz = c.transform().size();
  return axis == 0 ? sz.x : sz.y;
}
}  // namespace

LayoutSizes HorizontalOrVerticalLayoutGroup::GetLayoutSizes(int axis) const {
  // True when the axis is the one the children are stacked along; there their sizes add up, while
  // across it the largest child decides.
  bool along = (axis == 1) == vertical_;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  float pad = axis == 0 ? padding.left + padding.right : padding.top + padding.bottom;
  LayoutSizes total{pad, pad, 0};
  auto children = LayoutChildren();
  for (size_t i = 0; i < children.size(); ++i) {
    LayoutSizes s = LayoutSizesOf(*children[i], axis);
    // A child whose size the group doesn't control can't shrink, so its current size counts as
    // both minimum and preferred.
    float mn = control ? s.min : ChildSize(*children[i], axis, false, s);
    float pr = ChildSize(*children[i], axis, control, s);
    // Force expand gives each child a flexible weight of at least 1, so that all share in spare
    // space. SetLayout must use the same weights, because it divides by the total added up here.
    float fl = expand ? std::max(s.flexible, 1.f) : s.flexible;
    if (along) {
      total.min += mn + (i ? spacing : 0);
      total.preferred += pr + (i ? spacing : 0);
      total.flexible += fl;
    } else {
      total.min = std::max(total.min, mn + pad);
      total.preferred = std::max(total.preferred, pr + pad);
      total.flexible = std::max(total.flexible, fl);
    }
  }
  return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
  bool along = (axis == 1) == vertical_;
  bool control = axis == 0 ? childControlWidth : childControlHeight;
  bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
  Vec2 sz = transform().size();
  float size = axis == 0 ? sz.x : sz.y;
  float start = axis == 0 ? padding.left : padding.top;
  float inner = size - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
  auto children = LayoutChildren();
  if (!along) {
    for (GameObject* c : children) {
      LayoutSizes s = LayoutSizesOf(*c, axis);
      // Across the stack, an expanding or flexible child fills the inner space and others take
      // their preferred size up to it, but the minimum wins: with inner 100, a child of minimum
      // 120 gets 120 and overflows.
      float cs = control ? std::max(s.min, expand || s.flexible > 0 ? inner : std::min(s.preferred, inner))
                         : ChildSize(*c, axis, false, s);
      SetChildAlongAxis(*c, axis, start + AlignOffset(axis, inner, cs), cs);
    }
    return;
  }
  LayoutSizes total = GetLayoutSizes(axis);
  // Padding is removed but spacing stays in, so both totals compare directly with the inner size.
  float prefTotal = total.preferred - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
  float minTotal = total.min - (axis == 0 ? padding.left + padding.right : padding.top + padding.bottom);
  // Between min and preferred sizes children grow together; beyond preferred the flexible ones take the rest.
  float minToPref = prefTotal > minTotal ? Clamp01((inner - minTotal) / (prefTotal - minTotal)) : 1;
  // Extra is the space per unit of flexible weight: inner 300 over prefTotal 200 with a total
  // weight of 2 gives 50.
  float extra = inner > prefTotal && total.flexible > 0 ? (inner - prefTotal) / total.flexible : 0;
  float used = 0;
  std::vector<float> sizes;
  for (size_t i = 0; i < children.size(); ++i) {
    LayoutSizes s = LayoutSizesOf(*children[i], axis);
    float cs;
    if (control) {
      float fl = expand ? std::max(s.flexible, 1.f) : s.flexible;
      cs = Lerp(s.min, s.preferred, minToPref) + fl * extra;
    } else {
      cs = ChildSize(*children[i], axis, false, s);
    }
    sizes.push_back(cs);
    used += cs + (i ? spacing : 0);
  }
  // The sizes are all needed before the first position is known, because alignment shifts the
  // whole row by what is left over.
  float pos = start + AlignOffset(axis, inner, used);
  for (size_t i = 0; i < children.size(); ++i) {
    SetChildAlongAxis(*children[i], axis, pos, sizes[i]);
    pos += sizes[i] + spacing;
  }
}

// ---- grid ---------------------------------------------------------------------------------------------------

void GridLayoutGroup::Counts(int n, int& columns, int& rows) const {
  int k = std::max(constraintCount, 1);
  if (constraint == Constraint::FixedColumnCount) {
    // Adding k - 1 rounds the division up: 7 children in 3 columns need 9 / 3 = 3 rows.
    columns = k, rows = (n + k - 1) / k;
  } else if (constraint == Constraint::FixedRowCount) {
    rows = k, columns = (n + k - 1) / k;
  } else {
    float w = transform().size().x - padding.left - padding.right;
    // A row of columns has one gap fewer than cells, so one gap is added to the width before
    // dividing: width 80, cell 20 and gap 10 give 90 / 30 = 3. The small term keeps a float error
    // from losing a column that fits exactly.
    columns = std::max(1, static_cast<int>((w + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
    rows = (n + columns - 1) / columns;
  }
  if (n == 0) columns = rows = 0;
}

LayoutSizes GridLayoutGroup::GetLayoutSizes(int axis) const {
  int n = static_cast<int>(LayoutChildren().size()), columns, rows;
  Counts(n, columns, rows);
  // The preferred width of a flexible grid aims at a roughly square block, 3 columns for 7
  // children, instead of following the current width. The row count does come from the current
  // width, so widths must be settled before heights are asked for.
  if (axis == 0 && constraint == Constraint::Flexible) columns = std::min(n, std::max(1, static_cast<int>(std::ceil(std::sqrt(n)))));
  float v = axis == 0 ? padding.left + padding.right + columns * cellSize.x + std::max(columns - 1, 0) * spacing.x
                      : padding.top + padding.bottom + rows * cellSize.y + std::max(rows - 1, 0) * spacing.y;
  return {axis == 0 && constraint == Constraint::Flexible ? padding.left + padding.right + cellSize.x : v, v, 0};
}

void GridLayoutGroup::SetLayout(int axis) {
  auto children = LayoutChildren();
  int n = static_cast<int>(children.size()), columns, rows;
  Counts(n, columns, rows);
  // Leaving here also avoids dividing by the zero columns and rows that Counts gives for an empty
  // grid.
  if (n == 0) return;
  float cell = axis == 0 ? cellSize.x : cellSize.y, gap = axis == 0 ? spacing.x : spacing.y;
  int count = axis == 0 ? columns : rows;
  float used = count * cell + (count - 1) * gap;
  Vec2 sz = transform().size();
  float inner = axis == 0 ? sz.x - padding.left - padding.right : sz.y - padding.top - padding.bottom;
  float start = (axis == 0 ? padding.left : padding.top) + AlignOffset(axis, inner, used);
  bool flip = axis == 0 ? (startCorner == Corner::UpperRight || startCorner == Corner::LowerRight)
                        : (startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight);
  for (int i = 0; i < n; ++i) {
    int col = startAxis == Axis::Horizontal ? i % columns : i / rows;
    int row = startAxis == Axis::Horizontal ? i / columns : i % rows;
    int idx = axis == 0 ? col : row;
    // Filling from the opposite corner mirrors the index: with a count of 3, index 0 becomes 2.
    // The block's aligned start stays the same, and a partly filled last row leaves its gap on the
    // far side.
    if (flip) idx = count - 1 - idx;
    SetChildAlongAxis(*children[i], axis, start + idx * (cell + gap), cell);
  }
}

// ---- rebuild ------------------------------------------------------------------------------------------------

namespace {
void Pass(GameObject& o, int axis) {
  if (!o.activeInHierarchy()) return;
  UiParts parts = PartsOf(o);
  if (auto* f = parts.fitter; f && f->enabled()) {
    auto mode = axis == 0 ? f->horizontalFit : f->verticalFit;
    if (mode != ContentSizeFitter::FitMode::Unconstrained) {
      LayoutSizes s = LayoutSizesOf(o, axis);
      o.transform().SetSizeWithCurrentAnchors(axis, mode == ContentSizeFitter::FitMode::MinSize ? s.min : s.preferred);
    }
  }
  // This must follow the fitter, since the group divides up the size the fitter has just set, and
  // precede the children, whose own groups need the sizes assigned here.
  if (auto* g = parts.layoutGroup; g && g->enabled()) g->SetLayout(axis);
  for (size_t i = 0; i < o.childCount(); ++i) Pass(*o.child(i), axis);
}
}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(GameObject& root) {
  Pass(root, 0);
  Pass(root, 1);
}

}  // namespace engine
