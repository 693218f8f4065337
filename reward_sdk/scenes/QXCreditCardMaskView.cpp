/*
 * Runs the card's mask page in one of two modes, chosen by Init before the page is created, since
 * Awake reads the static mode to decide which buttons show. In guide mode the page waits for a tap
 * that starts the envelope's cash-out. In the other mode Update reveals the lines by time and then
 * the close button.
 */
#include "reward_sdk/scenes/QXCreditCardMaskView.h"

#include "platform/scene/Clock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/QXNewUserEnvelopeCashOut.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDK {

namespace ext = Drelmo::Sorvik::QXSDKExtends;

bool QXCreditCardMaskView::_isGuide = false;
// Static, so the cash-out callback in Claim can still read it after the page is destroyed.
std::optional<ext::QXNewUserAmount> QXCreditCardMaskView::_amount;

void QXCreditCardMaskView::Init(bool isGuide, const std::optional<ext::QXNewUserAmount>& envelope) {
  if (isGuide) ext::SDKExtendsReport::Report("credit_card_novice_show");
  _isGuide = isGuide;
  _amount = envelope;
}

void QXCreditCardMaskView::Awake() {
  btn_close = TemplateRef<engine::Button>(*this, "btn_close");
  btn_claim = TemplateRef<engine::Button>(*this, "btn_claim");
  btn_close_mask = TemplateRef<engine::Button>(*this, "btn_close_mask");
  if (engine::GameObject* lines = TemplateObject(*this, "txts"))
    for (size_t i = 0; i < lines->childCount(); ++i) txts.emplace_back(lines->child(i));
  BindTemplateButton(*this, "btn_close", &QXCreditCardMaskView::CloseView);
  BindTemplateButton(*this, "btn_close_mask", &QXCreditCardMaskView::Claim);
  for (engine::Button* b : {btn_close_mask.get(), btn_claim.get()})
    if (b) b->gameObject()->SetActive(_isGuide);
  if (auto* b = btn_close.get()) b->gameObject()->SetActive(false);
  if (!_isGuide) ShowLine(0);
}

void QXCreditCardMaskView::ShowLine(int index) {
  // Shows every line up to index, so earlier lines stay visible.
  for (size_t i = 0; i < txts.size(); ++i)
    if (engine::GameObject* line = txts[i].get()) line->SetActive(static_cast<int>(i) <= index);
}

void QXCreditCardMaskView::Update() {
  const int lines = static_cast<int>(txts.size());
  if (_isGuide || timeIndex >= lines) return;
  _time += engine::Time::deltaTime();
  if (_time < 1) return;
  _time -= 1;  // the overshoot counts towards the next line
  ++timeIndex;
  if (timeIndex < lines) ShowLine(timeIndex);
  if (timeIndex == lines)
    if (auto* b = btn_close.get()) b->gameObject()->SetActive(true);
}

void QXCreditCardMaskView::Claim() {
  ext::SDKExtendsReport::Report("credit_card_novice_withdraw_click");
  // Amount 0: the pay service settles the whole envelope.
  QXWithdrawView::ShowView(QXNewUserEnvelopeCashOut::Request(0), [] {
    QXNewUserEnvelopeCashOut::Paid("credit_card_novice_withdraw_success");
    if (_amount && _amount->video == 1) QXNewUserEnvelopeCashOut::PlayVideo();
  });
  CloseView();
}

void QXCreditCardMaskView::CloseView() {
  if (isLockView) return;
  Destroy();
  // Saved in both modes. QXCreditCardView::ShowView passes isGuide as true only while this key is
  // 0, so the guide is not offered again.
  engine::KeyValueStore::SetInt(QXCreditCardView::kGuideKey, 1);
}

}  // namespace Drelmo::Sorvik::QXSDK
