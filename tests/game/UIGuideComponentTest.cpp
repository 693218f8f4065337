/*
 * Runs the guide overlay over the booted HUD and checks what each display shows, whether taps
 * still reach the game and how the window closes. Talk takes the taps itself, while the tap and
 * drag demonstrations let them through. The overlay also changes state held outside it, such as
 * isTips in the guide engine. The step tutorial uses the same window type, so a test must remove
 * one overlay before it opens the other.
 */
#include <gtest/gtest.h>

#include "frame/data/Data.h"
#include "frame/delay/CountDownComponent.h"
#include "frame/input/MonoEventComponent.h"
#include "game/guide/GuideManagerComponent.h"
#include "game/guide/GuideMaskComponent.h"
#include "game/guide/UIGuideComponent.h"
#include "platform/ui/Canvas.h"
#include "tests/game/HudSceneFixture.h"

namespace {

using engine::GameObject;

class UIGuideScene : public HudScene {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the overlay opens over a HUD and a board that must
    // already exist.
    HudScene::SetUp();
    win = UIGuideComponent::Open();
    ASSERT_NE(win, nullptr);
    eng->StepFrames(1);
  }
  // Gives -1 when the handle has no Canvas of its own, which cannot be mistaken for one of the
  // expected orders.
  int HandleOrder() const {
    auto* c = win->hand1->FindChild("Handle")->GetComponent<engine::Canvas>();
    return c ? c->sortingOrder() : -1;
  }
  // A bubble of the board: the game's own tap target.
  GameObject* BubbleBtn() const { return At(0, 0)->btn.get(); }
  engine::Ref<UIGuideComponent> win;
};

TEST_F(UIGuideScene, TalkBlocksTheGameUntilItsBubbleIsTappedOnce) {
  EXPECT_EQ(UIGuideComponent::Open(), win.get()) << "one overlay at a time";
  win->SetTalkDataAndShow("Hello", 0, BubbleBtn());
  EXPECT_EQ(win->centerText->text(), "<b>Hello</b>");
  EXPECT_TRUE(win->talkBG->activeSelf());
  EXPECT_TRUE(win->mask->activeSelf());
  auto* hole = GuideMaskComponent::Instance();
  ASSERT_NE(hole, nullptr);
  // Type 1 is the rectangular hole, the one animated by width and height.
  EXPECT_EQ(hole->maskType, 1);
  EXPECT_FALSE(TapObject(BubbleBtn())) << "the dark layer takes the tap";

  ASSERT_TRUE(TapObject(win->talkBG.get()));
  EXPECT_FALSE(Windows().HaveUI(_UIType::UIGuide));

  // Only the first call closes: a later one leaves the next overlay open.
  win = UIGuideComponent::Open();
  // Kept as a plain pointer because win moves on to the next window. No frame may run before the
  // last call through it, since the closed window is freed once the frame ends.
  UIGuideComponent* first = win.get();
  first->TalkBackClick();
  win = UIGuideComponent::Open();
  ASSERT_NE(win.get(), nullptr);
  first->TalkBackClick();  // same frame: the first window's memory is still there
  EXPECT_TRUE(Windows().HaveUI(_UIType::UIGuide));
}

TEST_F(UIGuideScene, TapAndDragDemonstrationsLetTapsThroughToTheGame) {
  win->ShowClick(BubbleBtn(), 0, "Tap here");
  EXPECT_TRUE(MonoEventComponent::CanUseClick);
  EXPECT_FALSE(win->isTouch);
  EXPECT_TRUE(win->handWindow->activeSelf());
  EXPECT_EQ(win->hand1->transform().position(), BubbleBtn()->transform().position());
  EXPECT_EQ(HandleOrder(), 31000);
  EXPECT_EQ(win->centerText->text(), "<b>Tap here</b>");
  // The text sits 100 units above the hand, measured in local coordinates.
  EXPECT_EQ(win->centerText->gameObject()->transform().localPosition(),
            (win->hand1->transform().localPosition() + engine::Vec3{0, 100, 0}));
  EXPECT_TRUE(TapObject(BubbleBtn())) << "taps pass through the window";
  EXPECT_TRUE(Windows().HaveUI(_UIType::UIGuide));

  // A missing target is reported in the log and the talk panel stays hidden.
  win->ShowClick(nullptr, 0, "");
  EXPECT_EQ(Count("新手引导 go is null"), 1);
  EXPECT_FALSE(win->talkBG->activeSelf());

  GameObject* a = At(1, 1)->btn.get();
  GameObject* b = At(5, 1)->btn.get();
  auto* graphic = a->GetComponent<engine::Graphic>();
  // The checks below follow one round: the bubble's graphic is off at the start and back on at
  // 0.55 s, the hand is at b at 1.55 s and at a again at 2.55 s.
  win->ShowDrag(a, b, "Drag");
  EXPECT_FALSE(graphic->enabled());
  EXPECT_FALSE(win->isTouch);
  EXPECT_TRUE(win->mask->activeSelf()) << "the fixed drag hole";
  EXPECT_EQ(GuideMaskComponent::Instance()->width, 170);
  EXPECT_EQ(win->hand1->transform().position(), a->transform().position());
  const float ax = a->transform().position().x, bx = b->transform().position().x;
  Advance(0.55);
  EXPECT_TRUE(graphic->enabled());
  Advance(1.0);
  EXPECT_NEAR(win->hand1->transform().position().x, bx, 1.f) << "moved in 1 s from 0.5 s";
  Advance(1.0);
  EXPECT_NEAR(win->hand1->transform().position().x, ax, 1.f) << "and loops";
}

