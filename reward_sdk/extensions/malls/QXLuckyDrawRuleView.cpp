/*
 * Fills the phone draw's rule page once, when it awakes. The days come from LuckyDrawRules, and
 * the three rules are language texts into which the phone model's two titles are put. A control
 * that the template lookup doesn't give is skipped, so the rest of the page is still filled.
 */
#include "reward_sdk/extensions/malls/QXLuckyDrawRuleView.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/ui/Font.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXLuckyDrawRuleView::Install() {
  // Later calls return here, so the component is registered once.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXLuckyDrawRuleView>("QXLuckyDrawRuleView");
}

std::string QXLuckyDrawRuleView::DateRange(LuckyDate start, LuckyDate over) {
  auto text = [](LuckyDate d) {
    return std::to_string(d.year) + "." + std::to_string(d.month) + "." + std::to_string(d.day);
  };
  // The stored end is the first day after the activity: 2024-03-01 to 2024-04-01 gives
  // "2024.3.1-2024.3.31".
  return text(start) + "-" + text(over.AddDays(-1));
}

void QXLuckyDrawRuleView::Awake() {
  QXExtendsView::Awake();
  data = core::TemplateRef<engine::Text>(*this, "data");
  close = core::TemplateRef<engine::Button>(*this, "close");
  rule1 = core::TemplateRef<engine::Text>(*this, "rule1");
  rule2 = core::TemplateRef<engine::Text>(*this, "rule2");
  rule3 = core::TemplateRef<engine::Text>(*this, "rule3");
  if (auto* b = close.get()) {
    engine::Ref<QXLuckyDrawRuleView> self(this);
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OnClose();
    });
  }
  const auto& model = QXLuckyDrawPhoneModel::Instance();
  auto text = [](const char* key) { return LanguagesTool::Ins().GetTextByKey(key); };
  if (auto* t = data.get()) t->SetText(DateRange(LuckyDrawRules::ActivityStart(), LuckyDrawRules::ActivityOver()));
  // Escaping comes after the titles are put in, so it covers them as well as the template.
  if (auto* t = rule1.get()) t->SetText(engine::EscapeRichText(StringUtils::Format(text("PhoneRule2"), {model.title1})));
  if (auto* t = rule2.get()) t->SetText(engine::EscapeRichText(StringUtils::Format(text("PhoneRule3"), {model.title2})));
  if (auto* t = rule3.get()) t->SetText(engine::EscapeRichText(StringUtils::Format(text("PhoneRule4"), {model.title1, model.title2})));
}

void QXLuckyDrawRuleView::OnClose() {
  // A locked page ignores the tap and stays open.
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
