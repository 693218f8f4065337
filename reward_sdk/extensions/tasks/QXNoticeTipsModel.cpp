/*
 * Keeps the announcement delivered at login and passes it to the marquee. Install sets the login
 * hook, which leads to ReqCallBack; a live marquee is started at once, and one enabled later reads
 * the stored values itself.
 */
#include "reward_sdk/extensions/tasks/QXNoticeTipsModel.h"

#include <algorithm>
#include <limits>

#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/tasks/QXNoticeTips.h"

namespace Drelmo::Sorvik::QXSDKExtends {

QXNoticeTipsModel& QXNoticeTipsModel::Instance() {
  static QXNoticeTipsModel model;
  return model;
}

void QXNoticeTipsModel::ReqCallBack(const QXSDK::QXAnnounceMarqueeConfig& marquee) {
  const auto& login = QXSDK::FrameConst::loginInfo;
  // Without login data, or with the switch at anything but 1, the announcement is dropped and the
  // earlier values stay.
  if (!login || login->configDto.gameScenesMap.announce != 1) return;
  content = marquee.content;
  interval = marquee.interval;
  if (QXNoticeTips* tips = QXNoticeTips::Instance.get()) tips->Init(content, PassedInterval());
}

int QXNoticeTipsModel::PassedInterval() const {
  // A plain narrowing could turn a large interval negative, which the marquee rejects; clamped,
  // 3000000000 becomes 2147483647.
  return static_cast<int>(std::clamp<std::int64_t>(interval, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

void QXNoticeTipsModel::Install() {
  QXSDK::SDKServices::marquee = [](const QXSDK::QXAnnounceMarqueeConfig& m) { Instance().ReqCallBack(m); };
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