TEST_F(UIGuideScene, TipsMarkTheEngineAndClosingRestartsTheTipsTimer) {
  auto* engineGuide = GuideManagerComponent::Instance();
  ASSERT_NE(engineGuide, nullptr);
  // Without its target the call still marks the engine and opens the hand group, but the hand
  // itself stays hidden.
  win->ShowTipsTwo();  // no "BuyBtn" in the scene
  EXPECT_TRUE(engineGuide->isTips);
  EXPECT_TRUE(win->handWindow->activeSelf());
  EXPECT_FALSE(win->hand1->activeSelf());
  EXPECT_FALSE(win->talkBG->activeSelf());
  Advance(0.3);
  EXPECT_FALSE(win->talkBG->activeSelf()) << "only the empty hand group";

  // The target is looked up by name at each call, so creating the object now is enough for the
  // second call to find it.
  GameObject* buy = GameObject::Create(UIGuideComponent::tipsTwoTarget, hud->gameObject());
  win->ShowTipsTwo();
  Advance(0.3);
  EXPECT_TRUE(win->hand1->activeSelf());
  EXPECT_EQ(win->hand1->transform().position(), buy->transform().position());
  // The order follows the number of open windows: with the HUD and this overlay it is 2 * 1000 +
  // 100 = 2100, unlike the fixed 31000 of the tap demonstration.
  EXPECT_EQ(HandleOrder(), Windows().Hierarchy() * 1000 + 100);
  EXPECT_EQ(win->centerText->text(), "<b>" + UIGuideComponent::tipsTwoText + "</b>");

  auto* timer = CountDownComponent::Instance();
  ASSERT_NE(timer, nullptr);
  // Stopped first, so that isTime being false at the end shows that closing the overlay did not
  // start it while the HUD was still open.
  timer->StopTipsTime();
  ASSERT_EQ(Windows().Hierarchy(), 2);  // the HUD and this window
  win->HideTips();
  EXPECT_FALSE(Windows().HaveUI(_UIType::UIGuide));
  EXPECT_FALSE(engineGuide->isTips);
  EXPECT_FALSE(timer->isTime) << "one game window is left open";
}

TEST_F(UIGuideScene, StepTutorialOverlayKeepsTheGuideKind) {
  // The fixture's own overlay has to be gone before the tutorial opens a window of the same type,
  // and the frame completes the removal.
  win->Remove();
  eng->StepFrames(1);
  Data::SetGuideStep(0);
  hud->SetGuideStep();
  ASSERT_TRUE(Windows().HaveUI(_UIType::UIGuide));
  // While the tutorial holds the window, Open gives null and does not hand out a window of the
  // other kind.
  EXPECT_EQ(UIGuideComponent::Open(), nullptr);
  auto* engineGuide = GuideManagerComponent::Instance();
  engineGuide->HideGuideWindow();
  EXPECT_FALSE(Windows().HaveUI(_UIType::UIGuide));
  win = UIGuideComponent::Open();
  ASSERT_NE(win, nullptr);
  engineGuide->HideGuideWindow();
  EXPECT_FALSE(Windows().HaveUI(_UIType::UIGuide)) << "the engine closes this overlay too";
}

}  // namespace
