/*
 * Lays out the UI tree, flattens it into a drawing order and answers hit tests from that same
 * order. Refresh fits and lays out the canvases; CollectDrawList walks the hierarchy, handing
 * alpha, clip and canvas down by value, and sorts the resulting batches; RaycastAll does both and
 * then scans the list from its end, so what is drawn last is hit first. CollectDrawList does no
 * layout itself, so Refresh has to come before it. The sorting layer names are one static list
 * shared by all worlds.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Screen.h"

namespace engine {

namespace {
std::vector<std::string>& Layers() {
  static std::vector<std::string> l{"Default"};
  return l;
}

// A disabled canvas counts as absent, so the search in ParentCanvas passes over it to one higher
// up.
Canvas* EnabledCanvas(const GameObject& o) {
  auto* c = o.GetComponent<Canvas>();
  return c && c->enabled() ? c : nullptr;
}

Canvas* ParentCanvas(const GameObject& o) {
  for (GameObject* p = o.parent(); p; p = p->parent())
    if (Canvas* c = EnabledCanvas(*p)) return c;
  return nullptr;
}
}  // namespace

void Canvas::SetSortingLayers(std::vector<std::string> names) {
  // Keeps the list non-empty, so that index 0, which unknown names fall back to, names a real
  // layer.
  if (names.empty()) names.push_back("Default");
  Layers() = std::move(names);
  ChangeSignal::Mark();
}

int Canvas::SortingLayerIndex(const std::string& name) {
  auto& l = Layers();
  auto it = std::find(l.begin(), l.end(), name);
  return it == l.end() ? 0 : static_cast<int>(it - l.begin());
}

bool Canvas::isRootCanvas() const { return ParentCanvas(*gameObject()) == nullptr; }

Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (Canvas* p = ParentCanvas(*c->gameObject())) c = p;
  return c;
}

float Canvas::scaleFactor() {
  // Only the scaler on the root canvas counts; one on a nested canvas is not consulted.
  Canvas* root = rootCanvas();
  auto* s = root->GetComponent<CanvasScaler>();
  return s && s->enabled() ? s->ComputeScale(Screen::width(), Screen::height()) : 1.f;
}

int Canvas::effectiveSortingOrder() {
  if (overrideSorting_ || isRootCanvas()) return sortingOrder_;
  // The parent canvas exists here because isRootCanvas() was false, and the climb ends at the
  // first canvas that overrides or is the root.
  return ParentCanvas(*gameObject())->effectiveSortingOrder();
}

int Canvas::effectiveSortingLayer() {
  if (overrideSorting_ || isRootCanvas()) return SortingLayerIndex(sortingLayer_);
  return ParentCanvas(*gameObject())->effectiveSortingLayer();
}

float CanvasScaler::ComputeScale(int w, int h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.f;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.f;
  // Blends in log space so that opposite ratios cancel. With a 720x1280 reference, a 1440x640
  // screen and match 0.5, lw is 1 and lh is -1, giving a scale of 2^0 = 1, where a plain average
  // of 2 and 0.5 would give 1.25.
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  return std::pow(2.f, Lerp(lw, lh, Clamp01(matchWidthOrHeight)));
}

std::vector<RaycastResult> GraphicRaycaster::Raycast(Vec2 p) {
  std::vector<RaycastResult> out;
  // Tests the whole world and then filters, so each depth is still a position in the full draw
  // list.
  for (auto& r : ui::RaycastAll(gameObject()->world(), p))
    if (r.module == this) out.push_back(r);
  return out;
}

Rect ScreenRectOf(const GameObject& o) {
  auto c = o.transform().GetWorldCorners();
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (auto& v : c) x0 = std::min(x0, v.x), x1 = std::max(x1, v.x), y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
  return {x0, y0, x1 - x0, y1 - y0};
}

namespace {

Rect Intersect(Rect a, Rect b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
  // Rects that do not meet give a size of zero, not a negative one: spans 0..10 and 20..30 give x0
  // = 20, x1 = 10 and width 0.
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

struct Batch {
  int layer, order;
  std::vector<DrawItem> items;
};

struct WalkState {
  Canvas* canvas = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  int batch = -1;
  float alpha = 1;
  bool blocks = true;
  bool hasClip = false;
  Rect clip;
};

void Walk(GameObject& o, WalkState st, std::vector<Batch>& batches) {
  if (!o.activeInHierarchy()) return;
  UiParts parts = PartsOf(o);
  if (auto* c = parts.canvas) {
    // Leaves out the whole subtree, nested canvases included.
    if (!c->enabled()) return;
    // A nested canvas without overrideSorting keeps adding to the batch above it, so its graphics
    // stay in hierarchy order with their neighbours.
    if (!st.canvas || c->overrideSorting()) {
      batches.push_back({Canvas::SortingLayerIndex(c->sortingLayerName()), c->sortingOrder(), {}});
      // An index, not a pointer, because deeper calls may grow the vector and move its elements.
      st.batch = static_cast<int>(batches.size()) - 1;
    }
    st.canvas = c;
    auto* rc = parts.raycaster;
    // Not inherited: graphics of a nested canvas that has no raycaster of its own cannot be hit.
    st.raycaster = rc && rc->enabled() ? rc : nullptr;
  }
  if (st.canvas) {
    if (auto* g = parts.group; g && g->enabled()) {
      // Nested groups at 0.5 and 0.5 give 0.25; if the inner one ignores its parents the result is
      // 0.5.
      st.alpha = g->ignoreParentGroups ? g->alpha() : st.alpha * g->alpha();
      st.blocks = g->ignoreParentGroups ? g->blocksRaycasts : st.blocks && g->blocksRaycasts;
    }
    auto* mask = parts.mask;
    if (mask && !mask->enabled()) mask = nullptr;
    if (auto* gr = parts.graphic; gr && gr->enabled()) {
      Batch& b = batches[st.batch];
      b.items.push_back({gr, st.canvas, st.raycaster, st.alpha, st.blocks, st.hasClip, st.clip,
                         !mask || mask->showMaskGraphic, b.layer, b.order});
    }
    auto* rm = parts.rectMask;
    // Done after the object's own graphic is queued, so a mask clips its descendants but not
    // itself.
    if (mask || (rm && rm->enabled())) {
      Rect r = ScreenRectOf(o);
      st.clip = st.hasClip ? Intersect(st.clip, r) : r;
      st.hasClip = true;
    }
  }
  for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), st, batches);
}

void FitRootCanvas(GameObject& o, Canvas& c) {
  float s = 1;
  if (auto* sc = o.GetComponent<CanvasScaler>(); sc && sc->enabled()) s = sc->ComputeScale(Screen::width(), Screen::height());
  Transform& t = o.transform();
  t.SetIsRect(true);
  t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  t.SetPivot({0.5f, 0.5f});
  // The size is in canvas units and the scale brings it back to pixels: for a 1440 pixel wide
  // screen and s = 2, the width is 720 and the scale 2.
  t.SetSizeDelta({Screen::width() / s, Screen::height() / s});
  t.SetLocalEulerAngles({});
  Vec3 ps = o.parent() ? o.parent()->transform().lossyScale() : Vec3::One();
  // Divides out the parent's scale so that the canvas ends up with world scale s; a parent scale
  // of zero is left out to avoid dividing by it.
  t.SetLocalScale({ps.x ? s / ps.x : s, ps.y ? s / ps.y : s, 1});
  t.SetPosition({Screen::width() / 2.f, Screen::height() / 2.f, 0});
  (void)c;
}

void FitAndLayout(GameObject& o);
}  // namespace

// A root canvas covers the screen from the moment it is enabled.
void Canvas::OnEnable() {
  if (isRootCanvas()) FitRootCanvas(*gameObject(), *this);
}

namespace {
void FitAndLayout(GameObject& o) {
  if (!o.activeInHierarchy()) return;
  if (auto* c = PartsOf(o).canvas; c && c->enabled()) {
    FitRootCanvas(o, *c);
    LayoutRebuilder::ForceRebuildLayoutImmediate(o);
    return;  // canvases below are laid out with this one
  }
  for (size_t i = 0; i < o.childCount(); ++i) FitAndLayout(*o.child(i));
}

}  // namespace

namespace ui {

void Refresh(World& world) {
  for (auto& root : world.roots()) FitAndLayout(*root);
}

std::vector<DrawItem> CollectDrawList(World& world) {
  std::vector<Batch> batches;
  for (auto& root : world.roots()) Walk(*root, {}, batches);
  // The sort must be stable: batches with equal layer and order stay in the order the walk met
  // them.
  std::stable_sort(batches.begin(), batches.end(),
                   [](const Batch& a, const Batch& b) { return a.layer != b.layer ? a.layer < b.layer : a.order < b.order; });
  std::vector<DrawItem> out;
  for (auto& b : batches) out.insert(out.end(), b.items.begin(), b.items.end());
  return out;
}

std::vector<RaycastResult> RaycastAll(World& world, Vec2 p) {
  Refresh(world);
  auto items = CollectDrawList(world);
  std::vector<RaycastResult> out;
  for (int i = static_cast<int>(items.size()) - 1; i >= 0; --i) {
    const DrawItem& it = items[i];
    if (!it.raycaster || !it.blocksRaycasts || !it.graphic->raycastTarget()) continue;
    if (it.hasClip && !it.clip.Contains(p)) continue;
    if (!it.graphic->HitTest(p)) continue;
    bool valid = true;
    // Asks the filters on the graphic and its ancestors up to and including its nearest canvas;
    // one refusal drops the hit.
    for (GameObject* o = it.graphic->gameObject(); o && valid; o = o->parent()) {
      for (auto& c : o->components())
        if (auto* f = dynamic_cast<const IRaycastFilter*>(c.get()); f && c->IsAlive() && c->enabled() && !f->IsRaycastLocationValid(p))
          valid = false;
      if (o == it.canvas->gameObject()) break;
    }
    if (!valid) continue;
    out.push_back({it.graphic->gameObject(), it.graphic, it.raycaster, it.layer, it.order, i, p});
  }
  return out;
}

bool GroupsAllowInteraction(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->parent())
    if (auto* g = o->GetComponent<CanvasGroup>(); g && g->enabled()) {
      // A group's own flag is checked before ignoreParentGroups ends the climb, so a locked group
      // still locks itself.
      if (!g->interactable) return false;
      if (g->ignoreParentGroups) break;
    }
  return true;
}

float ReferenceScale(World& world) {
  // The active root canvas with the highest sortingOrder and an enabled scaler decides; on a tie
  // the first one found wins, and with none the scale is 1.
  float scale = 1;
  int best = INT32_MIN;
  for (auto& root : world.roots())
    root->Walk([&](GameObject& o) {
      auto* c = EnabledCanvas(o);
      if (!c || !o.activeInHierarchy() || !c->isRootCanvas()) return;
      auto* sc = o.GetComponent<CanvasScaler>();
      if (sc && sc->enabled() && c->sortingOrder() > best) {
        best = c->sortingOrder();
        scale = sc->ComputeScale(Screen::width(), Screen::height());
      }
    });
  return scale;
}

Vec2 ScreenFromReference(World& world, Vec2 r) {
  float s = ReferenceScale(world);
  // With s = 2 and a screen 2560 high, reference point (100, 50) becomes (200, 2460).
  return {r.x * s, Screen::height() - r.y * s};
}

Vec2 ReferenceFromScreen(World& world, Vec2 p) {
  float s = ReferenceScale(world);
  return {p.x / s, (Screen::height() - p.y) / s};
}

}  // namespace ui

namespace RectTransformUtility {

bool ScreenPointToLocalPointInRectangle(const GameObject& rect, Vec2 p, Vec2& local) {
  Affine m = rect.transform().WorldMatrix();
  // A zero determinant, as from a scale of 0 on one axis, has no inverse; local is then left
  // untouched.
  if (m.a * m.d - m.b * m.c == 0) return false;
  local = m.Inverse().Apply(p);
  return true;
}

bool RectangleContainsScreenPoint(const GameObject& rect, Vec2 p) {
  Vec2 local;
  return ScreenPointToLocalPointInRectangle(rect, p, local) && rect.transform().rect().Contains(local);
}

Vec2 WorldToScreenPoint(Vec3 world) { return world.xy(); }

}  // namespace RectTransformUtility

}  // namespace engine
