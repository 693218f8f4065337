#include "platform/tween/UiTweens.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace engine::tween {

namespace {

Tween Bound(Tween t, Component& c) {
  Bind(t, &c, c.Token());
  return t;
}

}  // namespace

Tween DOColor(Graphic& g, Color to, float seconds) {
  Graphic* p = &g;
  return Bound(To([p] { return p->color(); }, [p](Color c) { p->SetColor(c); }, to, seconds), g);
}

Tween DOFade(Graphic& g, float alpha, float seconds) {
  Graphic* p = &g;
  return Bound(To([p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, seconds), g);
}

Tween DOFade(CanvasGroup& group, float alpha, float seconds) {
  CanvasGroup* p = &group;
  return Bound(To([p] { return p->alpha(); }, [p](float a) { p->SetAlpha(a); }, alpha, seconds), group);
}

Tween DOFillAmount(Image& image, float to, float seconds) {
  Image* p = &image;
  return Bound(To([p] { return p->fillAmount(); }, [p](float f) { p->SetFillAmount(f); }, to, seconds), image);
}

}  // namespace engine::tween
