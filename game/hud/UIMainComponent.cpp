/*
 * Runs the main game window: level and coin texts, the three prop buttons, the SDK buttons, the
 * mascot and the rewards. Awake binds the template objects and installs the BoardHud hooks before
 * it starts a game, since the board reports back through them. Button presses change the saved
 * counts, the board's mode and the guide step, and SetBtnState or SetGuideStep then brings the
 * screen into line. Work that finishes later, such as delays, videos and animations, comes back
 * through checked references or Instance() because the window may be gone by then.
 */
#include "game/hud/UIMainComponent.h"

#include <memory>

#include "frame/data/Data.h"
#include "frame/delay/DelayComponent.h"
#include "frame/events/EventCenter.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/language/LanguagesTool.h"
#include "frame/sound/SoundComponent.h"
#include "frame/utils/StringUtils.h"
#include "frame/windows/UIComponent.h"
#include "game/bubbles/BoardHud.h"
#include "game/effects/Effects.h"
#include "game/hud/HudGame.h"
#include "game/windows/UISDKReward.h"
#include "platform/fx/Effects.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/host/SDKCallBack.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/records/SceneType.h"
#include "reward_sdk/core/report/SDKReport.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/extensions/malls/QXNewWheelModel.h"
#include "reward_sdk/extensions/tasks/QXWeMediaAdModel.h"

using engine::GameObject;
namespace sdk = Drelmo::Sorvik::QXSDK;
namespace ext = Drelmo::Sorvik::QXSDKExtends;
using ext::ExtendsSceneType;
using ext::QXCurrencyMallModel;
using SeType = SoundClassify::SeType;

namespace {
std::string Currency(double value) { return sdk::DoubleExtensions::ToCurrencyString(value, true); }
}  // namespace

GameObject* UIMainComponent::BubbleParent() {
  UIMainComponent* hud = Instance();
  return hud ? hud->bubbleParent.get() : nullptr;
}

