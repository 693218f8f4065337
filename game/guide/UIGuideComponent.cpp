/*
 * Runs the tutorial overlay with its talk bubble, pointing hand and dark layer. Open supplies the
 * single window, Awake binds its template objects, and the Show and SetTalk methods then hide what
 * the last demonstration left and bring up what the new one needs. The flag isTouch and the bubble
 * image's raycast target together decide whether a tap lands here or reaches the game below, so
 * talk mode turns both on and click or drag mode turns both off. The drag demonstration and the
 * two tips share one hand and one looping sequence, which is killed before another starts.
 */
#include "game/guide/UIGuideComponent.h"

#include <exception>

#include "frame/delay/CountDownComponent.h"
#include "frame/delay/DelayComponent.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/utils/StringUtils.h"
#include "frame/windows/UIComponent.h"
#include "game/guide/GuideManagerComponent.h"
#include "game/guide/GuideMaskComponent.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"

using engine::Canvas;
using engine::GameObject;
using engine::Ref;
using engine::Vec2;
using engine::Vec3;
namespace tween = engine::tween;

namespace {
// Runs a demonstration step; an error inside it is logged, never passed to the caller.
template <class F>
void Guarded(const char* what, F&& f) {
  // An exception leaves the remaining statements of that demonstration undone, so the window can
  // stay half shown, but the game code that asked for it goes on.
  try {
    f();
  } catch (const std::exception& e) {
    engine::log::Error(std::string("UIGuideComponent::") + what + ": " + e.what());
  }
}
}  // namespace

UIGuideComponent* UIGuideComponent::Open() {
  auto* windows = UIComponent::Instance();
  if (!windows) return nullptr;
  if (UI* open = windows->Get(UIType::UIGuide)) {
    // GuidelinesComponent is registered under the same window kind, so the kind alone does not
    // tell which overlay is open. The cast does.
    if (auto* self = dynamic_cast<UIGuideComponent*>(open)) return self;
    engine::log::Warning("UIGuideComponent: the step tutorial's overlay is open");
    return nullptr;
  }
  GameObject* copy = engine::Template::Instantiate("UI/UIGuideTalk", nullptr);
  auto* ui = copy ? copy->GetComponent<UIGuideComponent>() : nullptr;
  if (!ui) {
    engine::log::Error("UIGuideComponent: the template UI/UIGuideTalk has no overlay window");
    // The copy is already in the scene at this point, so a template without the component must be
    // removed again or it would stay there as a stray object.
    if (copy) copy->Destroy();
    return nullptr;
  }
  return windows->Add<UIGuideComponent>(ui);
}

void UIGuideComponent::Awake() {
  // Set ahead of the reference check, so Instance() answers even for a window without a table. Its
  // elements then stay null, and Show skips null objects.
  instance_ = this;
  canvas = gameObject()->GetComponent<Canvas>();
  guideMask = GuideMaskComponent::Instance();
  auto* refs = gameObject()->GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Error("UIGuideComponent: the window has no reference table");
    return;
  }
  handWindow = refs->GetObject("handWindow");
  talkBG = refs->GetObject("talkBG");
  hand1 = refs->GetObject("hand1");
  mask = refs->GetObject("mask");
  center = refs->GetObject("center");
  centerText = refs->Get<engine::Text>("centerText");
  // Both entries are optional. Without them the canvas and mask component taken above stay in use.
  if (Canvas* c = refs->Get<Canvas>("canvas")) canvas = c;
  if (auto* g = refs->Get<GuideMaskComponent>("guideMask")) guideMask = g;
  // Talk mode blocks the game: a tap on the bubble is the way out.
  if (auto* mono = MonoEventComponent::Instance(); mono && talkBG) {
    // The click handler holds a reference instead of a plain pointer, because a tap may be
    // delivered after the window is gone.
    Ref<UIGuideComponent> self(this);
    mono->AddClickTriggerNoTween(
        talkBG.get(),
        [self] {
          if (auto* w = self.get()) w->TalkBackClick();
        },
        SoundClassify::SeType::Button);
  }
}

GuideMaskComponent* UIGuideComponent::Mask() const {
  // Asks again for the shared mask component when the stored one is null, which covers a mask that
  // did not exist yet when Awake ran or has since been destroyed.
  return guideMask ? guideMask.get() : GuideMaskComponent::Instance();
}

