#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

#include <SDL_image.h>
#include <SDL_ttf.h>

#include "platform/log/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ChangeSignal.h"
#include "platform/scene/World.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(Clamp01(v) * 255.f + 0.5f); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// An axis-aligned local rect mapped by `m` (no rotation, positive scale) on a target `height` pixels high. Edges
// snap to whole pixels, each edge on its own: quads that meet (the slices of a sliced image) stay joined at any
// scale instead of showing seams where separately truncated sizes fall short.
SDL_Rect SnappedRect(const Affine& m, Rect r, int height) {
  Vec2 p0 = m.Apply({r.x, r.y + r.height});
  float left = p0.x, top = height - p0.y;
  auto snap = [](float v) { return static_cast<int>(std::lround(std::clamp(v, -1e6f, 1e6f))); };
  SDL_Rect dst{snap(left), snap(top), 0, 0};
  dst.w = snap(left + r.width * m.a) - dst.x;
  dst.h = snap(top + r.height * m.d) - dst.y;
  return dst;
}

bool AxisAligned(const Affine& m) { return m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0; }

void DestroyAll(auto& map) {
  for (auto& [k, v] : map)
    if (v.texture) SDL_DestroyTexture(v.texture);
  map.clear();
}

constexpr std::uint64_t kKeepFrames = 120;

// The cache entry for `key`, marked as used this frame; `fresh` tells whether it was just made.
template <class Map, class Key>
typename Map::mapped_type& Touch(Map& map, const Key& key, std::uint64_t frame, bool& fresh) {
  auto [it, inserted] = map.try_emplace(key);
  it->second.lastUsed = frame;
  fresh = inserted;
  return it->second;
}

}  // namespace

Painter::Painter(SDL_Renderer* renderer) : renderer_(renderer) {}

Painter::~Painter() {
  DestroyAll(sprites_);
  DestroyAll(uploads_);
  DestroyAll(texts_);
}

void Painter::DrawFrame(World& world, int width, int height) {
  ++frame_;
  width_ = width, height_ = height;
  region_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  std::vector<DrawnItem> drawn;
  Collect(world, drawn);
  size_t first = TopmostCover(drawn, {0, 0, width, height});
  for (size_t i = first == items_.size() ? 0 : first; i < items_.size(); ++i) Draw(items_[i]);
  SDL_RenderSetClipRect(renderer_, nullptr);
  drawn_ = std::move(drawn);
  haveDrawn_ = true;
  drawnFullGeneration_ = ChangeSignal::fullGeneration();
  DrewWhole();
}

bool Painter::DrawChanges(World& world, int width, int height) {
  damage_.clear();
  lookedOnly_ = false;
  if (!haveDrawn_ || width != width_ || height != height_ || ChangeSignal::fullGeneration() != drawnFullGeneration_) {
    DrawFrame(world, width, height);
    damage_.push_back({0, 0, width, height});
    return true;
  }
  if (ChangeSignal::generation() == drawnGeneration_) return false;
  DamageList damage({0, 0, width_, height_});
  lookedOnly_ = ChangeSignal::structureGeneration() == drawnStructure_ && DescribeTouched(damage);
  if (!lookedOnly_) {
    std::vector<DrawnItem> now;
    Collect(world, now);
    damage = DamageList::Between(drawn_, now, {0, 0, width_, height_});
    drawn_ = std::move(now);
  }
  const std::vector<DrawItem>& items = items_;
  if (damage.empty()) return false;
  ++frame_;
  for (PixelRect r : damage.regions()) {
    region_ = r;
    SDL_Rect area{r.x, r.y, r.w, r.h};
    SDL_RenderSetClipRect(renderer_, &area);
    // what lies under an opaque fill of the whole region is not drawn (a dimmed page under a page's background)
    size_t first = TopmostCover(drawn_, r);
    if (first == items.size()) {
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
      SDL_RenderFillRect(renderer_, &area);
      first = 0;
    }
    for (size_t i = first; i < items.size(); ++i)
      if (Meets(drawn_[i].extent, r)) Draw(items[i]);
  }
  region_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  damage_ = damage.regions();
  if (damage_.size() == 1 && damage_[0] == PixelRect{0, 0, width_, height_}) DrewWhole();
  return true;
}

