#include "reward_sdk/core/models/CustomCoinModel.h"

#include <cmath>
#include <optional>
#include <string>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/player/GameCoinSync.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/AmountBounds.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::json::Json;
using Read = std::function<std::optional<double>(const Json&)>;

// data[name] when it is an amount; else logged, and none.
std::optional<double> AmountAt(const Json& d, const char* name, const char* path) {
  auto it = d.find(name);
  if (it != d.end() && it->is_number() && IsAmount(it->get<double>())) return it->get<double>();
  engine::log::Error(std::string("CustomCoinModel: ") + path + " " + name + " is not an amount from 0 to 1e9: " +
                     (it == d.end() ? std::string("missing") : it->dump()));
  return std::nullopt;
}

// Posts `path` and reads the data of a code-0 reply; none for a failed request, another code or what `read` refuses.
void PostCoin(const std::string& path, Read read, std::function<void(std::optional<double>)> done) {
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::ServerHost() + path, "",
      [read, done, path](const std::string& body) {
        auto envelope = SDKTool::ParseEnvelope(body);
        if (!envelope || envelope->code != 0) return done(std::nullopt);
        done(read(envelope->data.is_object() ? envelope->data : Json::object()));
      },
      [done](const std::string&) { done(std::nullopt); }));
}

void PostTotal(std::function<void(std::optional<double>)> done) {
  PostCoin(
      "/api/custom_coin",
      [](const Json& d) -> std::optional<double> {
        auto total = AmountAt(d, "coin", "/api/custom_coin");
        if (!total) return std::nullopt;
        double rate = 0;
        engine::json::ReadField(d, "CustomCoin", "displayRate", rate);
        rate = std::trunc(rate);
        if (rate > 0 && IsAmount(rate)) MallCoinAccess::setShowRate(rate);
        GameCoinSync::TakeServerTotal(*total);
        return total;
      },
      std::move(done));
}

}  // namespace

void CustomCoinModel::ReqTotalCoin(Finish finish) {
  PostTotal([finish](std::optional<double> total) {
    if (finish) finish(total.value_or(0));
  });
}

void CustomCoinModel::SettleGameCoin(std::function<void(bool)> done) {
  PostTotal([done](std::optional<double> total) {
    if (done) done(total.has_value());
  });
}

void CustomCoinModel::ReqAddCoin(Finish finish) {
  // The server adds coins: until its reply is read the device's balance is out of step.
  GameCoinSync::Unsettle();
  PostCoin(
      "/api/custom_coin/take",
      [](const Json& d) -> std::optional<double> {
        auto added = AmountAt(d, "addCoin", "/api/custom_coin/take");
        if (!added) return std::nullopt;
        const double rate = MallCoinAccess::getShowRate();
        // A reply without a balance leaves the stored one alone (and unsettled).
        if (d.contains("coin") && !d["coin"].is_null()) {
          auto coin = AmountAt(d, "coin", "/api/custom_coin/take");
          if (!coin) return std::nullopt;
          GameCoinSync::TakeServerTotal(*coin);
        }
        return *added * rate;
      },
      [finish](std::optional<double> value) {
        if (finish) finish(value.value_or(0));
      });
}

}  // namespace Drelmo::Sorvik::QXSDK
