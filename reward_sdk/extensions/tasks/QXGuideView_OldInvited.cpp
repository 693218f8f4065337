#include "reward_sdk/extensions/tasks/QXGuideView_OldInvited.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedView.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;

bool QXGuideView_OldInvited::ShowView(QXOldInvitedView* page) {
  if (!page || engine::KeyValueStore::GetInt(kShownKey, 0) == 1) return false;
  auto* canvas = page->GetComponent<engine::Canvas>();
  const int order = canvas ? canvas->sortingOrder() : 0;
  if (order == 0) return false;
  engine::GameObject* view =
      core::SDKUIManager::Instance().ShowView(core::SceneCommonType::QXGuideView_OldInvited, nullptr, order + 1);
  auto* guide = view ? view->GetComponent<QXGuideView_OldInvited>() : nullptr;
  if (!guide) return false;
  guide->rebateView = page;
  return true;
}

void QXGuideView_OldInvited::Awake() {
  guideHand = core::TemplateObject(*this, "guideHand");
  guideTextBg = core::TemplateObject(*this, "guideTextBg");
  guideText = core::TemplateRef<engine::Text>(*this, "guideText");
  if (engine::GameObject* area = core::TemplateObject(*this, "tapArea")) {
    engine::Ref<QXGuideView_OldInvited> self(this);
    area->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
      if (QXGuideView_OldInvited* guide = self.get()) guide->OnNextGuideClick();
    });
  }
}

void QXGuideView_OldInvited::Start() {
  if (engine::Text* t = guideText.get()) t->SetText(LanguagesTool::Ins().GetTextByKey("OldInvited_tips1"));
  if (engine::GameObject* hand = guideHand.get()) hand->SetActive(false);
  StartRoutine(FirstStep());
}

engine::Routine QXGuideView_OldInvited::FirstStep() {
  co_await engine::WaitSeconds(0.1);
  OnNextGuideClick();
}

void QXGuideView_OldInvited::PointAt(engine::GameObject* target, int addLayer) {
  engine::GameObject* hand = guideHand.get();
  if (!hand || !target) return;
  ShowObject(hand, addLayer);
  hand->transform().SetPosition(target->transform().position());
  tw::DOKill(hand->transform());
  hand->transform().SetLocalScale({1, 1, 1});
  tw::DOScale(hand->transform(), 0.75f, 0.8f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::Linear);
}

void QXGuideView_OldInvited::OnNextGuideClick() {
  if (isBreakClick) return;
  if (engine::GameObject* item = showItem.get()) RemoveCanvasComponent(item);
  showItem = nullptr;
  QXOldInvitedView* page = rebateView.get();
  const OldInvitedConfig config = page ? page->InvitedRebate : OldInvitedConfig{};
  const auto text = [this](const char* key, const std::string& value) {
    if (engine::Text* t = guideText.get())
      t->SetText(StringUtils::Format(LanguagesTool::Ins().GetTextByKey(key), {"<color=#961010>" + value + "</color>"}));
  };
  engine::GameObject* bg = guideTextBg.get();
  switch (guideIndex) {
    case 0: {
      isBreakClick = true;
      text("OldInvited_guide1", QXOldInvitedView::CashText(config.singleInviteAmount));
      if (bg) bg->transform().SetAnchoredPosition({0, 230});
      engine::Button* invite = page ? page->InvitedBtn.get() : nullptr;
      PointAt(invite ? invite->gameObject() : nullptr, 1);
      engine::Ref<QXGuideView_OldInvited> self(this);
      if (invite)
        ShowButton(invite, [self] {
          QXGuideView_OldInvited* guide = self.get();
          if (!guide) return;
          if (engine::GameObject* hand = guide->guideHand.get()) hand->SetActive(false);
          guide->isBreakClick = false;
          ++guide->guideIndex;
          guide->OnNextGuideClick();
        });
      return;  // the step stays 0 until the invite tap
    }
    case 1: {
      text("OldInvited_guide2", std::to_string(config.needAdNum));
      engine::Button* claim = page ? page->FriendBtn.get() : nullptr;
      PointAt(claim ? claim->gameObject() : nullptr, 2);
      if (bg) bg->transform().SetAnchoredPosition({0, -230});
      if (claim) {
        ShowObject(claim->gameObject(), 1);
        showItem = claim->gameObject();
      }
      break;
    }
    default:
      engine::KeyValueStore::SetInt(kShownKey, 1);
      CloseView();
      return;
  }
  if (bg) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*bg);
  ++guideIndex;
}

void QXGuideView_OldInvited::CloseView() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
