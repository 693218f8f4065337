/*
 * Fetches the guess-colour configuration and plays a round on the server. ReqStar wraps ReqConfig
 * with the loading view, stores the result in ItemConfig and answers through the stored callbacks;
 * ReqReward posts the chosen index and credits the reward before telling its caller. Both requests
 * check the reply in the same order, and a failure at any step ends in one handler that logs it
 * and passes the text on.
 */
#include "reward_sdk/extensions/tasks/QXGuessColorModel.h"

#include "platform/log/Log.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {

using QXSDK::SDKTool;

std::string Red(const std::string& text) { return "<color=#FF0000>" + text + "</color>"; }

}  // namespace

void QXGuessColorModel::Show(ViewListener l) {
  ShowFetched(ExtendsSceneType::GuessColor, ExtendsSceneType::GuessColor, std::move(l));
}

void QXGuessColorModel::ReqStar(Action success, Action fail) {
  // Stored before the request starts, so that a reply finds them in place.
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  // The callbacks capture this, so they test the token first and touch no member once it has
  // expired.
  std::weak_ptr<bool> alive = token_;
  ReqConfig(
      [this, alive](const QXGuessColorConfigs& config) {
        if (!alive.lock()) return;
        HideLoading();
        // Set before the success callback, so that whoever it calls already sees the new
        // configuration.
        ItemConfig = config;
        ReqSuccessCallback();
      },
      [this, alive](const std::string&) {
        if (!alive.lock()) return;
        HideLoading();
        ReqFailCallback();
      });
}

void QXGuessColorModel::ReqConfig(Success<QXGuessColorConfigs> success, Fail fail) {
  auto failed = [fail](const std::string& text) {
    engine::log::Debug(Red("查询猜花色配置失败") + " 返回结果=" + text);
    if (fail) fail(text);
  };
  SDKTool::Start(SDKTool::SendGetRequest(
      QXSDK::FrameConst::ServerHost() + "/api/guess_color", std::nullopt,
      [success, failed](const std::string& body) {
        auto envelope = SDKTool::ParseEnvelope(body);
        // The failure text depends on the step: the raw body if it does not parse, the server's
        // msg for a non-zero code, a fixed text for unreadable data.
        if (!envelope) return failed(body);
        if (envelope->code != 0) return failed(envelope->msg);
        QXGuessColorConfigs config;
        if (!engine::json::ReadValue(envelope->data, config)) return failed("unreadable guess-colour configuration");
        if (success) success(config);
      },
      failed));
}

void QXGuessColorModel::ReqReward(int index, Success<QXGuessColorReward> success, Fail fail) {
  auto failed = [fail](const std::string& text) {
    engine::log::Debug(Red("获取猜花色奖励失败") + " 返回结果=" + text);
    if (fail) fail(text);
  };
  // Index 2 is sent as {"data":{"chooseIndex":2}}.
  std::string body = nlohmann::json{{"data", {{"chooseIndex", index}}}}.dump();
  SDKTool::Start(SDKTool::SendPostRequest(
      QXSDK::FrameConst::ServerHost() + "/api/guess_color/play", body,
      [success, failed](const std::string& reply) {
        auto envelope = SDKTool::ParseEnvelope(reply);
        if (!envelope) return failed(reply);
        if (envelope->code != 0) return failed(envelope->msg);
        QXGuessColorReward reward;
        if (!engine::json::ReadValue(envelope->data, reward)) return failed("unreadable guess-colour reward");
        // Type 3 adds to the coins held here, so 100 and an addCoin of 20 give 120; type 1 passes
        // on the reply's coin and bonus without adding. Other types, or an addCoin of 0, change no
        // balance but still count as success.
        if (reward.rewardType == 3 && reward.addCoin > 0)
          QXCurrencyMallModel::SetGameCoin(QXCurrencyMallModel::GameCoin() + reward.addCoin);
        else if (reward.rewardType == 1 && reward.addCoin > 0)
          QXSDK::PlayerInfo::UpdateScore(reward.coin, reward.bonus);
        if (success) success(reward);
      },
      failed));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
