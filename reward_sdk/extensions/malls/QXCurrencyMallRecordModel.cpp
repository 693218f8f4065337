/*
 * Requests the withdrawal records of one type and opens the record page once they arrive. Both
 * Show overloads end in Fetch, which posts the type as a one-element list; success leads to
 * ShowView and failure to the stored listener. A page already on screen ends either call before a
 * request is sent.
 */
#include "reward_sdk/extensions/malls/QXCurrencyMallRecordModel.h"

#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallRecordView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using T = ExtendsSceneType;

QXCurrencyMallRecordModel::QXCurrencyMallRecordModel() {
  sceneType = T::CurrencyMallRecord;
  QXCurrencyMallRecordView::Install();
}

void QXCurrencyMallRecordModel::Show(ViewListener newListener) {
  if (ViewIsShow(T::CurrencyMallRecord)) {
    // The refused caller hears through its own listener, and the stored one is left as it was.
    if (newListener) newListener->OnFail("");
    return;
  }
  listener = std::move(newListener);
  sceneType = T::CurrencyMallRecord;
  ReqStar([this] { ShowView(); }, [this] { FailStored(); });
}

void QXCurrencyMallRecordModel::ReqStar(Action success, Action fail) {
  Fetch(core::QXWithdrawType::custom_withdraw, std::move(success), std::move(fail));
}

void QXCurrencyMallRecordModel::Show(core::QXWithdrawType sysCodes) {
  // No listener is passed here, so the refusal goes to the one an earlier Show stored.
  if (ViewIsShow(T::CurrencyMallRecord)) return FailStored();
  sceneType = T::CurrencyMallRecord;
  Fetch(sysCodes, [this] { ShowView(); }, [this] { FailStored(); });
}

void QXCurrencyMallRecordModel::Fetch(core::QXWithdrawType code, Action success, Action fail) {
  FetchPost<core::QXInvitationAdWithdrawRecord>(core::FrameConst::PayServerHost() + "/api/pointsWithdraw/withdrawRecord",
                                                core::QXWithdrawUtils::RecordsBody({code}), std::move(success),
                                                std::move(fail));
}

void QXCurrencyMallRecordModel::FailStored() {
  if (listener) listener->OnFail("");
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
