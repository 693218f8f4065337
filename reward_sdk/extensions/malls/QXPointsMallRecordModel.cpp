/*
 * Gives the record page its list in one of two ways: a request for ad_rebate and new_user_envelope
 * records, or a list the caller already holds. The constructor installs the view first, so its
 * component is registered before any Show can open it.
 */
#include "reward_sdk/extensions/malls/QXPointsMallRecordModel.h"

#include <memory>

#include "reward_sdk/extensions/malls/QXPointsMallRecordView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using T = ExtendsSceneType;

QXPointsMallRecordModel::QXPointsMallRecordModel() : alive_(std::make_shared<bool>(true)) {
  QXPointsMallRecordView::Install();
}

void QXPointsMallRecordModel::Show(ViewListener newListener) {
  ShowFetched(T::PointsMallRecord, T::PointsMallRecord, std::move(newListener));
}

void QXPointsMallRecordModel::ReqStar(Action success, Action fail) {
  std::weak_ptr<bool> alive = alive_;
  core::QXWithdrawUtils::GetWithdrawRecords(
      {core::QXWithdrawType::ad_rebate, core::QXWithdrawType::new_user_envelope},
      [this, alive, success](const core::QXInvitationAdWithdrawRecord& list) {
        // The weak pointer expires with the model, so this test has to come before commonData is
        // touched through this. The list is stored before success runs, because the page reads it
        // from there.
        if (alive.expired()) return;
        commonData = list;
        if (success) success();
      },
      [alive, fail] {
        if (!alive.expired() && fail) fail();
      },
      true);
}

void QXPointsMallRecordModel::Show(const core::QXInvitationAdWithdrawRecord& record, ViewListener newListener) {
  ShowWith(record, T::PointsMallRecord, T::PointsMallRecord, std::move(newListener));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
