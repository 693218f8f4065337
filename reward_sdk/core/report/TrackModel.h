#pragma once
#include <functional>
#include <map>
#include <string>

namespace Drelmo::Sorvik::QXSDK {

// Analytics events, attribution events and user-profile properties, through the Android layer.
class TrackModel {
 public:
  using Values = std::map<std::string, std::string>;
  using Action = std::function<void()>;

  // The reply's first "|" part: "1" runs success, "0" runs fail, anything else nothing.
  static void ReportEvent(const std::string& eventName, const Values& values, Action success = {}, Action fail = {});
  // No reply: success and fail are never called.
  static void ReportAFEvent(const std::string& eventName, const Values& values, Action success = {},
                            Action fail = {});
  static void ReportUserProfile(const Values& userData, Action success = {}, Action fail = {});
};

}  // namespace Drelmo::Sorvik::QXSDK
