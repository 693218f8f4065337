/*
 * Asks the server for the ad rebate and passes what it paid to the caller's callback. Both public
 * requests meet in SendRebate, which sends a GET, or a POST when a game code is given;
 * OnRebateReply then reads the reply. A failed request, an unreadable reply and a non-zero code
 * all end in a record of zeros.
 */
#include "reward_sdk/core/models/AdRebateModel.h"

#include <optional>

#include "platform/json/Json.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/HeaderUtils.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/report/SDKReport.h"
#include "reward_sdk/core/time/TimeMgr.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::json::Json;
using engine::json::ReadField;

// Reads a reply of the ad rebate and pays it.
void OnRebateReply(const std::string& body, double callTime, const AdRebateModel::Finish& finish) {
  double interval = TimeMgr::RealtimeSinceStartup() - callTime;
  AdRebateInfo info;
  auto envelope = SDKTool::ParseEnvelope(body);
  if (!envelope || envelope->code != 0) {
    SDKReport::TrackAdRebate(interval, false);
    if (finish) finish(AdRebateInfo{});
    return;
  }
  SDKReport::TrackAdRebate(interval, true);
  const Json& d = envelope->data;
  if (d.is_object()) {
    ReadField(d, "AdRebateInfo", "addCoin", info.addCoin);
    ReadField(d, "AdRebateInfo", "coin", info.coins);
    // The bonus pair is read only when addBonus is present; otherwise both fields stay 0.
    if (d.contains("addBonus")) {
      ReadField(d, "AdRebateInfo", "addBonus", info.addBonus);
      ReadField(d, "AdRebateInfo", "bonus", info.bonus);
    }
  }
  // Runs before the score update below, so a callback should take the amounts from the record, not
  // from the cached score.
  if (finish) finish(info);
  // addCoin only decides whether to update: a reply with addCoin 5 and coin 105 passes on 105, not
  // 5.
  if (info.addCoin > 0) PlayerInfo::UpdateScore(info.coins, info.bonus);
}

void SendRebate(bool post, const std::string& gameCode, AdRebateModel::Finish finish) {
  HeaderUtils::ChangeHeader();
  // Captured by value in onReply, because this function has returned by the time a later reply is
  // timed.
  double callTime = TimeMgr::RealtimeSinceStartup();
  std::string url = FrameConst::ServerHost() + "/api/ad_rebate/finished";
  auto onReply = [callTime, finish](const std::string& body) { OnRebateReply(body, callTime, finish); };
  auto onFail = [finish](const std::string&) {
    if (finish) finish(AdRebateInfo{});
  };
  if (post) {
    Json body = {{"data", {{"gameCode", gameCode}}}};
    SDKTool::Start(SDKTool::SendPostRequest(url, engine::json::Dump(body), onReply, onFail));
  } else {
    SDKTool::Start(SDKTool::SendGetRequest(url, std::nullopt, onReply, onFail));
  }
}

}  // namespace

void AdRebateModel::ReqFinished(Finish finish) { SendRebate(false, "", std::move(finish)); }
void AdRebateModel::ReqFinished(const std::string& gameCode, Finish finish) {
  SendRebate(true, gameCode, std::move(finish));
}

}  // namespace Drelmo::Sorvik::QXSDK
