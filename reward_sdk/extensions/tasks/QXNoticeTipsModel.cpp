#include "reward_sdk/extensions/tasks/QXNoticeTipsModel.h"

#include "reward_sdk/core/net/FrameConst.h"

namespace Drelmo::Sorvik::QXSDKExtends {

QXNoticeTipsModel& QXNoticeTipsModel::Instance() {
  static QXNoticeTipsModel model;
  return model;
}

void QXNoticeTipsModel::ReqCallBack(const QXSDK::QXAnnounceMarqueeConfig& marquee) {
  const auto& login = QXSDK::FrameConst::loginInfo;
  if (!login || login->configDto.gameScenesMap.announce != 1) return;
  content = marquee.content;
  interval = marquee.interval;
}

void QXNoticeTipsModel::Install() {
  QXSDK::SDKServices::marquee = [](const QXSDK::QXAnnounceMarqueeConfig& m) { Instance().ReqCallBack(m); };
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
