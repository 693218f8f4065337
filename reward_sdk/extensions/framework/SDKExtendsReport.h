#pragma once
#include <map>
#include <optional>
#include <string>

namespace Drelmo::Sorvik::QXSDKExtends {

// The extension layer's event reports. Each writes the grey log line
// "<color=#737373>上报事件：NAME, 属性：{json}</color>" and hands the event on without awaiting a reply.
class SDKExtendsReport {
 public:
  using Values = std::map<std::string, std::string>;

  // No map sends (and logs) an empty one.
  static void Report(const std::string& eventName, const std::optional<Values>& values = std::nullopt);
  static void TrackInviteEntranceClick();
  static void TrackInviteEntranceShow();
  static void TrackInvitePageShow();
  static void TrackInviteClick();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
