/*
 * Shows the new-user envelope and carries out its claim. Show stores the envelope in the static
 * withdrawAmount before it opens the page, because Awake reads it there to fill in the text and
 * set up the buttons. Withdraw then splits by rewardType: type 1 goes to the withdraw view and
 * finishes in its callback, other types open the points mall and close the page. cashOut_ holds
 * the pending request, so that a repeated tap can be turned away.
 */
#include "reward_sdk/scenes/QXNoviceTaskRewardView.h"

#include "platform/log/Log.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"
#include "reward_sdk/scenes/QXNewUserEnvelopeCashOut.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDK {

namespace ext = Drelmo::Sorvik::QXSDKExtends;
namespace tw = engine::tween;
using ext::ExtendsSceneType;
using ext::SDKExtendsReport;

std::optional<ext::QXNewUserAmount> QXNoviceTaskRewardView::withdrawAmount;

void QXNoviceTaskRewardView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  ext::RegisterViewComponent<QXNoviceTaskRewardView>("QXNoviceTaskRewardView");
}

void QXNoviceTaskRewardView::Show(const ext::QXNewUserAmount& amount) {
  Install();
  withdrawAmount = amount;
  SDKUIManager::Instance().ShowView(ext::ViewKey(ExtendsSceneType::NoviceTaskReward), nullptr);
}

std::string QXNoviceTaskRewardView::AmountText(const ext::QXNewUserAmount& amount) {
  // For rewardType 1, cash 500 at a rate of 100 is formatted as 5 behind the symbol; without a
  // loaded rate it stays 500. Other types show cash as it is.
  if (amount.rewardType != 1) return DoubleExtensions::ToCurrencyString(amount.cash, true);
  double value = amount.cash;
  // Divided by the coin rate only when one above 0 is loaded (a rate of 0 would divide by zero).
  if (const auto& info = PlayerInfo::PlayerWithdrawInfo; info && info->rate > 0) value /= info->rate;
  const std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : "";
  return symbol + DoubleExtensions::ToCurrencyString(value, true);
}

void QXNoviceTaskRewardView::Awake() {
  QXExtendsView::Awake();
  amountText = TemplateRef<engine::Text>(*this, "amountText");
  light = TemplateObject(*this, "light");
  noThanksBtn = TemplateRef<engine::Button>(*this, "noThanksBtn");
  // An envelope held by NoviceTaskModel replaces the one Show stored; without one the stored value
  // stays.
  if (const auto* model = ext::NoviceTaskModel::Instance().CommonData<ext::QXNewUserAmount>()) withdrawAmount = *model;
  engine::Ref<QXNoviceTaskRewardView> self(this);
  if (auto* claim = TemplateRef<engine::Button>(*this, "withdrawBtn"))
    claim->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OnWithdrawClick();
    });
  if (auto* b = noThanksBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OnNoThanksBtnClick();
    });
  if (!withdrawAmount) {
    engine::log::Error("novice task reward opened without an envelope");
  } else {
    if (auto* t = amountText.get()) t->SetText(AmountText(*withdrawAmount));
    // Type 1 shows the button; for other types a scale of 0 makes it vanish while the object stays
    // active.
    if (auto* b = noThanksBtn.get()) b->transform().SetLocalScale(withdrawAmount->rewardType == 1 ? engine::Vec3{1, 1, 1} : engine::Vec3{0, 0, 0});
  }
  // Turns the light by half a circle every 2 seconds, each loop adding to the last, until
  // OnDestroy kills the tween.
  if (auto* l = light.get())
    tw::DOLocalRotate(l->transform(), {0, 0, -180}, 2, tw::RotateMode::LocalAxisAdd)
        .SetEase(tw::Ease::Linear)
        .SetLoops(-1, tw::LoopType::Incremental);
  SDKExtendsReport::Report("novice_task_page_show");
  AdModel::ShowNative(gameObject()->name(), GetComponent<engine::GraphicRaycaster>(), [self](bool shown) {
    QXNoviceTaskRewardView* v = self.get();
    // The answer can come after the page is gone; the content makes room at its lower edge only
    // when an ad is reported as shown.
    if (!v || !shown) return;
    if (engine::GameObject* root = v->gameObject()->FindChild("Root")) root->transform().SetOffsetMin({0, 350});
  });
}

void QXNoviceTaskRewardView::OnDestroy() {
  if (auto* l = light.get()) tw::DOKill(l->transform());
  QXExtendsView::OnDestroy();
}

void QXNoviceTaskRewardView::OnWithdrawClick() { Withdraw(); }

void QXNoviceTaskRewardView::OnNoThanksBtnClick() {
  SDKExtendsReport::Report("novice_task_withdraw_close");
  CloseView();
}

void QXNoviceTaskRewardView::CloseView() {
  if (isLockView) return;
  // Read before Destroy, because HideNative needs the name ShowNative was given.
  const std::string name = gameObject()->name();
  Destroy();
  AdModel::HideNative(name);
}

bool QXNoviceTaskRewardView::CashOutUnderWay() const { return QXWithdrawUtils::CashOutUnderWay(cashOut_.get()); }

void QXNoviceTaskRewardView::Withdraw() {
  SDKExtendsReport::Report("novice_task_withdraw_click");
  if (!withdrawAmount) return;
  if (withdrawAmount->rewardType != 1) {
    ext::QXPointsMallModel::Instance().Show(nullptr);
    CloseView();
    if (withdrawAmount && withdrawAmount->video == 1) {
      // Cleared before playing, so a further claim on this stored envelope does not start the
      // video again.
      withdrawAmount->video = 0;
      QXNewUserEnvelopeCashOut::PlayVideo();
    }
    return;
  }
  // A second tap while the first cash-out is under way sends nothing; an abandoned one frees the button.
  if (CashOutUnderWay()) return;
  auto info = QXNewUserEnvelopeCashOut::Request(withdrawAmount->cash);  // the envelope as granted, not divided
  cashOut_ = info;
  engine::Ref<QXNoviceTaskRewardView> self(this);
  // Read now because withdrawAmount is static and may hold another envelope by the time the
  // callback runs.
  const bool video = withdrawAmount->video == 1;
  QXWithdrawView::ShowView(info, [self, video] {
    // The payment is recorded and the video played even if the page has gone; only the reset and
    // the closing need it.
    QXNewUserEnvelopeCashOut::Paid("novice_task_withdraw_success");
    if (QXNoviceTaskRewardView* v = self.get()) {
      v->cashOut_.reset();
      v->CloseView();
    }
    if (video) QXNewUserEnvelopeCashOut::PlayVideo();
  });
}

}  // namespace Drelmo::Sorvik::QXSDK
