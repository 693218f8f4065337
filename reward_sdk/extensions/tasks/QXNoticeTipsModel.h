#pragma once
#include <cstdint>
#include <string>

#include "reward_sdk/core/login/SDKServices.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The home-screen marquee's model.
class QXNoticeTipsModel {
 public:
  static QXNoticeTipsModel& Instance();

  // While the announce switch is on: keeps the marquee's content and interval and starts the live marquee.
  void ReqCallBack(const QXSDK::QXAnnounceMarqueeConfig& marquee);
  // The interval as the marquee takes it, clamped to the 32-bit range.
  int PassedInterval() const;
  // Makes the login hand its marquee to this model.
  static void Install();

  std::string content;
  std::int64_t interval = 0;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