void Painter::Collect(World& world, std::vector<DrawnItem>& drawn) {
  ui::Refresh(world);
  items_ = ui::CollectDrawList(world);
  drawn.clear();
  drawn.reserve(items_.size());
  itemOf_.clear();
  std::unordered_map<const Graphic*, TextReach> reach;
  reach.swap(textReach_);  // what the last list measured; texts gone since are dropped with it
  for (size_t i = 0; i < items_.size(); ++i) {
    if (auto it = reach.find(items_[i].graphic); it != reach.end()) textReach_.emplace(it->first, std::move(it->second));
    drawn.push_back(Describe(items_[i]));
    itemOf_.emplace(items_[i].graphic->gameObject(), i);
  }
  // layout may have moved things just now: what it did is in this picture
  drawnGeneration_ = ChangeSignal::generation();
  drawnStructure_ = ChangeSignal::structureGeneration();
}

// Only looks changed since the list was described (ChangeSignal::MarkLooks): the same items in the same order,
// and only those at or under an object touched since described again. Refused where a change could reach
// further: under a layout group (which places children by their scale), or over a canvas or a mask (their rects
// are taken when the list is made).
bool Painter::DescribeTouched(DamageList& damage) {
  std::vector<std::pair<size_t, DrawnItem>> changed;
  bool fits = true;
  for (auto [touched, generation] : ChangeSignal::touched()) {
    if (generation <= drawnGeneration_) continue;  // described already
    if (const GameObject* parent = touched->parent(); parent && PartsOf(*parent).layoutGroup) return false;
    touched->Walk([&](GameObject& o) {
      UiParts parts = PartsOf(o);
      if (parts.canvas || parts.mask || parts.rectMask) fits = false;
      if (auto it = itemOf_.find(&o); fits && it != itemOf_.end()) changed.push_back({it->second, Describe(items_[it->second])});
    });
    if (!fits) return false;
  }
  // an item that changed damages its old and its new pixels
  for (auto& [i, now] : changed) {
    DrawnItem& old = drawn_[i];
    if (old.signature == now.signature && old.extent == now.extent) continue;
    damage.Add(old.extent);
    damage.Add(now.extent);
    old = now;
  }
  drawnGeneration_ = ChangeSignal::generation();
  return true;
}

namespace {

// FNV-1a over the fields that decide an item's pixels.
struct Digest {
  std::uint64_t value = 1469598103934665603ull;
  void Bytes(const void* p, size_t n) {
    auto* b = static_cast<const unsigned char*>(p);
    for (size_t i = 0; i < n; ++i) value = (value ^ b[i]) * 1099511628211ull;
  }
  template <class T>
  Digest& operator<<(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    Bytes(&v, sizeof v);
    return *this;
  }
  Digest& operator<<(const std::string& s) {
    *this << s.size();
    Bytes(s.data(), s.size());
    return *this;
  }
};

// A rect in screen units (y up) as the SDL clip rect drawing uses (y down).
PixelRect ClipPixels(Rect r, int height) {
  return {static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(height - r.y - r.height)),
          static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
}

}  // namespace

