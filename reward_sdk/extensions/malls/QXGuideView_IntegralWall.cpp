/*
 * Points a new player at the first task button of the offer wall. ShowView checks that there is
 * such a button before opening the guide, and PointAtFirstRow looks for it again after a short
 * wait, then places the hand and raises the button. Both that button and the tap area end in
 * OnNextGuideClick.
 */
#include "reward_sdk/extensions/malls/QXGuideView_IntegralWall.h"

#include "platform/store/KeyValueStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/malls/QXIntegralWallItem.h"
#include "reward_sdk/extensions/malls/QXIntegralWallView.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;

namespace {
// Holds the one open guide. The Ref turns empty when the guide is destroyed, so closing does not
// have to reset it.
engine::Ref<QXGuideView_IntegralWall>& Open() {
  static engine::Ref<QXGuideView_IntegralWall> guide;
  return guide;
}
}  // namespace

engine::Button* QXGuideView_IntegralWall::FirstRowButton(const QXIntegralWallView& page) {
  engine::GameObject* content = page.GameItemContent.get();
  if (!content) return nullptr;
  // The search starts at child 1; child 0 is passed over whatever it holds.
  for (size_t i = 1; i < content->childCount(); ++i) {
    engine::GameObject* card = content->child(i);
    auto* item = card->IsAlive() && card->activeSelf() ? card->GetComponent<QXIntegralWallItem>() : nullptr;
    if (!item) continue;
    auto rows = item->rows();
    // The first shown card with an item component decides: without rows or a "btn" the result is
    // null, and later cards are not tried.
    engine::GameObject* btn = rows.empty() ? nullptr : rows.front()->Find("btn");
    return btn ? btn->GetComponent<engine::Button>() : nullptr;
  }
  return nullptr;
}

void QXGuideView_IntegralWall::ShowView(QXIntegralWallView* page) {
  if (!page || Open() || engine::KeyValueStore::GetInt(kShownKey, 0) == 1 || !FirstRowButton(*page)) return;
  auto* canvas = page->gameObject()->GetComponentInParent<engine::Canvas>(true);
  const int order = canvas ? canvas->sortingOrder() : 0;
  // A page without a canvas also counts as order 0. From order 5 the guide would open at 6.
  if (order == 0) return;
  engine::GameObject* view =
      core::SDKUIManager::Instance().ShowView(core::SceneCommonType::GuideView_IntegralWall, nullptr, order + 1);
  auto* guide = view ? view->GetComponent<QXGuideView_IntegralWall>() : nullptr;
  if (!guide) return;
  // Set only after the view exists; PointAtFirstRow reads it after its wait, by which time it is
  // filled.
  guide->integralWallView = page;
  Open() = guide;
}

void QXGuideView_IntegralWall::Start() {
  if (engine::GameObject* hand = core::TemplateObject(*this, "hand")) hand->SetActive(false);
  if (engine::GameObject* area = core::TemplateObject(*this, "tapArea")) {
    engine::Ref<QXGuideView_IntegralWall> self(this);
    area->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
      if (QXGuideView_IntegralWall* g = self.get()) g->OnNextGuideClick();
    });
  }
  StartRoutine(PointAtFirstRow());
}

engine::Routine QXGuideView_IntegralWall::PointAtFirstRow() {
  co_await engine::WaitSeconds(0.1);
  QXIntegralWallView* page = integralWallView.get();
  engine::Button* btn = page ? FirstRowButton(*page) : nullptr;
  if (!btn) {
    CloseView();  // the cards changed meanwhile: tried again on the next build
    co_return;
  }
  if (engine::GameObject* hand = core::TemplateObject(*this, "hand")) {
    ShowObject(hand, 1);
    hand->transform().SetPosition(btn->transform().position());
    // Shrinks to 0.75 in 0.8 s and back in another 0.8 s, without end, so CloseView has to kill
    // the tween.
    tw::DOScale(hand->transform(), 0.75f, 0.8f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::Linear);
  }
  engine::Ref<QXGuideView_IntegralWall> self(this);
  ShowButton(btn, [self] {
    if (QXGuideView_IntegralWall* g = self.get()) g->OnNextGuideClick();
  });
}

void QXGuideView_IntegralWall::OnNextGuideClick() {
  // Saved before CloseView, which returns early under a lock: the guide then stays open but is not
  // offered again.
  engine::KeyValueStore::SetInt(kShownKey, 1);
  CloseView();
}

void QXGuideView_IntegralWall::CloseView() {
  if (isLockView) return;
  if (engine::GameObject* hand = core::TemplateObject(*this, "hand")) tw::Kill(&hand->transform());
  Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