void UIMainComponent::Awake() {
  sdk::AdModel::ShowBanner(gameObject()->name());
  QXCurrencyMallModel::SetDefaultShowRate(10000);
  if (auto* s = SoundComponent::Instance()) s->PlayBgm(SoundClassify::BGMType::BGM1);
  instance_ = this;
  HudGame::initOver();

  auto* refs = gameObject()->GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Error("UIMainComponent: the window has no reference table");
    return;
  }
  engine::Ref<UIMainComponent> self(this);
  MonoEventComponent* mono = MonoEventComponent::Instance();
  // Looks up a button and ties its tap to a member function. A missing one is logged and left null
  // while the rest of the window is still set up. The tap handler copies its captures because it
  // outlives Awake.
  auto bind = [&](const char* name, void (UIMainComponent::*fn)()) -> GameObject* {
    GameObject* o = refs->GetObject(name);
    if (!o) {
      engine::log::Error(std::string("UIMainComponent: no reference ") + name);
      return nullptr;
    }
    if (mono) mono->AddClickTrigger(o, [self, fn] { if (auto* h = self.get()) (h->*fn)(); }, true, SeType::Button);
    return o;
  };
  firework = refs->GetObject("firework");
  PauseBtn = bind("PauseBtn", &UIMainComponent::PauseBtnOnClick);
  BombBtn = bind("BombBtn", &UIMainComponent::BombBtnOnClick);
  RefreshBtn = bind("RefreshBtn", &UIMainComponent::RefreshBtnOnClick);
  BrushBtn = bind("BrushBtn", &UIMainComponent::BrushBtnOnClick);
  if (BombBtn) BombBtnTV = BombBtn->Find("TvBg/Tv");
  if (RefreshBtn) RefreshBtnTV = RefreshBtn->Find("TvBg/Tv");
  if (BrushBtn) BrushBtnTV = BrushBtn->Find("TvBg/Tv");
  LvTxt = refs->Get<engine::Text>("LvTxt");
  BombTxt = refs->Get<engine::Text>("BombTxt");
  RefreshTxt = refs->Get<engine::Text>("RefreshTxt");
  BrushTxt = refs->Get<engine::Text>("BrushTxt");
  coinText = refs->Get<engine::Text>("coinText");
  bubbleParent = refs->GetObject("bubbleParent");
  skeletonGraphic = refs->Get<engine::SkeletonGraphic>("mascot");
  // Missing buttons are skipped, not kept as gaps. SdkBtnClick receives the position in this list,
  // so position and name agree only while no earlier button is missing.
  for (int i = 0; i < 3; ++i)
    if (GameObject* b = refs->GetObject("sdkBtn" + std::to_string(i))) sdkBtns.emplace_back(b);
  for (int i = 0; i < 4; ++i)
    if (GameObject* p = refs->GetObject("pos" + std::to_string(i))) poss.emplace_back(p);
  GameObject* coinIcon = coinText ? coinText->gameObject()->parent()->FindChild("CoinIcon") : nullptr;
  // Stops at the first number that is absent: with coin0, coin1 and coin3 in the table, only two
  // coins are used.
  for (int i = 0; GameObject* c = refs->GetObject("coin" + std::to_string(i)); ++i) {
    coinFlys.emplace_back(c);
    if (auto* fly = c->GetComponent<CoinFly>(); fly && coinIcon) fly->target = coinIcon;
  }

  EventCenter::AddListener("Language", EventHandler::Of<&UIMainComponent::SetLanguage>(this));

  Tipss = refs->GetObject("Tipss");
  if (GameObject* t = Tipss.get())
    for (size_t i = 0; i < 3 && i < t->childCount(); ++i) tipsList.emplace_back(t->child(i));
  SetBtnState();
  SetLv();
  for (size_t i = 0; i < sdkBtns.size() && mono; ++i)
    mono->AddClickTriggerNoTween(
        sdkBtns[i].get(), [self](int index) { if (auto* h = self.get()) h->SdkBtnClick(index); },
        static_cast<int>(i), SeType::Button);
  if (auto* sk = skeletonGraphic.get()) {
    engine::Ref<engine::SkeletonGraphic> skRef(sk);
    // The applause plays once and then hands over to the looping idle animation. Other animations
    // are left alone.
    sk->AddCompleteListener([skRef](const engine::SkeletonGraphic::TrackEntry& e) {
      if (e.animation == "applaud")
        if (auto* s = skRef.get()) s->SetAnimation(0, "normal", true);
    });
  }
  // The board's calls into the HUD.
  BoardHud::showTips = [self](int i) { if (auto* h = self.get()) h->ShowTips(i); };
  BoardHud::setGuideStep = [self] { if (auto* h = self.get()) h->SetGuideStep(); };
  BoardHud::setBtnState = [self] { if (auto* h = self.get()) h->SetBtnState(); };
  BoardHud::showNewLevel = [self] { if (auto* h = self.get()) h->ShowNewLevel(); };
  BoardHud::comeInAnimation = [self] { if (auto* h = self.get()) h->ComeInAnimation(); };
  BoardHud::slot = [self] { if (auto* h = self.get()) h->Slot(); };
  // The hook still gives an answer when the window is gone, falling back to 2.
  BoardHud::propLevel = [self] { return self ? self->propLevel : 2; };
  // Comes after the hooks above, so that whatever the board reports while it sets up a game
  // already reaches this window.
  HudGame::newGame();
  // The day's partner media offer: spent whether or not the page opens.
  if (Data::WeMedia() == 1 && Data::First() == 0) {
    Drelmo::Sorvik::QXSDKExtends::QXWeMediaAdModel::Instance().Show(nullptr);
    Data::SetWeMedia(0);
  }
  SetCoin();
}

// The coin display follows the balance while the window is enabled, and catches up when it comes back.
void UIMainComponent::OnEnable() {
  engine::Ref<UIMainComponent> self(this);
  // The amount sent is not used. SetCoin reads the balance again, so the text cannot drift from
  // the stored value.
  coinListener_ = QXCurrencyMallModel::scoreSyncListener.AddListener([self](double amount) {
    if (auto* h = self.get()) h->CoinCurrencyUpdate(amount);
  });
  SetCoin();
}

void UIMainComponent::OnDisable() {
  QXCurrencyMallModel::scoreSyncListener.RemoveListener(coinListener_);
  coinListener_ = 0;
}

void UIMainComponent::OnDestroy() {
  UI::OnDestroy();
  // A newer HUD may already have installed its own hooks before this one is destroyed. Resetting
  // them then would cut the board off from the live window.
  if (instance_.get() == this) BoardHud::Reset();
  EventCenter::RemoveListener("Language", EventHandler::Of<&UIMainComponent::SetLanguage>(this));
}