DrawnItem Painter::Describe(const DrawItem& item) {
  DrawnItem d;
  d.key = item.graphic;
  const Graphic* g = item.graphic;
  Color mul = g->tint();
  mul.a *= item.alpha;
  if (auto& mat = g->material(); mat && mat->HasProperty("_Color")) mul = Mul(mul, mat->GetColor("_Color"));
  if (!item.drawn || mul.a <= 0.002f) return d;  // draws nothing
  const Transform& t = g->gameObject()->transform();
  Affine m = t.WorldMatrix();
  Rect r = t.rect();
  Digest h;
  h << m << r << mul << g->color() << item.hasClip;
  if (item.hasClip) h << item.clip;
  Rect reach = r;
  if (auto* image = dynamic_cast<const Image*>(g)) {
    const Sprite* sprite = image->sprite().get();
    h << 1 << sprite << image->type() << image->fillMethod() << image->fillOrigin() << image->fillClockwise()
      << image->fillAmount() << image->preserveAspect() << image->fillCenter();
    if (sprite && sprite->texture) h << sprite->texture.get() << sprite->texture->version();
    // a plain opaque fill (what Quad draws without a texture and without blending)
    if (!sprite && image->type() == Image::Type::Simple && AxisAligned(m) && ToSdl(Mul(g->color(), mul)).a == 255) {
      SDL_Rect dst = SnappedRect(m, image->DrawRect(), height_);
      d.cover = {dst.x, dst.y, dst.w, dst.h};
    }
  } else if (auto* text = dynamic_cast<const Text*>(g)) {
    h << 2 << text->text() << text->font() << text->fontSize() << text->fontStyle() << text->alignment()
      << text->horizontalOverflow() << text->verticalOverflow() << text->resizeTextForBestFit()
      << text->resizeTextMinSize() << text->resizeTextMaxSize() << text->supportRichText() << text->lineSpacing();
    float shadow = 0;
    for (auto* s : g->gameObject()->GetComponents<Shadow>()) {
      h << s->enabled() << (dynamic_cast<Outline*>(s) != nullptr) << s->effectColor << s->effectDistance;
      if (s->enabled()) shadow = std::max({shadow, std::abs(s->effectDistance.x), std::abs(s->effectDistance.y)});
    }
    // Lines may run past the rect (overflow, best fit) and glyphs past their line. The layout follows from
    // what the digest holds so far, so an unchanged digest keeps the reach it had.
    TextReach& known = textReach_[text];
    if (known.digest != h.value) {
      const TextLayout& layout = text->GetLayout();
      int align = static_cast<int>(text->alignment());
      float hf = (align % 3) * 0.5f, vf = (align / 3) * 0.5f;
      float top = r.y + r.height - (r.height - layout.height) * vf;
      Rect box{r.x + (r.width - layout.width) * hf, top - layout.height, layout.width, layout.height};
      float margin = shadow + 2 + 0.5f * static_cast<float>(std::max(layout.fontSize, text->fontSize()));
      float x0 = std::min(r.x, box.x) - margin, y0 = std::min(r.y, box.y) - margin;
      float x1 = std::max(r.x + r.width, box.x + box.width) + margin, y1 = std::max(r.y + r.height, box.y + box.height) + margin;
      known = {h.value, {x0, y0, x1 - x0, y1 - y0}, layout};
    }
    reach = known.reach;
  } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
    h << 3 << raw->texture().get() << raw->uvRect();
    if (raw->texture()) h << raw->texture()->version();
  }
  d.signature = h.value;
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (Vec2 c : {Vec2{reach.x, reach.y}, Vec2{reach.x, reach.y + reach.height}, Vec2{reach.x + reach.width, reach.y},
                 Vec2{reach.x + reach.width, reach.y + reach.height}}) {
    Vec2 p = m.Apply(c);
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  auto px = [](float v) { return static_cast<int>(std::clamp(v, -1e6f, 1e6f)); };
  PixelRect extent{px(std::floor(x0)) - 1, px(std::floor(height_ - y1)) - 1, 0, 0};
  extent.w = px(std::ceil(x1)) + 1 - extent.x;
  extent.h = px(std::ceil(height_ - y0)) + 1 - extent.y;
  extent = Intersect(extent, {0, 0, width_, height_});
  if (item.hasClip) extent = Intersect(extent, ClipPixels(item.clip, height_));
  d.extent = extent;
  d.cover = Intersect(d.cover, extent);
  return d;
}

// Text lines shown are kept with the art: a looping animation redraws the labels it overlaps every frame, and
// drawing them again would open their fonts.
void Painter::ReleaseUnused() { Evict(wholeFrame_); }

// Every item on screen has just used its textures: those unused for a while belong to nothing shown. (A partial
// redraw touches only some, so it evicts nothing.)
void Painter::DrewWhole() {
  wholeFrame_ = frame_;
  Evict(frame_ > kKeepFrames ? frame_ - kKeepFrames : 0);
}

