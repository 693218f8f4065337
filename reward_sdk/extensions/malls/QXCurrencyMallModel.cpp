#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/player/PlayerInfo.h"

namespace Drelmo::Sorvik::QXSDKExtends {
namespace {

using engine::KeyValueStore;
namespace core = Drelmo::Sorvik::QXSDK;

constexpr const char* kGameCoin = "QX_SDK_GAME_COIN";
constexpr const char* kGameCoinRate = "QX_SDK_GAME_COIN_RATE";
constexpr const char* kShowRate = "QX_SDK_GAME_COIN_SHOW_RATE";
constexpr const char* kShowRateFromServer = "QX_SDK_GAME_COIN_SHOW_RATE_FROM_SERVER";  // 1 once the server set it

double Read(const char* key, double fallback) {
  const std::string text = KeyValueStore::GetString(key, engine::text::InvariantText(fallback));
  if (auto v = engine::text::ParseDouble(text)) return *v;
  engine::log::Warning(std::string("QXCurrencyMallModel: stored ") + key + " \"" + text + "\" is not a number");
  return fallback;
}

void Write(const char* key, double value) { KeyValueStore::SetString(key, engine::text::InvariantText(value)); }

}  // namespace

engine::UiEvent<double> QXCurrencyMallModel::scoreSyncListener;

double QXCurrencyMallModel::GameCoin() { return Read(kGameCoin, 0); }
void QXCurrencyMallModel::SetGameCoin(double value) {
  Write(kGameCoin, value);
  if (scoreSyncListener.listenerCount() > 0) scoreSyncListener.Invoke(value * GameCoinShowRate());
}
double QXCurrencyMallModel::GameCoinRate() {
  const double rate = Read(kGameCoinRate, 1);
  if (rate > 0) return rate;
  engine::log::Error("QXCurrencyMallModel: GameCoinRate " + engine::text::InvariantText(rate) + " is not above 0; 1 is used");
  return 1;
}
void QXCurrencyMallModel::SetGameCoinRate(double value) { Write(kGameCoinRate, value); }
double QXCurrencyMallModel::GameCoinShowRate() { return Read(kShowRate, 1); }
void QXCurrencyMallModel::SetGameCoinShowRate(double value) { Write(kShowRate, value); }
void QXCurrencyMallModel::SetServerShowRate(double value) {
  Write(kShowRate, value);
  KeyValueStore::SetInt(kShowRateFromServer, 1);
}
void QXCurrencyMallModel::SetDefaultShowRate(double value) {
  if (KeyValueStore::GetInt(kShowRateFromServer, 0) != 1) Write(kShowRate, value);
}

int QXCurrencyMallModel::GameLevel() { return core::PlayerInfo::GameLevel(); }
void QXCurrencyMallModel::SetGameLevel(int level) { core::PlayerInfo::SetGameLevel(level); }

std::string QXCurrencyMallModel::CustomWithdrawBody(double gameCoin, int gameLevel) {
  engine::json::Json body = engine::json::Json::object();
  body["gameCoin"] = gameCoin;  // a JSON number with a fraction part, so 300 is written 300.0
  body["gameLevel"] = gameLevel;
  return body.dump();
}

void QXCurrencyMallModel::ReqCustomWithdrawInfo(double gameCoin, int gameLevel,
                                                std::function<void(std::optional<QXWithdrawPage>)> finish) {
  auto done = [finish](std::optional<QXWithdrawPage> page) {
    if (finish) finish(std::move(page));
  };
  core::SDKTool::Start(core::SDKTool::SendPostRequest(
      core::FrameConst::ServerHost() + "/api/custom_withdraw", CustomWithdrawBody(gameCoin, gameLevel),
      [done](const std::string& body) {
        auto envelope = core::SDKTool::ParseEnvelope(body);
        QXWithdrawPage page;
        if (!envelope || envelope->code != 0 || !engine::json::ReadValue(envelope->data, page)) return done(std::nullopt);
        done(page);
      },
      [done](const std::string&) { done(std::nullopt); }));
}

void QXCurrencyMallModel::ApplyLocalBalance(QXWithdrawPage& page, double gameCoin) {
  page.amount = gameCoin * page.exchange;
  page.coin = gameCoin;
}

void QXCurrencyMallModel::InstallCoinAccess() {
  core::MallCoinAccess::getGameCoin = [] { return GameCoin(); };
  core::MallCoinAccess::setGameCoin = [](double v) { SetGameCoin(v); };
  core::MallCoinAccess::getShowRate = [] { return GameCoinShowRate(); };
  core::MallCoinAccess::setShowRate = [](double v) { SetServerShowRate(v); };
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