void UIGuideComponent::Show(const Ref<GameObject>& o, bool on) {
  if (GameObject* g = o.get()) g->SetActive(on);
}

void UIGuideComponent::TalkTaps(bool on) {
  // Only the bubble's own graphic is switched. Click and drag demonstrations turn it off so that
  // the bubble cannot catch the tap meant for the target.
  if (GameObject* t = talkBG.get())
    if (auto* img = t->GetComponent<engine::Graphic>()) img->SetRaycastTarget(on);
}

void UIGuideComponent::SetCenterText(const std::string& str, Vec3 localPosition) {
  engine::Text* t = centerText.get();
  if (!t) return;
  // The bold tags are joined around the text here, so callers pass plain text.
  t->SetText(StringUtils::StringSplit({"<b>", str, "</b>"}));
  t->gameObject()->transform().SetLocalPosition(localPosition);
}

GameObject* UIGuideComponent::Handle() const {
  GameObject* h = hand1.get();
  if (!h) return nullptr;
  GameObject* handle = h->FindChild("Handle");
  // Falls back to the first child when the hand has no child by that name.
  return handle ? handle : h->child(0);
}

void UIGuideComponent::HandleOrder(GameObject* handle, int order) {
  if (!handle) return;
  // With its own canvas and overridden sorting, the handle is drawn by this number and not by its
  // place in the window. GetOrAddComponent lets repeated demonstrations reuse one canvas.
  Canvas* c = handle->GetOrAddComponent<Canvas>();
  c->SetOverrideSorting(true);
  c->SetSortingOrder(order);
}

void UIGuideComponent::StopTweens() {
  tween.Pause();
  tween.Kill();
  // The handles are emptied after the kill so that a later stop does not act on a finished
  // animation.
  tween = {};
  sequence.Kill();
  sequence = {};
}

void UIGuideComponent::TalkBackClick() {
  // Only the first tap closes the window. The latch keeps a quick second tap from calling Remove
  // again.
  if (isClick) return;
  isClick = true;
  Remove();
}

void UIGuideComponent::TalkWindow(bool isShow) { Show(talkBG, isShow); }

void UIGuideComponent::HandWindow(bool isShow) {
  Show(handWindow, isShow);
  Show(mask, isShow);
}

void UIGuideComponent::HideElement() {
  Show(talkBG, false);
  Show(handWindow, false);
  Show(mask, false);
}

// Talk mode: the text stays where the template put it, and the window keeps the taps until the
// bubble is tapped. The target is optional; without one the dark layer stays hidden.
void UIGuideComponent::SetTalkDataAndShow(const std::string& str, int, GameObject* go) {
  Guarded("SetTalkDataAndShow", [&] {
    if (GameObject* t = talkBG.get()) t->transform().SetLocalPosition({});
    Show(talkBG, false);
    Show(handWindow, false);
    Show(mask, false);
    Show(center, false);
    if (engine::Text* t = centerText.get()) t->SetText(StringUtils::StringSplit({"<b>", str, "</b>"}));
    Show(center, true);
    Show(talkBG, true);
    // Both switches are needed: isTouch lets the window accept a hit at all, and the raycast
    // target lets the bubble be what is hit. With either one off, TalkBackClick would not be
    // reached.
    isTouch = true;
    TalkTaps(true);
    if (go) GuideInitMask(true, go);
  });
}

void UIGuideComponent::SetTalkDataAndShow_Two(const std::string&, Vec3) {
  Guarded("SetTalkDataAndShow_Two", [&] {
    Show(talkBG, false);
    Show(handWindow, false);
    Show(mask, false);
    isTouch = true;
    TalkTaps(true);
  });
}

void UIGuideComponent::ShowClick(GameObject* go, int, const std::string& talkAbout) {
  Guarded("ShowClick", [&] {
    if (GameObject* t = talkBG.get()) t->transform().SetLocalPosition({});
    {
      // Taps stay off only while the elements are hidden, whatever happens in between.
      MonoEventComponent::CanUseClick = false;
      struct Restore {
        ~Restore() { MonoEventComponent::CanUseClick = true; }
      } restore;
      Show(talkBG, false);
      Show(handWindow, false);
      Show(mask, false);
      Show(center, false);
    }
    Show(handWindow, true);
    if (go) {
      GuideInitMask(true, go);
      // The hand must be in place before the text is positioned below, since the text takes its
      // position from the hand.
      if (GameObject* h = hand1.get()) h->transform().SetPosition(go->transform().position());
      HandleOrder(Handle(), 31000);
    } else {
      engine::log::Error("新手引导 go is null");
    }
    // Taps now fall through the overlay, so the player presses the real button and that button's
    // own handler runs.
    isTouch = false;
    TalkTaps(false);
    if (talkAbout.empty()) {
      Show(talkBG, false);
    } else {
      Show(talkBG, true);
      // The text sits 100 units above the hand: a hand at (40, -200, 0) puts it at (40, -100, 0).
      // A missing hand counts as the origin.
      Vec3 at = hand1 ? hand1->transform().localPosition() : Vec3{};
      SetCenterText(talkAbout, at + Vec3{0, 100, 0});
      Show(center, true);
    }
  });
}