void Painter::Evict(std::uint64_t usedBefore) {
  auto sweep = [&](auto& map) {
    for (auto it = map.begin(); it != map.end();) {
      if (it->second.lastUsed < usedBefore) {
        if (it->second.texture) SDL_DestroyTexture(it->second.texture);
        it = map.erase(it);
      } else {
        ++it;
      }
    }
  };
  sweep(sprites_);
  sweep(uploads_);
  sweep(texts_);
}

void Painter::Draw(const DrawItem& item) {
  if (!item.drawn) return;
  Graphic* g = item.graphic;
  Color mul = g->tint();
  mul.a *= item.alpha;
  if (auto& mat = g->material(); mat && mat->HasProperty("_Color")) mul = Mul(mul, mat->GetColor("_Color"));
  Color color = Mul(g->color(), mul);
  if (mul.a <= 0.002f) return;
  // nothing to draw outside the screen or the clip (text effects may reach a little beyond the rect)
  Rect bounds = ScreenRectOf(*g->gameObject());
  float margin = 4;
  Rect view = item.hasClip ? item.clip : Rect{0, 0, static_cast<float>(width_), static_cast<float>(height_)};
  if (bounds.x - margin > view.x + view.width || bounds.x + bounds.width + margin < view.x ||
      bounds.y - margin > view.y + view.height || bounds.y + bounds.height + margin < view.y)
    return;
  // clipped to the item's masks and to the region being redrawn
  PixelRect clip = region_;
  if (item.hasClip) {
    PixelRect mask = ClipPixels(item.clip, height_);
    if (mask.empty()) return;
    clip = region_.empty() ? mask : Intersect(mask, region_);
    if (clip.empty()) return;
  }
  if (clip.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
  } else {
    SDL_Rect c{clip.x, clip.y, clip.w, clip.h};
    SDL_RenderSetClipRect(renderer_, &c);
  }
  Affine m = g->gameObject()->transform().WorldMatrix();
  if (auto* image = dynamic_cast<const Image*>(g)) {
    DrawImage(*image, m, color);
  } else if (auto* text = dynamic_cast<const Text*>(g)) {
    DrawText(*text, m, mul);
  } else if (auto* raw = dynamic_cast<const RawImage*>(g)) {
    SDL_Texture* tex = nullptr;
    if (auto& t = raw->texture()) {
      auto sprite = Sprite::FromTexture(t);
      if (Cached* c = SpriteTexture(*sprite, t->width(), t->height())) tex = c->texture;
    }
    Quad(m, g->gameObject()->transform().rect(), tex, raw->uvRect(), color);
  }
}

void Painter::Quad(const Affine& m, Rect r, SDL_Texture* tex, Rect uv, Color color) {
  if (r.width <= 0 || r.height <= 0) return;
  SDL_Color c = ToSdl(color);
  if (AxisAligned(m)) {
    SDL_Rect dst = SnappedRect(m, r, height_);
    if (dst.w <= 0 || dst.h <= 0) return;
    if (!tex) {
      // opaque fills need no blending (much faster in the software renderer)
      SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRect(renderer_, &dst);
      return;
    }
    int tw, th;
    SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
    SDL_Rect src{static_cast<int>(std::lround(uv.x * tw)), static_cast<int>(std::lround((1 - uv.y - uv.height) * th)),
                 std::max(1, static_cast<int>(std::lround(uv.width * tw))), std::max(1, static_cast<int>(std::lround(uv.height * th)))};
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopy(renderer_, tex, &src, &dst);
    return;
  }
  Vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
  Vec2 uvs[4] = {{uv.x, uv.y}, {uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height}, {uv.x + uv.width, uv.y}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 p = m.Apply(corners[i]);
    v[i] = {{p.x, height_ - p.y}, c, {uvs[i].x, 1 - uvs[i].y}};
  }
  Geometry(tex, {v, v + 4}, {0, 1, 2, 0, 2, 3});
}

void Painter::Fan(const Affine& m, Rect r, SDL_Texture* tex, Vec2 centre, const std::vector<Vec2>& rim, Color color) {
  if (rim.size() < 2) return;
  SDL_Color c = ToSdl(color);
  std::vector<SDL_Vertex> v;
  auto vertex = [&](Vec2 n) {
    Vec2 p = m.Apply({r.x + n.x * r.width, r.y + n.y * r.height});
    v.push_back({{p.x, height_ - p.y}, c, {n.x, 1 - n.y}});
  };
  vertex(centre);
  for (Vec2 n : rim) vertex(n);
  std::vector<int> idx;
  for (int i = 1; i + 1 < static_cast<int>(v.size()); ++i) idx.insert(idx.end(), {0, i, i + 1});
  Geometry(tex, v, idx);
}

