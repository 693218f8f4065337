/*
 * Turns a pending mall claim into a withdraw request by way of an e-mail form. Awake wires the
 * controls and Init copies the claim from the model; OKClick then checks the address, binds it as
 * the payout account and, only once bound, sends the withdrawal. The lock flag spans both steps,
 * blocking a second submit and closing until a callback clears it.
 */
#include "reward_sdk/extensions/malls/QXConfirmInformationView.h"

#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXConfirmInformationModel.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/scenes/cashout/WithdrawMembers.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXConfirmInformationView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXConfirmInformationView>("QXConfirmInformationView");
}

std::string QXConfirmInformationView::AccountKind(PointsMallEnum tab) {
  return tab == PointsMallEnum::Goods ? "goods" : "giftcard";
}

void QXConfirmInformationView::Awake() {
  QXExtendsView::Awake();
  SDKExtendsReport::Report("Points_Mall_information_page_show");
  auto* refs = GetComponent<engine::ReferenceCollector>();
  engine::Ref<QXConfirmInformationView> self(this);
  if (refs) {
    mail = refs->Get<engine::InputField>("mail");
    if (auto* ok = refs->Get<engine::Button>("ok"))
      ok->onClick.AddListener([self] {
        if (QXConfirmInformationView* v = self.get()) v->OKClick();
      });
    if (auto* close = refs->Get<engine::Button>("close"))
      close->onClick.AddListener([self] {
        if (QXConfirmInformationView* v = self.get()) v->CloseView();
      });
  }
  Init();
  core::AdModel::ShowNative(gameObject()->name(), GetComponent<engine::GraphicRaycaster>());
}

void QXConfirmInformationView::Init() {
  QXConfirmInformationModel& model = QXConfirmInformationModel::Instance();
  // The form keeps its own references to the claim, so a later SetShowType on the shared model
  // doesn't change what this open form sends.
  pointsMallEnum = model.pointsMallEnum;
  _withdrawInfo = model.withdrawInfo;
  _withdrawSuccess = model.withdrawSuccess;
  const std::string stored = engine::KeyValueStore::GetString(QXConfirmInformationModel::kEmailKey, "");
  if (engine::InputField* input = mail.get(); input && !stored.empty()) input->SetText(stored);
}

void QXConfirmInformationView::Unlock() { isLockView = false; }

void QXConfirmInformationView::OKClick() {
  if (isLockView) return;
  const std::string address = mail ? mail->text() : "";
  if (!core::WithdrawPatterns::Email().Matches(address)) {
    core::QXToastView::ShowEmailFail();
    return;
  }
  if (!_withdrawInfo) {
    engine::log::Warning("QXConfirmInformationView: no claim to send");
    return;
  }
  // The lock is set only after the checks above, so a bad address or absent claim leaves the form
  // usable.
  isLockView = true;
  core::QXAccountInfo account{AccountKind(pointsMallEnum), core::QXWithdrawUserInfo{"", address}};
  core::QXSDKCommon::ShowLoading();
  engine::Ref<QXConfirmInformationView> self(this);
  auto unlock = [self] {
    if (QXConfirmInformationView* v = self.get()) v->Unlock();
  };
  // Claim, address and success callback are captured by value, so the withdrawal goes on and the
  // mall's bookkeeping runs even if the view is gone. The two trailing callbacks only unlock the
  // form for another try.
  core::QXWithdrawUtils::BindAccount(
      account,
      [self, address, unlock, info = _withdrawInfo, success = _withdrawSuccess](const std::string& kind) {
        engine::KeyValueStore::SetString(QXConfirmInformationModel::kEmailKey, address);
        // The kind handed back by the bind must be in the request before Withdraw gets it.
        info->withdrawType = kind;
        core::QXWithdrawUtils::Withdraw(info, [self, unlock, success](bool ok) {
          // Unlocking must come first: CloseView returns early while the lock is set, so the form
          // would stay open after a success.
          unlock();
          if (!ok) return;
          if (success) success();
          if (QXConfirmInformationView* v = self.get()) v->CloseView();
        });
      },
      unlock, unlock);
}

void QXConfirmInformationView::CloseView() {
  if (isLockView) return;
  // The name is read before Destroy because HideNative needs it afterwards.
  const std::string name = gameObject()->name();
  Destroy();
  ReportEvent_pageQuitClick();
  core::AdModel::HideNative(name);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
