/*
 * Forwards events and user properties to the platform layer and turns its text replies into
 * callbacks. ReportEvent and ReportUserProfile share one reply handler, while attribution events
 * go out without one.
 */
#include "reward_sdk/core/report/TrackModel.h"

#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/platform/PlatformUtil.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

PlatformUtil::Callback ReplyHandler(TrackModel::Action success, TrackModel::Action fail) {
  // The actions are moved into the returned handler, which owns them until the reply comes. Either
  // may be empty, so each is tested before the call.
  return [success = std::move(success), fail = std::move(fail)](const std::string& reply) {
    std::string status = SDKGaming::SplitParts(reply)[0];
    if (status == "0" && fail) fail();
    if (status == "1" && success) success();
  };
}

}  // namespace

void TrackModel::ReportEvent(const std::string& eventName, const Values& values, Action success, Action fail) {
  PlatformUtil::GetInstance().ReportEvent(eventName, values, ReplyHandler(std::move(success), std::move(fail)));
}

void TrackModel::ReportAFEvent(const std::string& eventName, const Values& values, Action, Action) {
  PlatformUtil::GetInstance().ReportAFEvent(eventName, values);
}

void TrackModel::ReportUserProfile(const Values& userData, Action success, Action fail) {
  PlatformUtil::GetInstance().ReportUserProfile(userData, ReplyHandler(std::move(success), std::move(fail)));
}

}  // namespace Drelmo::Sorvik::QXSDK
