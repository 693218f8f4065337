#pragma once
#include <functional>
#include <memory>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/malls/QXWithdrawPage.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The pending gift-card or goods claim of a mall and its contact form (opened at once).
class QXConfirmInformationModel : public ViewModel<QXConfirmInformationModel> {
 public:
  static constexpr const char* kEmailKey = "qx_user_email";

  QXConfirmInformationModel();

  PointsMallEnum pointsMallEnum = PointsMallEnum::None;
  std::shared_ptr<QXSDK::QXWithdrawInfo> withdrawInfo;
  // The mall's claim bookkeeping, run once the withdraw request succeeded.
  Action withdrawSuccess;

  void SetShowType(PointsMallEnum tab, std::shared_ptr<QXSDK::QXWithdrawInfo> info, Action success);
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