namespace {

SDL_Vertex Between(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
  return {{a.position.x + (b.position.x - a.position.x) * t, a.position.y + (b.position.y - a.position.y) * t},
          a.color,
          {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t, a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t}};
}

// Cuts a convex polygon by one side of the target: `inside(v)` >= 0 keeps a vertex.
template <typename Side>
std::vector<SDL_Vertex> CutBy(const std::vector<SDL_Vertex>& poly, Side inside) {
  std::vector<SDL_Vertex> out;
  for (size_t i = 0; i < poly.size(); ++i) {
    const SDL_Vertex& a = poly[i];
    const SDL_Vertex& b = poly[(i + 1) % poly.size()];
    float da = inside(a), db = inside(b);
    if (da >= 0) out.push_back(a);
    if ((da >= 0) != (db >= 0)) out.push_back(Between(a, b, da / (da - db)));
  }
  return out;
}

// Adds a triangle, halving its longest edge until every edge is short: the software rasteriser's fixed-point edge
// sums overflow on triangles much larger than a few hundred pixels and then read outside the texture.
void AddSmall(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c, std::vector<SDL_Vertex>& out,
              std::vector<int>& indices, int depth = 0) {
  constexpr float kMaxEdge2 = 256.f * 256.f;
  auto length2 = [](const SDL_Vertex& p, const SDL_Vertex& q) {
    float dx = p.position.x - q.position.x, dy = p.position.y - q.position.y;
    return dx * dx + dy * dy;
  };
  float ab = length2(a, b), bc = length2(b, c), ca = length2(c, a);
  if (depth < 12 && std::max({ab, bc, ca}) > kMaxEdge2) {
    if (ab >= bc && ab >= ca) {
      SDL_Vertex m = Between(a, b, 0.5f);
      AddSmall(a, m, c, out, indices, depth + 1);
      AddSmall(m, b, c, out, indices, depth + 1);
    } else if (bc >= ca) {
      SDL_Vertex m = Between(b, c, 0.5f);
      AddSmall(a, b, m, out, indices, depth + 1);
      AddSmall(a, m, c, out, indices, depth + 1);
    } else {
      SDL_Vertex m = Between(c, a, 0.5f);
      AddSmall(a, b, m, out, indices, depth + 1);
      AddSmall(m, b, c, out, indices, depth + 1);
    }
    return;
  }
  int base = static_cast<int>(out.size());
  out.insert(out.end(), {a, b, c});
  indices.insert(indices.end(), {base, base + 1, base + 2});
}

}  // namespace

void Painter::Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices) {
  // The far edges stay a quarter pixel inside: the last pixel's centre is still covered, and nothing lands on
  // the row or column past the end.
  const float w = static_cast<float>(width_) - 0.25f, h = static_cast<float>(height_) - 0.25f;
  auto within = [&](const SDL_Vertex& v) {
    return v.position.x >= 0 && v.position.x <= w && v.position.y >= 0 && v.position.y <= h;
  };
  std::vector<SDL_Vertex> outV;
  std::vector<int> outI;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    std::vector<SDL_Vertex> tri = {vertices[indices[t]], vertices[indices[t + 1]], vertices[indices[t + 2]]};
    if (!(within(tri[0]) && within(tri[1]) && within(tri[2]))) {
      tri = CutBy(tri, [](const SDL_Vertex& v) { return v.position.x; });
      tri = CutBy(tri, [w](const SDL_Vertex& v) { return w - v.position.x; });
      tri = CutBy(tri, [](const SDL_Vertex& v) { return v.position.y; });
      tri = CutBy(tri, [h](const SDL_Vertex& v) { return h - v.position.y; });
    }
    for (size_t i = 1; i + 1 < tri.size(); ++i) AddSmall(tri[0], tri[i], tri[i + 1], outV, outI);
  }
  if (outI.empty()) return;
  SDL_RenderGeometry(renderer_, texture, outV.data(), static_cast<int>(outV.size()), outI.data(),
                     static_cast<int>(outI.size()));
}

