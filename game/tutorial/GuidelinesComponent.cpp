/*
 * Draws the tutorial overlay: it raises a target above the mask, places the hand, passes the hole
 * to GuideMaskComponent and shows the step's text. MaskToYuan and the one-target MaskToFang share
 * PointAt, which records the target and its canvas; the two-object MaskToFang moves the hand
 * between both instead. The HUD holds the same canvas pointer as targetC, so LowerTarget clears
 * both together. Update watches the recorded target and closes the overlay once it is gone or
 * inactive.
 */
#include "game/tutorial/GuidelinesComponent.h"

#include "frame/data/Data.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/language/LanguagesTool.h"
#include "game/guide/GuideMaskComponent.h"
#include "game/guide/GuideRaise.h"
#include "game/hud/UIMainComponent.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

using engine::Canvas;
using engine::GameObject;
using engine::Vec3;

void GuidelinesComponent::Awake() {
  // Set before the table check, so instance_ points here even when the table is missing and the
  // fields stay empty.
  instance_ = this;
  auto* refs = gameObject()->GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Error("GuidelinesComponent: the overlay has no reference table");
    return;
  }
  guide = refs->GetObject("guide");
  // Without a "guide" entry the overlay object stands in, and its canvas also serves when the
  // guide object has none.
  if (!guide) guide = gameObject();
  canvas = guide->GetComponent<Canvas>();
  if (!canvas) canvas = gameObject()->GetComponent<Canvas>();
  mask = refs->Get<engine::Image>("mask");
  hand = refs->GetObject("hand");
  if (auto* h = hand.get()) handC = h->GetComponent<Canvas>();
  pos1 = refs->GetObject("pos1"), pos2 = refs->GetObject("pos2");
  pos3 = refs->GetObject("pos3"), pos4 = refs->GetObject("pos4");
  des1 = refs->Get<engine::Text>("des1"), des2 = refs->Get<engine::Text>("des2");
  des3 = refs->Get<engine::Text>("des3"), des4 = refs->Get<engine::Text>("des4");
  // Both materials are made once and swapped on the mask image, the first for MaskToYuan and the
  // second for both MaskToFang forms.
  materialY = std::make_shared<engine::Material>("GuideHoleCircle");
  materialF = std::make_shared<engine::Material>("GuideHoleRect");
}

// Turns an offset in canvas units into a world offset. It follows the canvas scale, so the
// distance on the overlay stays in proportion when the canvas is scaled.
Vec3 GuidelinesComponent::WorldOffset(Vec3 units) const {
  float scale = kWorldUnit;
  if (Canvas* c = canvas.get()) scale *= c->scaleFactor();
  return {units.x * scale, units.y * scale, units.z * scale};
}

// The order is relative to the overlay's own: targets use +10 and the hand +15, which keeps the
// hand over the target.
Canvas* GuidelinesComponent::Raise(GameObject* object, int above) { return guide::Raise(object, sortingOrder + above); }

// The raised target goes back under the windows (the order the next step would give it) and the HUD forgets it.
void GuidelinesComponent::LowerTarget() {
  Canvas* c = targetC.get();
  if (!c) return;
  c->SetSortingOrder(kLoweredOrder);
  // The HUD may already hold another canvas; clearing that one would leave it raised at the next
  // step.
  if (UIMainComponent* hud = UIMainComponent::Instance())
    if (hud->canvas.get() == c) hud->canvas = nullptr;
  targetC = nullptr;
}

void GuidelinesComponent::OnDestroy() { LowerTarget(); }

void GuidelinesComponent::PointAt(GameObject* t, const std::shared_ptr<engine::Material>& material, bool showHand) {
  target = t;
  hasTarget_ = true;
  // Pointing at the same object again keeps it raised; a different one lowers the old target
  // first, while targetC still refers to it.
  if (targetC && targetC->gameObject() != t) LowerTarget();
  targetC = Raise(t, 10);
  if (Canvas* h = handC.get()) {
    h->SetOverrideSorting(true);
    h->SetSortingOrder(sortingOrder + 15);
  }
  if (engine::Image* m = mask.get()) m->SetMaterial(material);
  radius = 0.3f;
  if (GameObject* h = hand.get()) {
    // The two-object MaskToFang leaves an endless move on the hand, which would pull it away from
    // the position set below.
    engine::tween::DOKill(h->transform());
    h->SetActive(showHand);
    if (showHand) h->transform().SetPosition(t->transform().position() + WorldOffset({radius, -radius, 0}));
  }
}

void GuidelinesComponent::MaskToYuan(GameObject* t) {
  if (!t) return;
  PointAt(t, materialY, true);
  if (auto* g = GuideMaskComponent::Instance())
    g->InitMaskToYuan(canvas.get(), mask ? mask->gameObject() : nullptr, t, t->transform().position());
}