void UIGuideComponent::InitUIMaskPanel(GameObject* targetObject) {
  if (!targetObject) return;
  if (auto* m = Mask()) m->InitMaskToYuan(canvas.get(), mask.get(), targetObject, targetObject->transform().position());
}

void UIGuideComponent::GuideInitMask(bool isShow, GameObject* targetObject) {
  if (!isShow || !targetObject) {
    Show(mask, false);
    return;
  }
  // isShowMask works for one call. A caller that clears it beforehand keeps the dark layer hidden
  // this time, and the next line restores the default. The hole is computed in either case.
  Show(mask, isShowMask);
  isShowMask = true;
  Vec2 c = GetPosition(targetObject);
  if (auto* m = Mask()) m->InitMaskToFang(canvas.get(), mask.get(), targetObject, {c.x, c.y, 0});
}

Vec2 UIGuideComponent::GetPosition(GameObject* go) const {
  if (!go) return {};
  auto corners = go->transform().GetWorldCorners();
  // The middle is taken from corner 0 to corner 3 across and from corner 0 to corner 1 upwards.
  // Corners at (100, 50), (100, 90) and (300, 50) give (200, 70). This is the centre as long as
  // the rectangle is not rotated.
  Vec3 mid{corners[0].x + (corners[3].x - corners[0].x) / 2, corners[0].y + (corners[1].y - corners[0].y) / 2, 0};
  return GuideMaskComponent::WordToCanvasPos(canvas.get(), mid);
}

void UIGuideComponent::InitTween(GameObject* go, GameObject* target1, GameObject* target2) {
  tween.Pause();
  tween.Kill();
  tween = {};
  if (!go || !target1 || !target2) return;
  go->SetActive(true);
  go->transform().SetPosition(target1->transform().position());
  sequence.Kill();
  sequence = tween::NewSequence();
  // The hand waits 0.5 s, moves for 1 s and rests for 1 s, then jumps back and repeats, 2.5 s a
  // round. Both positions are read once here, so a target that moves later is not followed.
  sequence.Insert(0.5f, tween::DOMove(go->transform(), target2->transform().position(), 1).SetEase(tween::Ease::Linear))
      .AppendInterval(1)
      .SetEase(tween::Ease::Linear)
      .SetLoops(-1, tween::LoopType::Restart);
}

void UIGuideComponent::ShowDrag(GameObject* start, GameObject* end, const std::string& str) {
  Guarded("ShowDrag", [&] {
    if (!start || !end) {
      engine::log::Error("UIGuideComponent::ShowDrag without both ends");
      return;
    }
    if (auto* g = start->GetComponent<engine::Graphic>()) {
      // The dragged object's graphic is off for the same 0.5 s that the hand waits at the start.
      // The handler keeps a reference because the object may be destroyed within that time.
      g->SetEnabled(false);
      Ref<engine::Graphic> ref(g);
      auto back = [ref] {
        if (auto* graphic = ref.get()) graphic->SetEnabled(true);
      };
      if (auto* delay = DelayComponent::Instance()) delay->DelayAction(back, 0.5f);
      else back();
    }
    InitTween(hand1.get(), start, end);
    Show(handWindow, true);
    GameObject* h = hand1.get();
    HandleOrder(h ? h->child(0) : nullptr, 31000);
    // Hides the old hole without touching isShowMask, so a caller's request for no dark layer
    // still reaches InitMaskToV3 at the end.
    GuideInitMask(false, nullptr);
    Show(talkBG, false);
    isTouch = false;
    TalkTaps(false);
    if (!str.empty()) {
      Show(talkBG, true);
      Vec3 a = start->transform().localPosition(), b = end->transform().localPosition();
      // The text is centred between the two ends but keeps the start's height: ends at (0, -100)
      // and (200, 50) give (100, -100).
      SetCenterText(str, {(a.x + b.x) / 2, a.y, a.z});
      Show(center, true);
    }
    InitMaskToV3(start, end);
  });
}