namespace {

// Radial fill: centre (normalised), start angle (degrees, math orientation) and range, per method and origin.
void RadialSetup(Image::FillMethod method, int origin, Vec2& centre, float& start, float& range) {
  origin = std::clamp(origin, 0, 3);
  if (method == Image::FillMethod::Radial360) {
    static const float starts[4] = {-90, 0, 90, 180};
    centre = {0.5f, 0.5f}, start = starts[origin], range = 360;
  } else if (method == Image::FillMethod::Radial180) {
    static const Vec2 centres[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    static const float starts[4] = {180, 90, 0, -90};
    centre = centres[origin], start = starts[origin], range = 180;
  } else {
    static const Vec2 centres[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    static const float starts[4] = {90, 0, -90, 180};
    centre = centres[origin], start = starts[origin], range = 90;
  }
}

Vec2 RayToSquare(Vec2 c, float degrees) {
  float a = degrees * 3.14159265f / 180.f;
  Vec2 d{std::cos(a), std::sin(a)};
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  return {Clamp01(c.x + d.x * t), Clamp01(c.y + d.y * t)};
}

}  // namespace

void Painter::DrawImage(const Image& image, const Affine& m, Color color) {
  Rect r = image.DrawRect();
  const Sprite* sprite = image.sprite().get();
  float sx = std::sqrt(m.a * m.a + m.b * m.b), sy = std::sqrt(m.c * m.c + m.d * m.d);
  SDL_Texture* tex = nullptr;
  bool sliced = (image.type() == Image::Type::Sliced || image.type() == Image::Type::Tiled) && sprite &&
                (sprite->border[0] + sprite->border[1] + sprite->border[2] + sprite->border[3]) > 0;
  if (sprite) {
    int pw = std::max(1, static_cast<int>(std::ceil((sliced ? sprite->size.x : r.width) * sx)));
    int ph = std::max(1, static_cast<int>(std::ceil((sliced ? sprite->size.y : r.height) * sy)));
    const auto& mat = image.material();
    bool grey = mat && mat->GetFloat(Material::kGrayscale, 0) > 0.5f;
    if (Cached* c = SpriteTexture(*sprite, pw, ph, grey)) tex = c->texture;
  }
  if (image.type() == Image::Type::Filled) {
    float f = image.fillAmount();
    if (f <= 0) return;
    auto method = image.fillMethod();
    if (method == Image::FillMethod::Horizontal || method == Image::FillMethod::Vertical) {
      bool h = method == Image::FillMethod::Horizontal;
      bool fromEnd = image.fillOrigin() == 1;
      Rect uv{0, 0, 1, 1};
      if (h) uv = {fromEnd ? 1 - f : 0, 0, f, 1};
      else uv = {0, fromEnd ? 1 - f : 0, 1, f};
      Quad(m, {r.x + uv.x * r.width, r.y + uv.y * r.height, uv.width * r.width, uv.height * r.height}, tex, uv, color);
      return;
    }
    if (f >= 1) return Quad(m, r, tex, {0, 0, 1, 1}, color);
    Vec2 centre;
    float start, range;
    RadialSetup(method, image.fillOrigin(), centre, start, range);
    float sweep = range * f;
    float from = image.fillClockwise() ? start : start - range;
    float to = image.fillClockwise() ? start - sweep : start - range + sweep;
    if (!image.fillClockwise()) std::swap(from, to);  // walk from high to low angles either way
    // rim points from `from` down to `to`, with the square's corners in between
    std::vector<float> angles{from};
    for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
      float a = std::atan2(corner.y - centre.y, corner.x - centre.x) * 180.f / 3.14159265f;
      for (int k = -2; k <= 1; ++k)
        if (a + 360.f * k < from && a + 360.f * k > to) angles.push_back(a + 360.f * k);
    }
    for (float a = from - 10; a > to; a -= 10) angles.push_back(a);
    angles.push_back(to);
    std::sort(angles.begin(), angles.end(), std::greater<float>());
    std::vector<Vec2> rim;
    for (float a : angles) rim.push_back(RayToSquare(centre, a));
    Fan(m, r, tex, centre, rim, color);
    return;
  }
  if (!sliced) return Quad(m, r, tex, {0, 0, 1, 1}, color);
  // Nine slices: borders keep their size (shrunk together when the rect is smaller than both borders).
  const float* b = sprite->border;
  float kx = std::min(1.f, b[0] + b[2] > 0 ? r.width / (b[0] + b[2]) : 1.f);
  float ky = std::min(1.f, b[1] + b[3] > 0 ? r.height / (b[1] + b[3]) : 1.f);
  float xs[4] = {r.x, r.x + b[0] * kx, r.x + r.width - b[2] * kx, r.x + r.width};
  float ys[4] = {r.y, r.y + b[1] * ky, r.y + r.height - b[3] * ky, r.y + r.height};
  float us[4] = {0, b[0] / sprite->size.x, 1 - b[2] / sprite->size.x, 1};
  float vs[4] = {0, b[1] / sprite->size.y, 1 - b[3] / sprite->size.y, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !image.fillCenter()) continue;
      Quad(m, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]}, tex, {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]}, color);
    }
}