// The stored balance is multiplied by the show rate for display: at a rate of 10000, a balance of
// 0.25 appears as 2500 in currency format.
void UIMainComponent::SetCoin() {
  if (auto* t = coinText.get())
    t->SetText(Currency(QXCurrencyMallModel::GameCoin() * QXCurrencyMallModel::GameCoinShowRate()));
}

void UIMainComponent::CoinCurrencyUpdate(double) { SetCoin(); }

void UIMainComponent::SetLanguage() { SetLv(); }

void UIMainComponent::SetLv() {
  // The pattern is rebuilt each time, which is why a language change only needs to call SetLv.
  // Levels are stored from 0 and shown from 1, so stored level 4 reads as 5.
  lvDes = LanguagesTool::Ins().GetTextByKey("LV") + ".{0}";
  if (auto* t = LvTxt.get()) t->SetText(StringUtils::StringAppendFormat({lvDes, Data::Level() + 1}));
}

// An armed prop's button pulses between the pressed scale and 1, back and forth; a disarmed one rests at 1.
void UIMainComponent::PulseButton(GameObject* btn, bool on) {
  if (!btn) return;
  // The pulse loops without end, so the old one must be killed before the scale is set or it would
  // keep overwriting it.
  engine::tween::DOKill(btn->transform());
  MonoEventComponent* mono = MonoEventComponent::Instance();
  // With a pressed scale of 0.9 the button grows from 0.9 to 1 in 0.5 s and shrinks back. Without
  // the input component both ends are 1 and no pulse is seen.
  const float pressed = on && mono ? mono->zoomValue : 1.f;
  btn->transform().SetLocalScale({pressed, pressed, pressed});
  if (on)
    engine::tween::DOScale(btn->transform(), 1.f, 0.5f)
        .SetEase(engine::tween::Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

// Redraws counts, video marks and pulses from the saved data and the board's mode. Call it after
// changing any of these, since nothing here watches them.
void UIMainComponent::SetBtnState() {
  int bomb = Data::BombCount(), refresh = Data::RefreshCount(), brush = Data::BrushCount();
  if (auto* t = BombTxt.get()) t->SetText(std::to_string(bomb));
  if (auto* t = RefreshTxt.get()) t->SetText(std::to_string(refresh));
  if (auto* t = BrushTxt.get()) t->SetText(std::to_string(brush));
  if (auto* o = BombBtnTV.get()) o->SetActive(bomb == 0);
  if (auto* o = RefreshBtnTV.get()) o->SetActive(refresh == 0);
  if (auto* o = BrushBtnTV.get()) o->SetActive(brush == 0);
  // Refresh acts at once and has no mode, so only Bomb and Brush can pulse, and at most one of
  // them does.
  switch (HudGame::getDownType()) {
    case HudGame::Elimination: PulseButton(BombBtn.get(), false), PulseButton(BrushBtn.get(), false); break;
    case HudGame::Bomb: PulseButton(BombBtn.get(), true), PulseButton(BrushBtn.get(), false); break;
    case HudGame::Brush: PulseButton(BombBtn.get(), false), PulseButton(BrushBtn.get(), true); break;
    default: break;
  }
}

void UIMainComponent::ComeInAnimation() {
  if (auto* s = skeletonGraphic.get()) s->SetAnimation(0, "normal", true);
}

void UIMainComponent::SetScore() {
  // The cheer loops until another animation is set, and the firework stays on until
  // NextGameBtnOnClick or ShowNewLevel turns it off.
  if (auto* s = skeletonGraphic.get()) s->SetAnimation(0, "happy", true);
  if (auto* f = firework.get()) f->SetActive(true);
  if (auto* s = SoundComponent::Instance()) s->PlaySe(SeType::GameAward, 1);
}

void UIMainComponent::PauseBtnOnClick() {
  if (auto* w = UIComponent::Instance()) w->Add<UI>(_UIType::UIPause);
}

// Bomb (prop 0) and Brush (prop 2) share their press rule: the first press with stock starts the prop's guide;
// later presses arm or disarm the mode, and the first of them moves the guide to the bubble step.
namespace {
void ArmedPropPress(UIMainComponent& hud, int prop, int mode, int guideStep, int bubbleStep) {
  // For a new Bomb guide the first press sets state 1 and step 0 without arming. The second arms
  // the bomb and sets state 2 and step 1. The third disarms it and leaves the guide alone.
  if (HudGame::GetPropGuideState(prop) == 0) {
    HudGame::SetPropGuideState(prop, 1);
    Data::SetGuideStep(guideStep);
    return hud.SetGuideStep();
  }
  // Pressing the armed prop returns to normal play, while pressing the other prop switches
  // straight to its mode.
  HudGame::setDownType(HudGame::getDownType() == mode ? HudGame::Elimination : mode);
  hud.SetBtnState();
  if (HudGame::GetPropGuideState(prop) == 1) {
    HudGame::SetPropGuideState(prop, 2);
    Data::SetGuideStep(bubbleStep);
    hud.SetGuideStep();
  }
}
}  // namespace

void UIMainComponent::BombBtnOnClick() {
  // Empty stock is checked first, so a press without a bomb offers the video and does not start
  // the guide.
  if (Data::BombCount() <= 0) return PlayRefill(0);
  ArmedPropPress(*this, 0, HudGame::Bomb, 0, 1);
}

void UIMainComponent::BrushBtnOnClick() {
  if (Data::BrushCount() <= 0) return PlayRefill(2);
  ArmedPropPress(*this, 2, HudGame::Brush, 3, 4);
}

void UIMainComponent::RefreshBtnOnClick() {
  if (Data::RefreshCount() <= 0) {
    // With no stock the video is offered only while the board accepts props.
    if (HudGame::canProp()) PlayRefill(1);
    return;
  }
  if (HudGame::GetPropGuideState(1) == 0) {
    HudGame::SetPropGuideState(1, 1);
    Data::SetGuideStep(2);
    return SetGuideStep();
  }
  // The board refuses a Refresh while it settles, brushes or ends: the press then spends nothing.
  if (!HudGame::refresh()) return;
  // A successful Refresh also disarms a Bomb or Brush that was waiting for its target.
  HudGame::setDownType(HudGame::Elimination);
  Data::SetRefreshCount(Data::RefreshCount() - 1);
  SetBtnState();
  // Away from the prop level, Refresh only ends its own guide. On that level it leads on to the
  // Brush guide if that is still new (state 1, step 3), and otherwise closes the guide with step
  // -1.
  if (Data::Level() != propLevel) {
    if (HudGame::GetPropGuideState(1) == 1) {
      HudGame::SetPropGuideState(1, 2);
      Data::SetGuideStep(-1);
      SetGuideStep();
    }
  } else if (HudGame::GetPropGuideState(2) != 0) {
    Data::SetGuideStep(-1);
    SetGuideStep();
  } else {
    HudGame::SetPropGuideState(2, 1);
    Data::SetGuideStep(3);
    SetGuideStep();
  }
}

// Rewarded-video refill of an empty prop (0 Bomb, 1 Refresh, 2 Brush).
void UIMainComponent::PlayRefill(int prop) {
  // Cleared for every video so that an earlier reward cannot count again. Either finish callback
  // sets it, and the close callback reads it, so the prop is granted once even when both finish
  // callbacks arrive.
  isReward = false;
  engine::Ref<UIMainComponent> self(this);
  auto finished = [self] { if (auto* h = self.get()) h->isReward = true; };
  // A video that grants nothing leaves a tutorial step on this prop unable to move on: its overlay closes.
  auto unfinished = [self, prop] {
    // The guide step that waits for a press on each prop, indexed by prop: Bomb 0, Refresh 2,
    // Brush 3. The numbers must match those set by the button handlers.
    static constexpr int kStepOf[3] = {0, 2, 3};
    if (self && Data::GuideStep() == kStepOf[prop])
      if (auto* w = UIComponent::Instance()) w->Remove(_UIType::UIGuide);
  };
  sdk::AdModel::Actions actions;
  actions[sdk::adCallbackType::loadShow] = [] {};
  actions[sdk::adCallbackType::loadFail] = unfinished;
  actions[sdk::adCallbackType::playFinish] = finished;
  actions[sdk::adCallbackType::rewardFinish] = finished;
  actions[sdk::adCallbackType::close] = [self, prop, unfinished] {
    UIMainComponent* h = self.get();
    if (!h) return;
    // Closing the video early gives nothing and takes the same path as a failed load.
    if (!h->isReward) return unfinished();
    // The count is set to 1 and not increased, because a refill starts only from an empty stock.
    if (prop == 0) Data::SetBombCount(1);
    if (prop == 2) Data::SetBrushCount(1);
    // Refresh is used right away instead of being put in stock, so on success the count stays as
    // it was.
    if (prop == 1) {
      // A board busy at the video's end keeps the watched Refresh in stock.
      if (HudGame::refresh())
        HudGame::setDownType(HudGame::Elimination);
      else
        Data::SetRefreshCount(Data::RefreshCount() + 1);
    }
    h->SetBtnState();
  };
  sdk::AdModel::Play(sdk::SceneTypeName(sdk::SettlementModel::sceneType), sdk::AdType::reward,
                     sdk::BannerType::size_smart, std::move(actions));
}

void UIMainComponent::ShowTips(int index) {
  // An index without a tip shows no text, but the mascot still applauds.
  if (index >= 0 && index < static_cast<int>(tipsList.size()))
    if (GameObject* tip = tipsList[static_cast<size_t>(index)].get()) {
      using namespace engine::tween;
      engine::Transform& t = tip->transform();
      tip->SetAsLastSibling();
      t.SetLocalPosition(startPos);
      // Ends a showing of the same tip that is still running. SetTarget below ties the whole
      // sequence to this transform, which is what lets this call find it.
      DOKill(t);
      // The tip grows to 1.2 in the first 0.2 s and jumps to height 200 between 0.1 s and 0.2 s.
      // It settles to 1 by 0.3 s, holds until 0.7 s and shrinks away by 0.8 s.
      NewSequence()
          .Append(DOScale(t, 1.2f, 0.2f))
          .Insert(0.1f, DOLocalMoveY(t, 200, 0.1f))
          .Append(DOScale(t, 1.f, 0.1f))
          .Append(DOScale(t, 1.f, 0.4f))
          .Append(DOScale(t, 0.f, 0.1f))
          .SetEase(Ease::Linear)
          .SetTarget(&t);
    }
  if (auto* s = skeletonGraphic.get()) s->SetAnimation(0, "applaud", false);
}

void UIMainComponent::ShowGameReward(bool isBox) {
  auto* windows = UIComponent::Instance();
  if (!windows) return;
  UISDKReward* window = nullptr;
  // A reward window that is already open is moved on and filled again, so no second one is stacked
  // over it.
  if (windows->HaveUI(_UIType::UISDKReward)) {
    window = dynamic_cast<UISDKReward*>(windows->Get(UIType::UISDKReward));
    if (window) window->Next();
  } else {
    window = windows->Add<UISDKReward>(_UIType::UISDKReward);
  }
  if (window) window->Init(HudGame::getMoney(), isBox);
}

void UIMainComponent::Slot() {
  SetScore();
  if (ext::QXSDKExtends::SceneEntrance(ExtendsSceneType::NewLuckyWheel)) {
    // One answer per wheel show: the page's close reports hide and then destroy, a refusal reports fail; only
    // the first of them shows the game's reward.
    auto answered = std::make_shared<bool>(false);
    // The callback is kept in a member as well as passed on, and it shares the answered flag
    // through its own pointer, so the flag lives as long as the callback does.
    NewLuckyWheel = std::make_shared<sdk::SDKCallBack>([answered](int code) {
      // Codes above 2 are ignored without using up the single answer.
      if (code > 2 || *answered) return;
      *answered = true;
      // The wheel may close after this window has gone, and the reward is then not shown.
      if (UIMainComponent::Instance()) ShowGameReward(false);
    });
    ext::QXNewWheelModel::Instance().Show(NewLuckyWheel);
    return;
  }
  ShowGameReward(false);
}

void UIMainComponent::NextGameBtnOnClick() {
  SetLv();
  if (auto* f = firework.get()) f->SetActive(false);
  Data::SetStarts("");
  HudGame::newGame();
}

void UIMainComponent::ShowNewLevel() {
  // An inactive window reports no level start and schedules no follow-up.
  if (!gameObject()->activeInHierarchy()) return;
  sdk::SDKReport::TrackGameIn(Data::Level());
  engine::Ref<UIMainComponent> self(this);
  if (auto* d = DelayComponent::Instance())
    d->DelayAction([self] { if (auto* h = self.get()) h->FollowUp(); }, 1);
  SetLv();
  if (auto* f = firework.get())
    if (f->activeSelf()) f->SetActive(false);
}

void UIMainComponent::FollowUp() {
  using ext::QXSDKExtends;
  // The newcomer window takes precedence. The return keeps the guides below from starting behind
  // it, so they wait for a later FollowUp.
  if (QXSDKExtends::SceneEntrance(ExtendsSceneType::CurrencyMall) && Data::Newcomer() == 0) {
    sdk::BubbleModel::Instance().Remove();
    sdk::FloatModel::Instance().Remove();
    if (auto* w = UIComponent::Instance()) w->Add<UI>(_UIType::UINewcomer);
    return;
  }
  if (Data::Level() == propLevel) {
    // Indexed by prop. Bomb and Brush start at state 1 because their guides still wait for a
    // press, while the other two go straight to done.
    static constexpr int kState[4] = {1, 2, 1, 2};
    static constexpr int kStep[4] = {0, 2, 3, 5};
    // Starts one guide per call, for the first prop still new. With states 2, 0, 0, 0 it picks
    // Refresh, sets its state to 2 and shows step 2; the others wait for another call.
    for (int i = 0; i < 4; ++i) {
      if (HudGame::GetPropGuideState(i) != 0) continue;
      HudGame::SetPropGuideState(i, kState[i]);
      Data::SetGuideStep(kStep[i]);
      SetGuideStep();
      break;
    }
  }
  // The two entrance guides follow one another: progress 0 at stored level 4 shows step 7, a tap
  // on button 1 sets progress 1, and then stored level 6 shows step 8 until a tap on button 0 sets
  // 2. The levels differ, so one call starts at most one of them.
  if (QXSDKExtends::SceneEntrance(ExtendsSceneType::IntegralWall) && Data::SDKBtnGuideStep() == 1 &&
      Data::Level() == 6) {
    Data::SetGuideStep(8);
    SetGuideStep();
  }
  if (QXSDKExtends::SceneEntrance(ExtendsSceneType::OldInvited) && Data::SDKBtnGuideStep() == 0 &&
      Data::Level() == 4) {
    Data::SetGuideStep(7);
    SetGuideStep();
  }
}

void UIMainComponent::SdkBtnClick(int index) {
  if (index == 2) {
    // The first tap is recorded at any level, but only the first stored level goes on to step 12.
    // A first tap on a later level therefore uses up that chance.
    if (Data::CurrencyMallGuide() == 0) {
      Data::SetCurrencyMallGuide(1);
      if (Data::Level() == 0) {
        Data::SetGuideStep(12);
        SetGuideStep();
      }
    }
    // The entrance step also ends with its tap when no bubble step follows (a later level, or the mall already
    // visited): otherwise its overlay would keep covering the board.
    if (Data::GuideStep() == 14) {
      Data::SetGuideStep(-1);
      SetGuideStep();
    }
  } else if (index == 1 && Data::SDKBtnGuideStep() == 0) {
    // Progress moves only from 0 to 1 here and from 1 to 2 below. Taps out of that order, or
    // repeated ones, leave the guide as it is.
    Data::SetSDKBtnGuideStep(1);
    Data::SetGuideStep(-1);
    SetGuideStep();
  } else if (index == 0 && Data::SDKBtnGuideStep() == 1) {
    Data::SetSDKBtnGuideStep(2);
    Data::SetGuideStep(-1);
    SetGuideStep();
  }
}

void UIMainComponent::FlyCoin(double addCoin) {
  double total = QXCurrencyMallModel::GameCoin() + addCoin;
  // The new balance is stored before the animation starts, so closing the window halfway loses no
  // coins. With 3 coins and 0.5 added, 3.5 is saved at once.
  QXCurrencyMallModel::SetGameCoin(total);
  engine::Ref<UIMainComponent> self(this);
  // The steps carry raw coin values, so each is multiplied by the show rate for the text. The
  // closing SetCoin reads the balance again and so includes coins that arrived during the count.
  HudGame::dynamicDigital(
      0.3f, addCoin, total,
      [self](double value) {
        if (auto* h = self.get())
          if (auto* t = h->coinText.get()) t->SetText(Currency(QXCurrencyMallModel::GameCoinShowRate() * value));
      },
      [self] { if (auto* h = self.get()) h->SetCoin(); });
  // Destroyed coins are skipped here because coinFly expects a live object.
  for (auto& c : coinFlys)
    if (GameObject* o = c.get()) HudGame::coinFly(o);
}
