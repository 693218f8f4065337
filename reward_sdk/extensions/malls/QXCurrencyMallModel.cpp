#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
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
double QXCurrencyMallModel::GameCoinRate() { return Read(kGameCoinRate, 1); }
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

void QXCurrencyMallModel::InstallCoinAccess() {
  core::MallCoinAccess::getGameCoin = [] { return GameCoin(); };
  core::MallCoinAccess::setGameCoin = [](double v) { SetGameCoin(v); };
  core::MallCoinAccess::getShowRate = [] { return GameCoinShowRate(); };
  core::MallCoinAccess::setShowRate = [](double v) { SetServerShowRate(v); };
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
