/*
 * Fills the bonus pool's rule text with the player's currency symbol and the minimum amount kept
 * in the rule model, and closes on request.
 */
#include "reward_sdk/extensions/malls/QXBonusPoolRuleView.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRuleModel.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXBonusPoolRuleView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXBonusPoolRuleView>("QXBonusPoolRuleView");
}

void QXBonusPoolRuleView::Awake() {
  QXExtendsView::Awake();
  close = core::TemplateRef<engine::Button>(*this, "close");
  bonusPoolRule2 = core::TemplateRef<engine::Text>(*this, "bonusPoolRule2");
  if (auto* b = close.get()) {
    // The listener holds a Ref and checks it on each click, so a click after the view is gone does
    // nothing; a locked view ignores it too.
    engine::Ref<QXBonusPoolRuleView> self(this);
    b->onClick.AddListener([self] {
      if (auto* v = self.get(); v && !v->isLockView) v->Destroy();
    });
  }
  // Without login info the symbol is empty and the amount is formatted without one.
  std::string symbol = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.symbol : "";
  if (auto* t = bonusPoolRule2.get())
    t->SetText(StringUtils::Format(LanguagesTool::Ins().GetTextByKey("BonusPoolRule2"),
                                   {symbol, QXBonusPoolRuleModel::Instance().minAmount}));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