void Painter::DrawText(const Text& text, const Affine& m, Color mul) {
  // the layout this frame's description of the text measured (every listed text is described before drawing)
  auto known = textReach_.find(&text);
  const TextLayout& layout = known != textReach_.end() ? known->second.layout : text.GetLayout();
  Rect r = text.gameObject()->transform().rect();
  float scale = std::sqrt(m.a * m.a + m.b * m.b);
  if (scale <= 0) return;
  int align = static_cast<int>(text.alignment());
  float hf = (align % 3) * 0.5f, vf = (align / 3) * 0.5f;
  float top = r.y + r.height - (r.height - layout.height) * vf;
  bool truncate = text.verticalOverflow() == Text::VerticalWrap::Truncate;
  // effects first, under the text
  std::vector<std::pair<Vec2, Color>> passes;
  for (auto* s : text.gameObject()->GetComponents<Shadow>()) {
    if (!s->enabled()) continue;
    Color ec = s->effectColor;
    ec.a *= mul.a * text.color().a;
    Vec2 d = s->effectDistance;
    if (dynamic_cast<Outline*>(s)) {
      for (Vec2 o : {Vec2{d.x, d.y}, Vec2{-d.x, d.y}, Vec2{d.x, -d.y}, Vec2{-d.x, -d.y}}) passes.push_back({o, ec});
    } else {
      passes.push_back({d, ec});
    }
  }
  passes.push_back({{0, 0}, mul});
  const size_t mainPass = passes.size() - 1;
  for (size_t pass = 0; pass < passes.size(); ++pass) {
    auto [offset, passColor] = passes[pass];
    float y = top;
    for (const TextLine& line : layout.lines) {
      if (truncate && y - line.height < r.y - 0.5f && &line != &layout.lines.front()) break;
      // runs follow each other by their drawn widths: glyph advances at the drawn pixel size differ a little
      // from the layout's, and a run must not run into the next one
      std::vector<std::pair<const TextRun*, Cached*>> drawn;
      float lineWidth = 0;
      for (const TextRun& run : line.runs) {
        int px = std::max(1, static_cast<int>(std::lround(run.size * scale)));
        Cached* c = TextTexture(run.face, px, run.bold, run.italic, run.utf8);
        drawn.push_back({&run, c});
        lineWidth += c ? c->w / scale : run.width;
      }
      float x = r.x + (r.width - lineWidth) * hf;
      for (auto [run, c] : drawn) {
        if (!c) {
          x += run->width;
          continue;
        }
        // the run's colour (rich text or the text's own) under the tint; effects use their own colour
        Color final = pass == mainPass ? Mul(run->color, mul) : passColor;
        float w = c->w / scale, h = c->h / scale;
        float ascentShift = line.ascent - static_cast<float>(c->ascent) / scale;
        Quad(m, {x + offset.x, y - ascentShift - h + offset.y, w, h}, c->texture, {0, 0, 1, 1}, final);
        x += w;
      }
      y -= line.height;
    }
  }
}

