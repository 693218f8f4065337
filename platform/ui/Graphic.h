#pragma once
#include <memory>
#include <string>

#include "platform/scene/ChangeSignal.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Sprite.h"

namespace engine {

class Canvas;

// A per-element hit-test filter: a component on the hit element (or an ancestor under the same canvas)
// can refuse a hit at a screen point.
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vec2 screenPoint) const = 0;
};

// Something drawn under a canvas: a rect with a colour. Hit-testing uses the rect (screen pixels, y up).
class Graphic : public UiBehaviour {
 public:
  unsigned uiKind() const override { return kGraphic; }
  Color color() const { return color_; }
  void SetColor(Color c) { ChangeSignal::SetLooks(gameObject(), color_, c); }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { ChangeSignal::SetLooks(gameObject(), color_.a, a); }
  // A multiplier applied when drawing, owned by selectable transitions (so they never overwrite color()).
  Color tint() const { return tint_; }
  void SetTint(Color c) { ChangeSignal::SetLooks(gameObject(), tint_, c); }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { ChangeSignal::Set(raycastTarget_, on); }
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> m) { ChangeSignal::Set(material_, std::move(m)); }
  // The material, created on first use, so that code can set properties by name.
  Material& EditMaterial();
  Canvas* canvas() const;  // nearest enabled canvas above (or on) this object

  // The element's rect on screen (axis-aligned bounds of its world corners).
  Rect ScreenRect() const;
  virtual bool HitTest(Vec2 screenPoint) const;

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
  std::shared_ptr<Material> material_;
};

class Image : public Graphic, public ILayoutElement {
 public:
  enum class Type { Simple, Sliced, Tiled, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
  // Fill origins: Horizontal 0 left / 1 right; Vertical 0 bottom / 1 top; Radial360 0 bottom, 1 right, 2 top, 3 left;
  // Radial90 0 bottom-left .. 3 bottom-right (clockwise corners); Radial180 0 bottom, 1 left, 2 top, 3 right.

  const SpritePtr& sprite() const { return sprite_; }
  void SetSprite(SpritePtr s) { ChangeSignal::Set(sprite_, std::move(s)); }
  Type type() const { return type_; }
  void SetType(Type t) { ChangeSignal::Set(type_, t); }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { ChangeSignal::Set(fillMethod_, m); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { ChangeSignal::Set(fillOrigin_, o); }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool c) { ChangeSignal::Set(fillClockwise_, c); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float f) { ChangeSignal::SetLooks(gameObject(), fillAmount_, Clamp01(f)); }
  bool preserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool p) { ChangeSignal::Set(preserveAspect_, p); }
  bool fillCenter() const { return fillCenter_; }
  void SetFillCenter(bool f) { ChangeSignal::Set(fillCenter_, f); }
  void SetNativeSize();
  // The rect actually covered by the picture in local space (narrowed by preserve-aspect).
  Rect DrawRect() const;
  LayoutSizes GetLayoutSizes(int axis) const override;
  const ILayoutElement* layoutSource() const override { return this; }

 private:
  SpritePtr sprite_;
  Type type_ = Type::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
  float fillAmount_ = 1;
  bool preserveAspect_ = false;
  bool fillCenter_ = true;
};

// A texture drawn as is, with a uv rect.
class RawImage : public Graphic {
 public:
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> t) { ChangeSignal::Set(texture_, std::move(t)); }
  Rect uvRect() const { return uv_; }
  void SetUvRect(Rect r) { ChangeSignal::SetLooks(gameObject(), uv_, r); }
  void SetNativeSize();

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect uv_{0, 0, 1, 1};
};

class Text : public Graphic, public ILayoutElement {
 public:
  enum class HorizontalWrap { Wrap, Overflow };
  enum class VerticalWrap { Truncate, Overflow };

  Text() { SetColor({0.196f, 0.196f, 0.196f, 1}); }
  const std::string& text() const { return text_; }
  void SetText(std::string t) { ChangeSignal::Set(text_, std::move(t)); }
  const std::string& font() const { return font_; }
  void SetFont(std::string family) { ChangeSignal::Set(font_, std::move(family)); }
  int fontSize() const { return fontSize_; }
  void SetFontSize(int s) { ChangeSignal::Set(fontSize_, std::max(s, 1)); }
  FontStyle fontStyle() const { return style_; }
  void SetFontStyle(FontStyle s) { ChangeSignal::Set(style_, s); }
  TextAnchor alignment() const { return alignment_; }
  void SetAlignment(TextAnchor a) { ChangeSignal::Set(alignment_, a); }
  HorizontalWrap horizontalOverflow() const { return hwrap_; }
  void SetHorizontalOverflow(HorizontalWrap w) { ChangeSignal::Set(hwrap_, w); }
  VerticalWrap verticalOverflow() const { return vwrap_; }
  void SetVerticalOverflow(VerticalWrap w) { ChangeSignal::Set(vwrap_, w); }
  bool resizeTextForBestFit() const { return bestFit_; }
  void SetResizeTextForBestFit(bool b) { ChangeSignal::Set(bestFit_, b); }
  int resizeTextMinSize() const { return bestMin_; }
  int resizeTextMaxSize() const { return bestMax_; }
  void SetResizeTextRange(int mn, int mx) {
    ChangeSignal::Set(bestMin_, std::max(mn, 1));
    ChangeSignal::Set(bestMax_, std::max(mx, bestMin_));
  }
  bool supportRichText() const { return richText_; }
  void SetSupportRichText(bool r) { ChangeSignal::Set(richText_, r); }
  float lineSpacing() const { return lineSpacing_; }
  void SetLineSpacing(float s) { ChangeSignal::Set(lineSpacing_, s); }

  float preferredWidth() const;
  float preferredHeight() const;
  // The text laid out in the current rect (wrapping, best fit); cached until something changes.
  const TextLayout& GetLayout() const;
  LayoutSizes GetLayoutSizes(int axis) const override;
  const ILayoutElement* layoutSource() const override { return this; }

 private:
  TextSettings Settings(int size, float maxWidth) const;
  std::string text_;
  std::string font_;
  int fontSize_ = 14;
  FontStyle style_ = FontStyle::Normal;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  HorizontalWrap hwrap_ = HorizontalWrap::Wrap;
  VerticalWrap vwrap_ = VerticalWrap::Truncate;
  bool bestFit_ = false;
  int bestMin_ = 10, bestMax_ = 40;
  bool richText_ = true;
  float lineSpacing_ = 1;
  // The layout at the font size, wrapped at maxWidth (< 0: unwrapped), cached in `slot`.
  const TextLayout& Measure(float maxWidth, int slot) const;
  mutable TextLayout layout_;
  mutable std::string layoutKey_;
  mutable TextLayout measured_[2];
  mutable std::string measuredKey_[2];
};

// Drop shadow / outline drawn behind a text or image.
class Shadow : public Component {
 public:
  Color effectColor{0, 0, 0, 0.5f};
  Vec2 effectDistance{1, -1};
};
class Outline : public Shadow {};

// Clips its children to its rect, for drawing and for hits.
class RectMask2D : public UiBehaviour {
 public:
  unsigned uiKind() const override { return kRectMask; }
};
// Clips its children to its graphic's rect; the mask's own graphic is drawn only with showMaskGraphic.
class Mask : public UiBehaviour {
 public:
  unsigned uiKind() const override { return kMask; }
  bool showMaskGraphic = true;
};

}  // namespace engine
