/*
 * Passes the extension layer's attribution events straight to the core SDK reporter and keeps no
 * state of its own.
 */
#include "reward_sdk/extensions/framework/SDKExtendsAFReport.h"

#include "reward_sdk/core/report/SDKReport.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void SDKExtendsAFReport::Report(const std::string& eventName, const std::optional<Values>& values) {
  QXSDK::SDKReport::ReportAF(eventName, values.value_or(Values{}));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