void GuidelinesComponent::GuideDes() {
  // Steps share these holders, and steps such as 1 or 4 have no text, so all are hidden before one
  // is shown.
  for (auto* p : {pos1.get(), pos2.get(), pos3.get(), pos4.get()})
    if (p) p->SetActive(false);
  UIMainComponent* hud = UIMainComponent::Instance();
  auto anchor = [hud](size_t i) -> GameObject* {
    return hud && i < hud->poss.size() ? hud->poss[i].get() : nullptr;
  };
  auto show = [this](GameObject* holder, engine::Text* text, const char* key, GameObject* at, Vec3 offset) {
    if (!holder || !at) return;
    if (text) text->SetText(LanguagesTool::Ins().GetTextByKey(key));
    holder->SetActive(true);
    // The holder is placed first because KeepOnScreen measures it where it stands.
    holder->transform().SetPosition(at->transform().position() + WorldOffset(offset));
    KeepOnScreen(holder);
  };
  switch (Data::GuideStep()) {
    case 0: show(pos2.get(), des2.get(), "Bomb", anchor(0), addUpPos); break;
    case 2: show(pos1.get(), des1.get(), "Rearrange", anchor(1), addUpPos); break;
    case 3: show(pos1.get(), des1.get(), "ColorCleaner", anchor(2), addUpPos); break;
    case 14: {
      GameObject* btn = hud && hud->sdkBtns.size() > 2 ? hud->sdkBtns[2].get() : nullptr;
      // The negated offset puts this text on the opposite side of its button from the prop texts.
      show(pos4.get(), des4.get(), "SdkDes2", btn, {-addUpPos.x, -addUpPos.y, -addUpPos.z});
      break;
    }
    default: break;
  }
}

void GuidelinesComponent::SetGuideMaks() { Remove(); }

// Moves a text holder sideways so that it stays inside the overlay (a target at the screen edge).
void GuidelinesComponent::KeepOnScreen(GameObject* holder) {
  engine::Rect screen = engine::ScreenRectOf(*gameObject());
  engine::Rect r = engine::ScreenRectOf(*holder);
  float dx = 0;
  // With a screen from 0 to 1080, a holder at 1000 that is 200 wide gets 1080 - 1000 - 200 = -120.
  // The left edge is tested first, and height is not corrected.
  if (r.x < screen.x) dx = screen.x - r.x;
  else if (r.x + r.width > screen.x + screen.width) dx = screen.x + screen.width - r.x - r.width;
  if (dx != 0) holder->transform().SetPosition(holder->transform().position() + Vec3{dx, 0, 0});
}

void GuidelinesComponent::Update() {
  // A step whose target went away (a bubble popped or recycled under it) can never be tapped: close.
  if (hasTarget_ && (!target || !target->activeInHierarchy())) {
    // Cleared before closing so that a later Update doesn't close again. It starts unset, so an
    // overlay that has not pointed at a target yet stays open.
    hasTarget_ = false;
    SetGuideMaks();
  }
}

void GuidelinesComponent::MaskToFang(GameObject* t, bool showHand, bool maskCanClick) {
  if (!t) return;
  PointAt(t, materialF, showHand);
  // With maskCanClick, a tap on the mask ends the tutorial: step -1 is stored first, because
  // SetGuideStep reads it back and then closes the overlay.
  if (maskCanClick && mask)
    if (auto* m = MonoEventComponent::Instance())
      m->AddClickTriggerNoTween(
          mask->gameObject(),
          [] {
            Data::SetGuideStep(-1);
            if (auto* hud = UIMainComponent::Instance()) hud->SetGuideStep();
          },
          SoundClassify::SeType::Button);
  if (auto* g = GuideMaskComponent::Instance())
    g->InitMaskToFang(canvas.get(), mask ? mask->gameObject() : nullptr, t, t->transform().position());
}

void GuidelinesComponent::MaskToFang(GameObject* go1, GameObject* go2) {
  if (!go1 || !go2) return;
  Raise(go1, 10);
  Raise(go2, 10);
  if (engine::Image* m = mask.get()) m->SetMaterial(materialF);
  if (GameObject* h = hand.get()) {
    engine::tween::DOKill(h->transform());
    h->SetActive(true);
    h->transform().SetPosition(go1->transform().position());
    // The hand glides from the first object to the second in one second and jumps back to the
    // start, without end.
    engine::tween::DOMove(h->transform(), go2->transform().position(), 1)
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Restart);
  }
  Vec3 a = go1->transform().GetWorldCorners()[0], b = go2->transform().GetWorldCorners()[2];
  // The hole is centred midway between corner 0 of the first object and corner 2 of the second:
  // (0, 0) and (4, 2) give (2, 1).
  Vec3 mid{(a.x + b.x) / 2, (a.y + b.y) / 2, 0};
  // The hole size is the signed distance between the local positions plus 160, so x values of 100
  // and 300 give a width of 360. This relies on both objects sharing a parent space and on the
  // second having the larger coordinates.
  Vec3 p1 = go1->transform().localPosition(), p2 = go2->transform().localPosition();
  engine::Vec2 c = GuideMaskComponent::WordToCanvasPos(canvas.get(), mid);
  if (auto* g = GuideMaskComponent::Instance())
    g->InitMaskToFang(canvas.get(), mask ? mask->gameObject() : nullptr, p2.x - p1.x + 160, p2.y - p1.y + 160,
                      {c.x, c.y, 0});
}
