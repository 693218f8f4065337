/*
 * Answers where a graphic sits on screen and how large images and text want to be. Text is laid
 * out on demand, and the result is kept beside a string key built from its inputs, so a repeated
 * call with the same inputs only compares keys. One cache holds the layout for the current rect,
 * with best fit; two more hold the unwrapped and wrapped measurements behind the preferred sizes,
 * which ignore best fit. The const getters return references into these caches, so a later call
 * with changed inputs overwrites what an earlier one returned.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"

namespace engine {

Material& Graphic::EditMaterial() {
  if (!material_) material_ = std::make_shared<Material>();
  ChangeSignal::Mark();  // the caller edits it next
  return *material_;
}

// A disabled canvas is passed over and the walk goes on upward, so an outer enabled one can be
// returned; null when there is none.
Canvas* Graphic::canvas() const {
  for (GameObject* o = gameObject(); o; o = o->parent())
    if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

Rect Graphic::ScreenRect() const { return ScreenRectOf(*gameObject()); }

bool Graphic::HitTest(Vec2 p) const {
  const Transform& t = gameObject()->transform();
  // Testing in local space follows the element's own rotation and scale, where the bounds from
  // ScreenRect would also take in the corners around a rotated rect.
  Vec2 local = t.InverseTransformPoint(p);
  return t.rect().Contains(local);
}

// ---- image --------------------------------------------------------------------------------------------------

void Image::SetNativeSize() {
  if (!sprite_) return;
  transform().SetSizeWithCurrentAnchors(0, sprite_->size.x);
  transform().SetSizeWithCurrentAnchors(1, sprite_->size.y);
}

Rect Image::DrawRect() const {
  Rect r = gameObject()->transform().rect();
  if (!preserveAspect_ || !sprite_ || sprite_->size.x <= 0 || sprite_->size.y <= 0 || r.width <= 0 || r.height <= 0) return r;
  float spriteRatio = sprite_->size.x / sprite_->size.y, rectRatio = r.width / r.height;
  Vec2 pivot = gameObject()->transform().pivot();
  // The sprite is wider in shape than the rect, so the width stays and the height shrinks. A
  // 200x100 sprite in a 100x100 rect gets height 50, and with pivot.y 0.5 the bottom edge moves up
  // 25; the pivot decides how the spare space is split.
  if (spriteRatio > rectRatio) {
    float h = r.width / spriteRatio;
    r.y += (r.height - h) * pivot.y;
    r.height = h;
  } else {
    float w = r.height * spriteRatio;
    r.x += (r.width - w) * pivot.x;
    r.width = w;
  }
  return r;
}

LayoutSizes Image::GetLayoutSizes(int axis) const {
  if (!sprite_) return {};
  float v = axis == 0 ? sprite_->size.x : sprite_->size.y;
  // A sliced image can shrink until only its two opposite borders remain; other types have no
  // minimum.
  float mn = type_ == Type::Sliced ? (axis == 0 ? sprite_->border[0] + sprite_->border[2] : sprite_->border[1] + sprite_->border[3]) : 0;
  return {mn, v, 0};
}

void RawImage::SetNativeSize() {
  if (!texture_) return;
  // Only the part of the texture selected by the uv rect counts: 256 pixels at uv width 0.5 give a
  // width of 128.
  transform().SetSizeWithCurrentAnchors(0, texture_->width() * uv_.width);
  transform().SetSizeWithCurrentAnchors(1, texture_->height() * uv_.height);
}

// ---- text ---------------------------------------------------------------------------------------------------

TextSettings Text::Settings(int size, float maxWidth) const {
  TextSettings s;
  s.font = font_;
  s.fontSize = size;
  s.style = style_;
  s.color = color();
  s.richText = richText_;
  s.lineSpacing = lineSpacing_;
  s.maxWidth = maxWidth;
  return s;
}

const TextLayout& Text::GetLayout() const {
  Vec2 size = gameObject()->transform().size();
  float maxWidth = hwrap_ == HorizontalWrap::Wrap ? size.x : -1;
  Color c = color();
  // Each input that reaches Fonts::Layout or steers best fit must be in this key, or a change to
  // it would keep showing the old layout. Alignment and vertical overflow don't affect the result
  // and are left out.
  std::string key = text_;
  key += '\x1f' + font_ + '\x1f' + std::to_string(fontSize_) + ',' + std::to_string(static_cast<int>(style_)) + ',' +
         std::to_string(size.x) + ',' + std::to_string(size.y) + ',' + std::to_string(bestFit_ ? bestMin_ * 1000 + bestMax_ : 0) +
         ',' + std::to_string(richText_) + ',' + std::to_string(lineSpacing_) + ',' + std::to_string(c.r) + ',' +
         std::to_string(c.g) + ',' + std::to_string(c.b) + ',' + std::to_string(c.a) + ',' + std::to_string(static_cast<int>(hwrap_));
  if (key == layoutKey_) return layout_;
  layoutKey_ = key;
  if (!bestFit_) {
    layout_ = Fonts::Layout(text_, Settings(fontSize_, maxWidth));
    return layout_;
  }
  // Best fit: the largest size in range whose layout fits the rect with every word whole on its line (a
  // smaller size before a word broken in two); the smallest size when none does.
  int lo = bestMin_, hi = bestMax_;
  layout_ = Fonts::Layout(text_, Settings(lo, maxWidth));
  while (lo < hi) {
    // Rounding up lets the search end: with lo 10 and hi 11, rounding down would give 10 again and
    // leave lo unchanged forever.
    int mid = (lo + hi + 1) / 2;
    TextLayout l = Fonts::Layout(text_, Settings(mid, maxWidth));
    if (l.height <= size.y + 0.01f && l.width <= size.x + 0.01f && !l.brokeWord) {
      lo = mid;
      layout_ = std::move(l);
    } else {
      hi = mid - 1;
    }
  }
  return layout_;
}

// Colour is not in the key, since callers take only the width or height from the result. Slot 0
// serves the width and slot 1 the height, so that asking for both in turn doesn't evict either.
const TextLayout& Text::Measure(float maxWidth, int slot) const {
  std::string key = text_;
  key += '\x1f' + font_ + '\x1f' + std::to_string(fontSize_) + ',' + std::to_string(static_cast<int>(style_)) + ',' +
         std::to_string(richText_) + ',' + std::to_string(lineSpacing_) + ',' + std::to_string(maxWidth);
  if (key != measuredKey_[slot]) {
    measuredKey_[slot] = std::move(key);
    measured_[slot] = Fonts::Layout(text_, Settings(fontSize_, maxWidth));
  }
  return measured_[slot];
}

float Text::preferredWidth() const { return Measure(-1, 0).width; }

float Text::preferredHeight() const {
  float maxWidth = hwrap_ == HorizontalWrap::Wrap ? gameObject()->transform().size().x : -1;
  return Measure(maxWidth, 1).height;
}

LayoutSizes Text::GetLayoutSizes(int axis) const {
  return {0, axis == 0 ? preferredWidth() : preferredHeight(), 0};
}

}  // namespace engine
