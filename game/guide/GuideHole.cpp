#include "game/guide/GuideHole.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/Graphic.h"

using engine::GameObject;
using engine::Image;

namespace {
const char* kNames[5] = {"HoleLeft", "HoleRight", "HoleBottom", "HoleTop", "HoleCentre"};
}  // namespace

// Where the parts meet, their edges lie on whole screen pixels: rectangles rasterised one by one then neither
// leave a light seam between them nor overlap. Each edge is set a little inside its pixel (left and top by
// 1/64, right and bottom by 1/32) so that renderers that cut a rectangle's position and size to whole pixels
// get exactly those pixels despite rounding.
void GuideHole::SnapToPixels(Box* boxes, int count, engine::Rect area) const {
  const engine::Affine m = gameObject()->transform().WorldMatrix();
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return;
  // The parts hang from the centre of the layer's rect.
  const float cx = area.x + area.width / 2, cy = area.y + area.height / 2;
  constexpr float kIn = 1.f / 64;
  auto snapX = [&](float x, float inset) {
    float screen = std::round(m.a * (cx + x) + m.tx) + inset;
    return (screen - m.tx) / m.a - cx;
  };
  auto snapY = [&](float y, float inset) {
    float screen = std::round(m.d * (cy + y) + m.ty) - inset;
    return (screen - m.ty) / m.d - cy;
  };
  for (int i = 0; i < count; ++i) {
    Box& b = boxes[i];
    b = {snapX(b.l, kIn), snapY(b.b, 2 * kIn), snapX(b.r, 2 * kIn), snapY(b.t, kIn)};
  }
}

void GuideHole::Awake() {
  layer_ = gameObject()->GetComponent<Image>();
  if (!layer_) return;
  for (int i = 0; i < 5; ++i) {
    GameObject* part = GameObject::Create(kNames[i], gameObject());
    part->transform().SetIsRect(true);
    auto* image = part->AddComponent<Image>();
    image->SetRaycastTarget(false);
    if (i == 4) image->SetSprite(engine::Sprites::Load("game/hud/hole"));
    part->SetActive(false);
    parts_[i] = part;
  }
}

void GuideHole::LateUpdate() {
  Image* layer = layer_.get();
  if (!layer) return;
  auto& m = layer->material();
  bool hole = m && m->HasProperty("_Center") && m->HasProperty("_MaskMode");
  float w = 0, h = 0;
  engine::Vec3 c{};
  bool round = false;
  if (hole) {
    c = m->GetVector("_Center");
    round = m->GetFloat("_MaskMode") == 0;
    if (round) {
      float r = m->HasProperty("_Silder") ? m->GetFloat("_Silder") : m->GetFloat("_Radius");
      w = h = std::max(r, 0.f);
    } else {
      engine::Vec3 s = m->GetVector("_RectangleSize");
      w = std::max(s.x, 0.f), h = std::max(s.y, 0.f);
    }
  }
  // The layer's own colour is kept for the parts; the layer itself only catches taps while a hole shows.
  engine::Color own = layer->color();
  if (hole) {
    if (own.a > 0) stored_ = own;
    layer->SetColor({own.r, own.g, own.b, 0});
  } else if (own.a == 0 && stored_.a > 0) {
    layer->SetColor(stored_);
  }
  engine::Rect area = gameObject()->transform().rect();
  float x0 = c.x - w, x1 = c.x + w, y0 = c.y - h, y1 = c.y + h;
  Box boxes[5] = {{area.x, area.y, x0, area.y + area.height}, {x1, area.y, area.x + area.width, area.y + area.height},
                  {x0, area.y, x1, y0}, {x0, y1, x1, area.y + area.height}, {x0, y0, x1, y1}};
  SnapToPixels(boxes, 5, area);
  for (int i = 0; i < 5; ++i) {
    GameObject* part = parts_[i].get();
    if (!part) continue;
    bool show = hole && (i < 4 || round);
    if (part->activeSelf() != show) part->SetActive(show);
    if (!show) continue;
    engine::Transform& t = part->transform();
    t.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    t.SetPivot({0, 0});
    t.SetAnchoredPosition({boxes[i].l, boxes[i].b});
    t.SetSizeDelta({std::max(boxes[i].r - boxes[i].l, 0.f), std::max(boxes[i].t - boxes[i].b, 0.f)});
    if (auto* image = part->GetComponent<Image>()) image->SetColor(stored_);
  }
}
