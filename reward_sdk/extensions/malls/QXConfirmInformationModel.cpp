/*
 * Holds a pending mall claim for the contact form. SetShowType must run before Show, since the
 * form copies the claim from this model when it initialises.
 */
#include "reward_sdk/extensions/malls/QXConfirmInformationModel.h"

#include "reward_sdk/extensions/malls/QXConfirmInformationView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// Registering the view here means it is known before Show can run on the instance.
QXConfirmInformationModel::QXConfirmInformationModel() { QXConfirmInformationView::Install(); }

void QXConfirmInformationModel::SetShowType(PointsMallEnum tab, std::shared_ptr<QXSDK::QXWithdrawInfo> info,
                                            Action success) {
  pointsMallEnum = tab;
  withdrawInfo = std::move(info);
  withdrawSuccess = std::move(success);
}

void QXConfirmInformationModel::Show(ViewListener l) {
  ShowAtOnce(ExtendsSceneType::ConfirmInformation, ExtendsSceneType::ConfirmInformation, std::move(l));
}

void QXConfirmInformationModel::ReqStar(Action, Action) { ShowView(); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
