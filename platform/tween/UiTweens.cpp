/*
 * Pairs a component's getter and setter member functions into a tween of that property through one
 * shared template, and binds the result to the component.
 */
#include "platform/tween/UiTweens.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine::tween {

namespace {

// A tween of one property of a UI component, bound to the component.
template <class C, class V>
Tween Property(C& c, V (C::*get)() const, void (C::*set)(V), V to, float seconds) {
  C* p = &c;
  Tween t = To([p, get] { return (p->*get)(); }, [p, set](V v) { (p->*set)(v); }, to, seconds);
  // The lambdas above hold a bare pointer, so the liveness token handed over here is what ties the
  // tween to the component's lifetime.
  Bind(t, &c, c.Token());
  return t;
}

}  // namespace

Tween DOColor(Graphic& g, Color to, float seconds) { return Property(g, &Graphic::color, &Graphic::SetColor, to, seconds); }
Tween DOFade(Graphic& g, float alpha, float seconds) {
  return Property(g, &Graphic::alpha, &Graphic::SetAlpha, alpha, seconds);
}
Tween DOFade(CanvasGroup& group, float alpha, float seconds) {
  return Property(group, &CanvasGroup::alpha, &CanvasGroup::SetAlpha, alpha, seconds);
}
Tween DOFillAmount(Image& image, float to, float seconds) {
  return Property(image, &Image::fillAmount, &Image::SetFillAmount, to, seconds);
}

}  // namespace engine::tween
