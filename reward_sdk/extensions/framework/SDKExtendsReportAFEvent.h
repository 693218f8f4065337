#pragma once

namespace Drelmo::Sorvik::QXSDKExtends {

// Attribution event names of the extension layer.
struct SDKExtendsReportAFEvent {
  static constexpr const char* novice_task_withdraw_success = "novice_task_withdraw_success";
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
