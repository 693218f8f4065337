#pragma once
#include <map>
#include <optional>
#include <string>

namespace Drelmo::Sorvik::QXSDKExtends {

// The extension layer's attribution events: the grey log line
// "<color=#737373>上报AF事件：NAME, 属性：{json}</color>", then the attribution report.
class SDKExtendsAFReport {
 public:
  using Values = std::map<std::string, std::string>;

  // No map sends (and logs) an empty one.
  static void Report(const std::string& eventName, const std::optional<Values>& values = std::nullopt);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
