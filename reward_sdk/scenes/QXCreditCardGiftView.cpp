/*
 * Leads the player from a gift offer to an e-mail form and binds the address entered there.
 * OnClaimClick swaps the two panels, and OnBindClick checks the address before it hands it to
 * QXWithdrawView. The bind may outlast the page, so its callbacks reach the page only through a
 * Ref.
 */
#include "reward_sdk/scenes/QXCreditCardGiftView.h"

#include "platform/ui/Controls.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/cashout/QXWithdrawPanelView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"
#include "reward_sdk/scenes/cashout/WithdrawMembers.h"

namespace Drelmo::Sorvik::QXSDK {

void QXCreditCardGiftView::Start() {
  GiftView = TemplateObject(*this, "GiftView");
  EmailInputView = TemplateObject(*this, "EmailInputView");
  emailInput = TemplateRef<engine::InputField>(*this, "emailInput");
  if (auto* input = emailInput.get()) input->characterLimit = WithdrawPatterns::Email().InputLimit();
  if (auto* g = GiftView.get()) g->SetActive(true);
  if (auto* e = EmailInputView.get()) e->SetActive(false);
  BindTemplateButton(*this, "btnClaim", &QXCreditCardGiftView::OnClaimClick);
  BindTemplateButton(*this, "btnBind", &QXCreditCardGiftView::OnBindClick);
  BindTemplateButton(*this, "btnClose", &QXCreditCardGiftView::CloseView);
}

void QXCreditCardGiftView::OnClaimClick() {
  if (auto* g = GiftView.get()) g->SetActive(false);
  if (auto* e = EmailInputView.get()) e->SetActive(true);
}

void QXCreditCardGiftView::OnBindClick() {
  if (binding_) return;
  // A missing input field reads as empty text and is then checked like any other entry.
  const std::string email = TrimText(emailInput ? emailInput->text() : "");
  if (!WithdrawPatterns::Email().Matches(email)) {
    QXToastView::ShowEmailFail();
    return;
  }
  // Set before the call and cleared by both callbacks, so a refused bind can be tried again.
  binding_ = true;
  engine::Ref<QXCreditCardGiftView> self(this);
  QXWithdrawView::BindEmail(
      email, "CreditCardGift",
      [self] {
        if (auto* v = self.get()) {
          v->binding_ = false;
          v->CloseView();
        }
        // Outside the page check on purpose of order: the player gets the toast even when the page
        // was closed during the bind.
        QXToastView::Show(kBoundToast, false, 2);
      },
      [self] {
        if (auto* v = self.get()) v->binding_ = false;
      });
}

void QXCreditCardGiftView::CloseView() {
  if (isLockView) return;
  Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDK
