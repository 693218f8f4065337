/*
 * Drives one bubble's view through its pooled lives: drop, moves, recolouring and return. The view
 * is built by the first Reset that finds a board area, and Cleanup only hides it, so later lives
 * reuse it. The drop and the return run on timers that remember generation_; Reset and Cleanup
 * both raise it, which turns timers of an earlier life into no-ops. Clicks are handed to
 * BubbleComponent.
 */
#include "game/bubbles/Bubble.h"

#include "frame/data/Data.h"
#include "frame/delay/DelayComponent.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/pools/ObjectPoolUtils.h"
#include "frame/resources/Asset.h"
#include "frame/resources/ETUtils.h"
#include "game/bubbles/BubbleComponent.h"
#include "game/effects/Effects.h"
#include "game/bubbles/BoardHud.h"
#include "platform/audio/Haptics.h"
#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphic.h"

namespace {
constexpr const char* kAtlas = "game/Bubble_L";
constexpr float kDropHeight = 800;
constexpr float kDropSeconds = 0.5f;
}  // namespace

// Colours count from 0 but sprite names from 1: colour 0 is "bubble1".
std::string BubbleSpriteName(int color) { return "bubble" + std::to_string(color + 1); }

void Bubble::BuildView() {
  engine::GameObject* p = BoardWindow::BubbleParent();
  // Without a board area the bubble stays viewless; the other methods allow for that, and the next
  // Reset tries again.
  if (!p) return;
  auto tpl = ETUtils::LoadAsset<TemplateAsset>("game", "Bubble");
  engine::GameObject* go = tpl ? tpl->Instantiate(p) : nullptr;
  if (!go) {
    engine::log::Error("Bubble: the view template game/Bubble is missing");
    return;
  }
  parent = p;
  bubbleGo = go;
  Sign = go->FindChild("Sign");
  btn = go->FindChild("Btn");
  box = go->FindChild("Box");
  engine::GameObject* iconGo = go->FindChild("Icon");
  icon = iconGo ? iconGo->GetComponent<engine::Image>() : nullptr;
  if (!Sign || !btn || !box || !icon) engine::log::Error("Bubble: game/Bubble lacks Sign, Btn, Icon or Box");
  if (btn && MonoEventComponent::Instance()) {
    // A weak pointer, so that the click handler does not keep the bubble alive.
    std::weak_ptr<Bubble> weak = weak_from_this();
    MonoEventComponent::Instance()->AddClickTriggerNoTween(
        btn.get(),
        [weak] {
          if (auto b = weak.lock()) b->OnClick();
        },
        SoundClassify::SeType::Button);
  }
}

void Bubble::Reset() {
  ++generation_;
  recyclePending_ = false;
  if (!bubbleGo) BuildView();
  if (engine::GameObject* go = bubbleGo.get()) {
    go->SetActive(true);
    go->transform().SetLocalScale({1.2f, 1.2f, 1.2f});
  }
  if (engine::GameObject* s = Sign.get()) s->SetActive(false);
  canTouch = false;
}

void Bubble::Cleanup() {
  ++generation_;
  recyclePending_ = false;
  canTouch = false;
  if (isD) {
    // Runs before the view is hidden and uses the view's current position, so the burst appears
    // where the bubble was last seen, even in mid-move.
    auto burst = ObjectPoolUtils<RedBurst>::GetObj();
    const engine::Vec2 p = GetPos();
    burst->Init({p.x, p.y, 0}, color);
  }
  if (BubbleComponent* board = BubbleComponent::Instance()) board->Remove(x, y, this);
  if (engine::GameObject* go = bubbleGo.get()) {
    // A tween left running would go on moving the object after the bubble is reused.
    engine::tween::DOKill(go->transform());
    go->SetActive(false);
  }
}

void Bubble::Init() {
  willElimination = false;
  if (engine::Image* i = icon.get()) {
    auto sprite = ETUtils::LoadAsset<SpriteAsset>(kAtlas, BubbleSpriteName(color));
    // A missing sprite clears the image, so the previous life's colour does not linger.
    i->SetSprite(sprite ? sprite->sprite : nullptr);
    i->SetNativeSize();
  }
  if (engine::GameObject* b = box.get()) b->SetActive(_box == 1);
}

void Bubble::Init(int c, int cx, int cy, float delayTime) {
  willElimination = false;
  color = c;
  x = cx;
  y = cy;
  // `pos` is the resting place in the cell and `_pos` the starting point 800 units above it.
  pos = {moveX * x, moveY * y, 0};
  _pos = pos + engine::Vec3{0, kDropHeight, 0};
  if (engine::GameObject* go = bubbleGo.get()) {
    go->SetName(_name.empty() ? go->name() : _name);
    go->transform().SetLocalPosition(_pos);
  }
  Init();
  // The captured pointer keeps the bubble alive until the timer fires, and the generation tells
  // whether it is still the same life.
  auto self = shared_from_this();
  const unsigned gen = generation_;
  DelayComponent::Instance()->DelayAction(
      [self, gen] {
        if (self->generation_ != gen) return;
        // Touch opens when the drop starts, not when it ends half a second later.
        self->canTouch = true;
        if (engine::GameObject* go = self->bubbleGo.get())
          engine::tween::DOLocalMove(go->transform(), self->pos, kDropSeconds).SetEase(engine::tween::Ease::Linear);
      },
      delayTime);
}

// During a drop or move this is the view's position on the way, not the cell's; the cell's place
// is the fallback without a view.
engine::Vec2 Bubble::GetPos() const {
  if (engine::GameObject* go = bubbleGo.get()) return go->transform().localPosition().xy();
  return {moveX * x, moveY * y};
}

void Bubble::Recycle(float time, bool _isD) {
  // The first request stands: a second one changes neither the time nor the flag, and the bubble
  // is not returned to the pool twice.
  if (recyclePending_) return;
  recyclePending_ = true;
  isD = _isD;
  auto self = shared_from_this();
  const unsigned gen = generation_;
  DelayComponent::Instance()->DelayAction(
      [self, gen] {
        if (self->generation_ != gen) return;
        if (self->isD) engine::haptics::Vibrate(engine::haptics::Pulse::Selection, Data::Vibration() == 1);
        ObjectPoolUtils<Bubble>::Recycle(self);
      },
      time);
}

// Going through Init() also clears willElimination; cell and position stay as they are.
void Bubble::Refresh(int colour) {
  color = colour;
  Init();
}

// Expects y to hold the new row already: the target comes from y, while moveCount only sets the
// duration, 0.3 s for 3 rows. MoveLeft does the same with x.
void Bubble::MoveDown(int moveCount) {
  if (engine::GameObject* go = bubbleGo.get())
    engine::tween::DOLocalMoveY(go->transform(), moveY * y, 0.1f * moveCount);
}

void Bubble::MoveLeft(int moveCount) {
  if (engine::GameObject* go = bubbleGo.get())
    engine::tween::DOLocalMoveX(go->transform(), moveX * x, 0.1f * moveCount);
}

void Bubble::OnClick() {
  if (BubbleComponent* board = BubbleComponent::Instance()) board->OnBubbleClick(*this);
}
