/*
 * Sends the extension layer's events through the core SDK reporter; the Track methods only fix the
 * event name and send no values.
 */
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"

#include "reward_sdk/core/report/SDKReport.h"
#include "reward_sdk/extensions/framework/SDKExtendsReportEvent.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using E = SDKExtendsReportEvent;

// The SDK's own reporter logs and sends exactly this way.
void SDKExtendsReport::Report(const std::string& eventName, const std::optional<Values>& values) {
  // The optional goes on as it is, so the core reporter handles a missing map.
  QXSDK::SDKReport::Report(eventName, values);
}

void SDKExtendsReport::TrackInviteEntranceClick() { Report(E::invite_entrance_click); }
void SDKExtendsReport::TrackInviteEntranceShow() { Report(E::invite_entrance_show); }
void SDKExtendsReport::TrackInvitePageShow() { Report(E::invite_page_show); }
void SDKExtendsReport::TrackInviteClick() { Report(E::invite_click); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
