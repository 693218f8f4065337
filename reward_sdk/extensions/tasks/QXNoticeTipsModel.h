#pragma once
#include <cstdint>
#include <string>

#include "reward_sdk/core/login/SDKServices.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The home-screen marquee's model.
class QXNoticeTipsModel {
 public:
  static QXNoticeTipsModel& Instance();

  // Keeps the marquee's content and interval while the announce switch is on.
  void ReqCallBack(const QXSDK::QXAnnounceMarqueeConfig& marquee);
  // Makes the login hand its marquee to this model.
  static void Install();

  std::string content;
  std::int64_t interval = 0;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