namespace {

// The surface as an RGBA copy with each pixel's colour replaced by its luminance (alpha kept).
SDL_Surface* GreyCopy(SDL_Surface* source) {
  SDL_Surface* s = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) return nullptr;
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<size_t>(y) * s->pitch;
    for (int x = 0; x < s->w; ++x) {
      std::uint8_t* p = row + x * 4;
      auto l = static_cast<std::uint8_t>(std::lround(0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]));
      p[0] = p[1] = p[2] = l;
    }
  }
  SDL_UnlockSurface(s);
  return s;
}

}  // namespace

Painter::Cached* Painter::SpriteTexture(const Sprite& sprite, int pw, int ph, bool grey) {
  if (sprite.texture) {
    const Texture2D* key = sprite.texture.get();
    Cached& c = uploads_[key];
    if (c.texture && (c.version != key->version() || c.source.expired())) {
      SDL_DestroyTexture(c.texture);
      c.texture = nullptr;
    }
    if (!c.texture) {
      c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, key->width(), key->height());
      if (!c.texture) return nullptr;
      SDL_UpdateTexture(c.texture, nullptr, key->pixels().data(), key->width() * 4);
      SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      c.w = key->width(), c.h = key->height(), c.version = key->version(), c.source = sprite.texture;
    }
    c.lastUsed = frame_;
    return &c;
  }
  if (sprite.path.empty()) return nullptr;
  bool svg = sprite.path.size() > 4 && sprite.path.compare(sprite.path.size() - 4, 4, ".svg") == 0;
  // SVG art is rasterised at the drawn size, rounded up so that small size changes reuse it
  auto bucket = [](int v) { return v <= 64 ? ((v + 7) / 8) * 8 : ((v + 31) / 32) * 32; };
  // the grey copy is made once per size, cached beside the coloured one
  std::string name = grey ? sprite.path + "#grey" : sprite.path;
  auto key = svg ? std::make_tuple(name, bucket(pw), bucket(ph)) : std::make_tuple(name, 0, 0);
  bool fresh;
  Cached& c = Touch(sprites_, key, frame_, fresh);
  if (!fresh) return c.texture ? &c : nullptr;
  auto full = Assets::FullPath(sprite.path);
  if (!full) return nullptr;
  SDL_Surface* surface = nullptr;
  if (svg) {
    SDL_RWops* rw = SDL_RWFromFile(full->c_str(), "rb");
    if (rw) surface = IMG_LoadSizedSVG_RW(rw, std::get<1>(key), std::get<2>(key)), SDL_RWclose(rw);
  } else {
    surface = IMG_Load(full->c_str());
  }
  if (!surface) {
    log::Error("cannot load art " + sprite.path + ": " + IMG_GetError());
    return nullptr;
  }
  if (grey) {
    SDL_Surface* g = GreyCopy(surface);
    SDL_FreeSurface(surface);
    if (!g) return nullptr;
    surface = g;
  }
  c.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  c.w = surface->w, c.h = surface->h;
  SDL_FreeSurface(surface);
  if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  return c.texture ? &c : nullptr;
}

Painter::Cached* Painter::TextTexture(int face, int size, bool bold, bool italic, const std::string& utf8) {
  if (utf8.empty()) return nullptr;
  auto key = std::make_tuple(face, size, (bold ? 1 : 0) | (italic ? 2 : 0), utf8);
  bool fresh;
  Cached& c = Touch(texts_, key, frame_, fresh);
  if (!fresh) return c.texture ? &c : nullptr;
  TTF_Font* font = Fonts::Get(face, size, bold, italic);
  if (!font) return nullptr;
  SDL_Surface* s = TTF_RenderUTF8_Blended(font, utf8.c_str(), SDL_Color{255, 255, 255, 255});
  if (!s) return nullptr;
  c.texture = SDL_CreateTextureFromSurface(renderer_, s);
  c.w = s->w, c.h = s->h;
  c.ascent = TTF_FontAscent(font);
  SDL_FreeSurface(s);
  if (c.texture) SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  return c.texture ? &c : nullptr;
}

}  // namespace engine
