/*
 * Builds the withdraw request for the new-user envelope, settles the bookkeeping once it is paid,
 * and plays the video that may come after. The three steps share no state here; the caller decides
 * their order and whether the video plays.
 */
#include "reward_sdk/scenes/QXNewUserEnvelopeCashOut.h"

#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/extensions/framework/SDKExtendsAFReport.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"

namespace Drelmo::Sorvik::QXSDK {

// Makes a new record on each call, so a caller can keep it to ask later about this one cash-out.
std::shared_ptr<QXWithdrawInfo> QXNewUserEnvelopeCashOut::Request(double amount) {
  auto info = std::make_shared<QXWithdrawInfo>();
  info->amount = amount;
  info->type = QXWithdrawType::new_user_envelope;
  info->id = 1;
  info->withdrawType = "";
  info->payIcon = "";
  return info;
}

void QXNewUserEnvelopeCashOut::Paid(const char* event) {
  QXSDKExtends::SDKExtendsReport::Report(event);
  QXSDKExtends::SDKExtendsAFReport::Report("novice_task_withdraw_success");
  QXSDKExtends::QXPointsMallModel::Instance().newUserAmount.reset();
}

void QXNewUserEnvelopeCashOut::PlayVideo() {
  AdModel::Play("NoviceTask", AdType::reward, BannerType::size_smart,
                {{adCallbackType::loadShow, [] {}}, {adCallbackType::loadFail, [] {}},
                 {adCallbackType::willShowFail, [] {}}, {adCallbackType::playFinish, [] {}},
                 {adCallbackType::rewardFinish, [] {}}, {adCallbackType::close, [] {}}});
}

}  // namespace Drelmo::Sorvik::QXSDK
