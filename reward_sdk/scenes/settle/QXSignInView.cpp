/*
 * Fills the seven day items from SignInModel's config and handles the daily claim. Awake binds the
 * items and fixed texts once, and UpdateView redraws whatever depends on the model, both at the
 * start and after a successful claim. A claim can end by success, failure or time-out. isLockView
 * blocks further taps and closing until then, and the claim_ counter lets only the first of these
 * outcomes take effect.
 */
#include "reward_sdk/scenes/settle/QXSignInView.h"

#include <string>

#include "frame/input/EventTriggers.h"
#include "frame/language/LanguagesTool.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

template <class T>
T* ChildComponent(engine::GameObject* parent, std::string_view path) {
  // A missing parent, child or component gives null, which the callers test, so an incomplete
  // template loses a label but does not crash here.
  engine::GameObject* o = parent ? parent->Find(path) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}

void SetShown(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// "{0}" in the text replaced by the value.
std::string Format(std::string text, const std::string& value) {
  // Only the first placeholder is replaced, and a text without one is returned unchanged: "Day
  // {0}" with "3" becomes "Day 3".
  if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
  return text;
}

}  // namespace

// With currentDay 2 and today not taken, days 0 and 1 get mask and signed mark, day 2 gets the
// frame, and later days get nothing. Once checkedToday is 1, day 2 looks like days 0 and 1.
SignDayState SignDayState::Of(int day, int currentDay, int checkedToday) {
  if (day < currentDay) return {true, true, false};
  if (day == currentDay) return checkedToday == 1 ? SignDayState{true, true, false} : SignDayState{false, false, true};
  return {};
}

void QXSignInView::Awake() {
  engine::GameObject* self = gameObject();
  for (int i = 1; i <= 7; ++i) {
    SignItem& item = items[i - 1];
    engine::GameObject* day = self->Find("Root/ItemLayout/item" + std::to_string(i));
    item.transform = day;
    if (!day) {
      LogMissingRef(*this, ("Root/ItemLayout/item" + std::to_string(i)).c_str());
      // The item keeps its place in the array with empty references, so later days stay on their
      // own index and UpdateView skips the missing parts.
      continue;
    }
    item.coinIcon = ChildComponent<engine::Image>(day, "coinIcon");
    item.amoutText = ChildComponent<engine::Text>(day, "amountText");
    item.mask = day->Find("mask");
    item.signedIcon = day->Find("signed");
    item.signEffect = day->Find("signFrame");
    item.dayText = ChildComponent<engine::Text>(day, "day/Text");
    if (auto* t = item.dayText.get()) {
      t->SetAlignment(engine::TextAnchor::MiddleCenter);
      t->SetText(Format(LanguagesTool::Ins().GetTextByKey("Dayx"), std::to_string(i)));
    }
    SetShown(day->Find("day/Image"), false);
  }
  if (auto* title = ChildComponent<engine::Text>(self, "Root/titleImage/Text")) {
    std::string text = LanguagesTool::Ins().GetTextByKey("Checkin7days");
    // Colours the first 7 of the translated title. A translation that writes the number
    // differently is shown as it is.
    if (auto at = text.find('7'); at != std::string::npos) text.replace(at, 1, "<color=#FDE034>7</color>");
    title->SetText(text);
  }
  if (auto* claim = ChildComponent<engine::Text>(self, "Root/cliamBtn_click/claim"))
    claim->SetText(LanguagesTool::Ins().GetTextByKey("Claim"));
  closeBtn = TemplateRef<engine::Button>(*this, "closeBtn");
  getBtn = TemplateRef<engine::Button>(*this, "getBtn");
  videoObj = TemplateObject(*this, "videoObj");
  engine::Ref<QXSignInView> page(this);
  if (auto* b = closeBtn.get())
    b->onClick.AddListener([page] {
      if (auto* v = page.get()) v->CloseView();
    });
  if (auto* b = getBtn.get()) {
    b->onClick.AddListener([page] {
      if (auto* v = page.get()) v->GetReward();
    });
    if (auto* custom = dynamic_cast<ButtonCustom*>(b)) custom->isOpenClickScale = true;
  }
  UpdateView();
}

void QXSignInView::UpdateView() {
  SignInModel& model = SignInModel::Instance();
  if (auto* b = getBtn.get()) {
    b->gameObject()->SetActive(!model.IsUpLimit());
    if (engine::GameObject* row = b->gameObject()->parent()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*row);
  }
  // The claim button above is updated even without a config, while the day items keep what they
  // show.
  if (!model.config) return;
  const YRSignConfig& config = *model.config;
  // Bounded by both lists, so a config with fewer or more than seven awards never reaches past
  // either end.
  for (size_t i = 0; i < config.awards.size() && i < items.size(); ++i) {
    const YRAward& award = config.awards[i];
    SignItem& item = items[i];
    SDKTool::SetCurrencyIcon(item.coinIcon.get(), award.sysCode, award.sysIcon);
    if (auto* t = item.amoutText.get()) t->SetText(DoubleExtensions::ToCurrencyString(award.amount, true));
    SignDayState state = SignDayState::Of(static_cast<int>(i), config.currentDay, config.checkedToday);
    SetShown(item.mask.get(), state.mask);
    SetShown(item.signedIcon.get(), state.signedMark);
    SetShown(item.signEffect.get(), state.frame);
  }
}

void QXSignInView::GetReward() {
  if (AudioManager* audio = AudioManager::Instance.get()) audio->SoundPlay("GameEnsure", 1);
  if (isLockView) return;
  SignInModel& model = SignInModel::Instance();
  model.ReportEvent_spinClick();
  if (model.config && model.config->checkedToday == 1) {
    QXToastView::Show("Today is Already sign", false, 2);
    return;
  }
  isLockView = true;
  // Each claim gets its own number, which both callbacks and the time-out carry along to be
  // recognised later.
  const int claim = ++claim_;
  engine::Ref<QXSignInView> page(this);
  model.ReqFinished(
      [page, claim] {
        if (auto* v = page.get(); v && v->claim_ == claim) v->reqFinishSuccess();
      },
      [page, claim] {
        if (auto* v = page.get(); v && v->claim_ == claim) v->reqFinishFail();
      });
  // The request may have been answered inside ReqFinished already, in which case there is nothing
  // left to time out.
  if (isLockView && claim_ == claim) StartRoutine(ClaimTimeout(claim));
}

engine::Routine QXSignInView::ClaimTimeout(int claim) {
  co_await engine::WaitSeconds(SDKTool::kPostTimeout);
  // Acts only if this claim is still the open one. A claim answered earlier has moved claim_ on.
  if (claim_ == claim && isLockView) reqFinishFail();
}

void QXSignInView::reqFinishSuccess() {
  // Raising the counter retires the finished claim. If claim 1 times out, claim_ becomes 2, a late
  // answer for 1 is ignored, and the next tap runs as claim 3.
  ++claim_;
  isLockView = false;
  UpdateView();
}

void QXSignInView::reqFinishFail() {
  ++claim_;
  isLockView = false;
}

void QXSignInView::CloseView() {
  // Closing waits for an open claim to end.
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace Drelmo::Sorvik::QXSDK
