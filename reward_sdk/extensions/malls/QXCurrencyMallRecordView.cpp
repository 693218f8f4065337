/*
 * Registers the currency mall's record page once per run and points its base page at the list held
 * by the record model, which is looked up again on each Source call.
 */
#include "reward_sdk/extensions/malls/QXCurrencyMallRecordView.h"

#include "reward_sdk/extensions/malls/QXCurrencyMallRecordModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXCurrencyMallRecordView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXCurrencyMallRecordView>("QXCurrencyMallRecordView");
}

const QXSDK::QXInvitationAdWithdrawRecord* QXCurrencyMallRecordView::Source() const {
  return QXCurrencyMallRecordModel::Instance().CommonData<QXSDK::QXInvitationAdWithdrawRecord>();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
