#pragma once
#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The currency mall's withdrawal records; commonData holds the list. The page has no switch of its own.
class QXCurrencyMallRecordModel : public ViewModel<QXCurrencyMallRecordModel> {
 public:
  QXCurrencyMallRecordModel();

  // Fetches the custom_withdraw records, then opens the page (as Show(custom_withdraw), keeping the listener).
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
  // Fetches the records of sysCodes with the loading overlay, then opens the page; nothing while it is shown
  // (the stored listener, if any, hears OnFail("")).
  void Show(QXSDK::QXWithdrawType sysCodes);

 private:
  void Fetch(QXSDK::QXWithdrawType code, Action success, Action fail);
  void FailStored();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
