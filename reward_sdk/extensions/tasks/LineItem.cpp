/*
 * Shows one cash-out step with its amount and hands the step back to its owner when the button is
 * tapped. ShowContent binds the references if needed, stores the step and the action, and sets the
 * visible parts; OnBtnClick later uses that stored pair.
 */
#include "reward_sdk/extensions/tasks/LineItem.h"

#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void LineItem::Awake() { Bind(); }

// Markers made while their page is being built are filled before their own Awake runs.
void LineItem::Bind() {
  if (bound_) return;
  // Keeps a second call, from Awake or a refill, from adding another click listener, which would
  // run the action twice per tap.
  bound_ = true;
  line_ = core::TemplateObject(*this, "Line");
  btn_ = core::TemplateObject(*this, "btn");
  icon_ = core::TemplateObject(*this, "icon");
  moneyText_ = core::TemplateRef<engine::Text>(*this, "moneyText");
  engine::Ref<LineItem> self(this);
  if (engine::GameObject* b = btn_.get())
    if (auto* button = b->GetComponent<engine::Button>())
      button->onClick.AddListener([self] {
        if (LineItem* item = self.get()) item->OnBtnClick();
      });
}

void LineItem::ShowContent(const DailyWithdrawAmount& step, bool showLine, Action action) {
  Bind();
  _withdrawAmount = step;
  _action = std::move(action);
  // Button and icon exclude each other: status 1 shows the button, while 0 and 2 both show the
  // icon.
  if (engine::GameObject* b = btn_.get()) b->SetActive(step.status == 1);
  if (engine::GameObject* i = icon_.get()) i->SetActive(step.status != 1);
  if (engine::GameObject* l = line_.get()) l->SetActive(showLine);
  // Without login info the amount is shown with no currency symbol.
  const std::string symbol = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.symbol : "";
  if (engine::Text* t = moneyText_.get()) t->SetText(symbol + core::DoubleExtensions::ToCurrencyString(step.amount, true));
}

void LineItem::OnBtnClick() {
  if (_action) _action(_withdrawAmount);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
