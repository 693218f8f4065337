#include "reward_sdk/core/models/CustomCoinModel.h"

#include <cmath>
#include <string>

#include "platform/json/Json.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/player/PlayerInfo.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::json::Json;
using engine::json::ReadField;

// Runs `read` on the data of a code-0 reply; false for any other reply.
bool WithData(const std::string& body, const std::function<void(const Json&)>& read) {
  auto envelope = SDKTool::ParseEnvelope(body);
  if (!envelope || envelope->code != 0) return false;
  read(envelope->data.is_object() ? envelope->data : Json::object());
  return true;
}

void PostCoin(const std::string& path, std::function<double(const Json&)> read, CustomCoinModel::Finish finish) {
  auto done = [finish](double v) {
    if (finish) finish(v);
  };
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::ServerHost() + path, "",
      [read, done](const std::string& body) {
        double value = 0;
        if (!WithData(body, [&](const Json& d) { value = read(d); })) value = 0;
        done(value);
      },
      [done](const std::string&) { done(0); }));
}

}  // namespace

void CustomCoinModel::ReqTotalCoin(Finish finish) {
  PostCoin(
      "/api/custom_coin",
      [](const Json& d) {
        double total = 0, rate = 0;
        ReadField(d, "CustomCoin", "coin", total);
        ReadField(d, "CustomCoin", "displayRate", rate);
        rate = std::trunc(rate);
        if (rate > 0) MallCoinAccess::setShowRate(rate);
        return total;
      },
      std::move(finish));
}

void CustomCoinModel::ReqAddCoin(Finish finish) {
  PostCoin(
      "/api/custom_coin/take",
      [](const Json& d) {
        double added = 0, coin = 0;
        ReadField(d, "CustomCoin", "addCoin", added);
        bool hasCoin = d.contains("coin") && d["coin"].is_number();
        ReadField(d, "CustomCoin", "coin", coin);
        double rate = MallCoinAccess::getShowRate();
        // A reply without a balance leaves the stored one alone instead of zeroing it.
        if (hasCoin) MallCoinAccess::setGameCoin(coin);
        return added * rate;
      },
      std::move(finish));
}

}  // namespace Drelmo::Sorvik::QXSDK
