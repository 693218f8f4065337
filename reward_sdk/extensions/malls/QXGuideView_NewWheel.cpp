/*
 * Leads the player to the wheel's play button in two passes through OnNextGuideClick, told apart
 * by guideIndex. The first, started by FirstStep, sets the text, places the hand and raises the
 * button. The button's tap starts the second, which saves the flag and closes the guide. Between
 * them isBreakClick turns other calls away.
 */
#include "reward_sdk/extensions/malls/QXGuideView_NewWheel.h"

#include "frame/input/EventTriggers.h"
#include "frame/language/LanguagesTool.h"
#include "platform/scene/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/malls/QXNewWheelView.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace tw = engine::tween;

bool QXGuideView_NewWheel::ShowView(QXNewWheelView& page) {
  const auto& cash = QXSDK::PlayerInfo::PlayerWithdrawInfo;
  // Withdraw info that is not set does not stop the guide; only a coin above 0 does.
  if (cash && cash->coin > 0) return false;
  if (engine::KeyValueStore::GetInt(kShownKey, 0) == 1) return false;
  auto* canvas = page.GetComponent<engine::Canvas>();
  // The canvas is looked for on the page object itself, not on its parents. Without one the order
  // counts as 0; a page at order 10 puts the guide at 11.
  int order = canvas ? canvas->sortingOrder() : 0;
  if (order == 0) return false;
  engine::GameObject* view =
      QXSDK::SDKUIManager::Instance().ShowView(QXSDK::SceneCommonType::QXGuideView_NewWheel, nullptr, order + 1);
  auto* guide = view ? view->GetComponent<QXGuideView_NewWheel>() : nullptr;
  if (!guide) return false;
  guide->wheelView = &page;
  return true;
}

void QXGuideView_NewWheel::Awake() {
  guideHand = QXSDK::TemplateObject(*this, "guideHand");
  guideTextBg = QXSDK::TemplateObject(*this, "guideTextBg");
  guideText = QXSDK::TemplateRef<engine::Text>(*this, "guideText");
  if (auto* refs = GetComponent<engine::ReferenceCollector>()) showItem = refs->GetObject("showItem");
}

void QXGuideView_NewWheel::Start() {
  if (auto* h = guideHand.get()) h->SetActive(false);
  StartRoutine(FirstStep());
}

engine::Routine QXGuideView_NewWheel::FirstStep() {
  // The wait lets ShowView fill wheelView, which the first pass needs to find the play button.
  co_await engine::WaitSeconds(0.1);
  OnNextGuideClick();
}

void QXGuideView_NewWheel::OnNextGuideClick() {
  if (isBreakClick) return;
  if (auto* item = showItem.get()) RemoveCanvasComponent(item);
  if (guideIndex > 0) {
    // Saved whether or not the lock keeps the view open, so a finished guide does not return.
    engine::KeyValueStore::SetInt(kShownKey, 1);
    if (!isLockView) Destroy();
    RefreshLayoutRebuilder();
    ++guideIndex;
    return;
  }
  // Set before the button is raised, so until its tap no other call gets past the first check.
  isBreakClick = true;
  if (auto* t = guideText.get()) t->SetText(LanguagesTool::Ins().GetTextByKey("NewWheel_guide"));
  if (auto* bg = guideTextBg.get()) bg->transform().SetAnchoredPosition({0, 230});
  QXNewWheelView* page = wheelView.get();
  ButtonCustom* play = page ? page->playBtn.get() : nullptr;
  if (auto* h = guideHand.get(); h && play) {
    ShowObject(h, 1);
    h->transform().SetPosition(play->transform().position());
    tw::DOScale(h->transform(), 0.75f, 0.8f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::Linear);
  }
  engine::Ref<QXGuideView_NewWheel> self(this);
  if (play)
    ShowButton(play, [self] {
      QXGuideView_NewWheel* guide = self.get();
      if (!guide) return;
      if (auto* h = guide->guideHand.get()) h->SetActive(false);
      // The block must be lifted and the index set before the call below; otherwise it would
      // return at once or run the first pass again.
      guide->isBreakClick = false;
      guide->guideIndex = 1;
      guide->OnNextGuideClick();
    });
  RefreshLayoutRebuilder();
}

void QXGuideView_NewWheel::RefreshLayoutRebuilder() {
  if (auto* bg = guideTextBg.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*bg);
}

void QXGuideView_NewWheel::CloseView() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