void UIGuideComponent::InitMaskToV3(GameObject* go1, GameObject* go2) {
  if (!go1 || !go2) return;
  Show(mask, isShowMask);
  isShowMask = true;
  auto c1 = go1->transform().GetWorldCorners();
  auto c2 = go2->transform().GetWorldCorners();
  // Runs from the first object's left edge to the second's right edge, so edges at 100 and 500
  // give 300. The height comes from the first object alone, which suits two objects in one row.
  // The hole has a fixed size and does not grow with the distance.
  Vec3 mid{c1[0].x + (c2[3].x - c1[0].x) / 2, c1[0].y + (c1[1].y - c1[0].y) / 2, 0};
  Vec2 c = GuideMaskComponent::WordToCanvasPos(canvas.get(), mid);
  if (auto* m = Mask()) m->InitMaskToFang(canvas.get(), mask.get(), 340, 135, {c.x, c.y + 20, 0});
}

void UIGuideComponent::ShowTipsOne(GameObject* target1, GameObject* target2) {
  if (!target1 || !target2) return;
  Show(talkBG, false);
  Show(handWindow, true);
  Show(mask, false);
  Show(hand1, true);
  // HideTips reads this flag to tell a tip from a tutorial step, so each tip must set it.
  if (auto* g = GuideManagerComponent::Instance()) g->isTips = true;
  auto* windows = UIComponent::Instance();
  // The handle's order grows with the window hierarchy: a value of 2 gives 2100.
  HandleOrder(Handle(), (windows ? windows->Hierarchy() : 0) * 1000 + 100);
  InitTween(hand1.get(), target1, target2);
  Show(talkBG, true);
  TalkTaps(false);
  Vec3 a = target1->transform().localPosition(), b = target2->transform().localPosition();
  SetCenterText(tipsOneText, {(a.x + b.x) / 2, (a.y + b.y) / 2, a.z});
  Show(center, true);
}

void UIGuideComponent::ShowTipsTwo() {
  // Ends the first tip's endless loop, which would otherwise keep moving the hand away from the
  // target set below.
  StopTweens();
  sequence = tween::NewSequence();
  Show(talkBG, false);
  Show(handWindow, true);
  Show(mask, false);
  Show(hand1, false);
  if (auto* g = GuideManagerComponent::Instance()) g->isTips = true;
  GameObject* buy = engine::World::Current().Find(tipsTwoTarget);
  // The target is looked up by name. When it is absent the bubble and hand stay hidden, but isTips
  // is already set, so HideTips still does its part.
  if (!buy) return;
  // The tip appears 0.25 s later, by which time the window or the target may be gone. The handler
  // then does nothing.
  Ref<UIGuideComponent> self(this);
  Ref<GameObject> target(buy);
  auto show = [self, target] {
    UIGuideComponent* w = self.get();
    GameObject* b = target.get();
    if (!w || !b) return;
    auto* windows = UIComponent::Instance();
    w->HandleOrder(w->Handle(), (windows ? windows->Hierarchy() : 0) * 1000 + 100);
    GameObject* h = w->hand1.get();
    if (h) {
      h->SetActive(true);
      h->transform().SetPosition(b->transform().position());
    }
    w->Show(w->talkBG, true);
    w->TalkTaps(false);
    w->SetCenterText(tipsTwoText, (h ? h->transform().localPosition() : Vec3{}) + Vec3{0, 100, 0});
    w->Show(w->center, true);
  };
  if (auto* delay = DelayComponent::Instance()) delay->DelayAction(show, 0.25f);
  else show();
}

void UIGuideComponent::HideTips() {
  Remove();
  Show(mask, false);
  StopTweens();
  auto* engineGuide = GuideManagerComponent::Instance();
  // The flag is cleared by the call that finds it set, so hiding twice cannot start the tips timer
  // twice.
  if (engineGuide && engineGuide->isTips) {
    engineGuide->isTips = false;
    auto* windows = UIComponent::Instance();
    if (windows && windows->Hierarchy() == 2)
      if (auto* timer = CountDownComponent::Instance()) timer->StartTipsTime();
  }
}
