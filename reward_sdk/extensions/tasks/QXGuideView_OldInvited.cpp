/*
 * Leads through the old-user invitation page in two steps, the first started by a routine and not
 * by a tap. OnNextGuideClick runs the step in guideIndex: 0 points at the invite button and blocks
 * further taps on the guide, 1 points at the claim button, and a later one finishes. The values in
 * the texts come from the page's InvitedRebate, or from a default record when the page is gone.
 */
#include "reward_sdk/extensions/tasks/QXGuideView_OldInvited.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

bool QXGuideView_OldInvited::ShowView(QXOldInvitedView* page) {
  auto* guide = Open<QXGuideView_OldInvited>(page, kShownKey, core::SceneCommonType::QXGuideView_OldInvited);
  if (guide) guide->rebateView = page;
  return guide != nullptr;
}

void QXGuideView_OldInvited::Start() {
  if (engine::Text* t = guideText.get()) t->SetText(LanguagesTool::Ins().GetTextByKey("OldInvited_tips1"));
  if (engine::GameObject* hand = guideHand.get()) hand->SetActive(false);
  StartRoutine(FirstStep());
}

engine::Routine QXGuideView_OldInvited::FirstStep() {
  // The opening text from Start stays for 0.1 s, then step 0 runs without a tap.
  co_await engine::WaitSeconds(0.1);
  OnNextGuideClick();
}

void QXGuideView_OldInvited::OnNextGuideClick() {
  if (isBreakClick) return;
  LowerShown();
  QXOldInvitedView* page = rebateView.get();
  const OldInvitedConfig config = page ? page->InvitedRebate : OldInvitedConfig{};
  // Puts the value, coloured by a rich-text tag, into the translated text.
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
      // Step 0 does not raise guideIndex itself; the 1 given to AfterButton is the step that
      // follows the invite tap.
      if (invite) ShowButton(invite, AfterButton(1));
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
      Finish(kShownKey);
      return;
  }
  LayoutText();
  // Goes from 1 to 2, which has no case, so the next tap finishes the guide.
  ++guideIndex;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
