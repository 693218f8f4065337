/*
 * Fills a rules page when its object wakes. Awake asks the concrete page for its list through the
 * virtual Texts, puts entry i into the reference "des" + i and wires the close button. The two
 * page classes differ only in the list they return, and Install registers both under the names
 * templates use.
 */
#include "reward_sdk/extensions/tasks/QXRuleTextView.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXRuleTextView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXFriendRebateRuleView>("QXFriendRebateRuleView");
  RegisterViewComponent<QXOldInvitedRuleView>("QXOldInvitedRuleView");
}

void QXRuleTextView::Awake() {
  QXExtendsView::Awake();
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  const std::vector<std::string> texts = Texts();
  // A text without a matching reference is skipped: with six entries and a template that has des0
  // to des3, the last two are not shown and nothing fails.
  for (size_t i = 0; i < texts.size(); ++i)
    if (auto* t = refs->Get<engine::Text>("des" + std::to_string(i))) t->SetText(texts[i]);
  if (auto* close = refs->Get<engine::Button>("close")) {
    engine::Ref<QXRuleTextView> self(this);
    close->onClick.AddListener([self] {
      // The lock is read at the click, not when the listener is added, so a page locked later also
      // ignores the button.
      if (QXRuleTextView* v = self.get(); v && !v->isLockView) v->Destroy();
    });
  }
}

std::vector<std::string> QXFriendRebateRuleView::Texts() const {
  const auto text = [](const char* key) { return LanguagesTool::Ins().GetTextByKey(key); };
  const FriendRebate* main = QXFriendRebateModel::Instance().CommonData<FriendRebate>();
  // Without a rebate record the third rule is still built, with 0 in its placeholder.
  return {text("ActivityRule1"), text("ActivityRule2"),
          StringUtils::Format(text("ActivityRule3"), {std::to_string(main ? main->needAdNum : 0)}),
          text("ActivityRule4"), text("ActivityRule5"), text("ActivityRule6")};
}

std::vector<std::string> QXOldInvitedRuleView::Texts() const {
  return {LanguagesTool::Ins().GetTextByKey("OldInvited_rule1"), LanguagesTool::Ins().GetTextByKey("OldInvited_rule2")};
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
