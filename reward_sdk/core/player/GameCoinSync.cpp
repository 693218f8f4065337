/*
 * Settles the device's coin balance against the server's through three stored keys. A sender calls
 * Unsettle or ReportSent before its request leaves; Paid, Reported or TakeServerTotal then records
 * the outcome and clears the unsettled flag. The balance itself is read and written through the
 * MallCoinAccess functions.
 */
#include "reward_sdk/core/player/GameCoinSync.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/player/PlayerInfo.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using KV = engine::KeyValueStore;

constexpr const char* kServer = "QX_SDK_GAME_COIN_SERVER";
constexpr const char* kUnsettled = "QX_SDK_GAME_COIN_UNSETTLED";
constexpr const char* kReport = "QX_SDK_GAME_COIN_REPORT";

std::optional<double> Stored(const char* key) {
  if (!KV::HasKey(key)) return std::nullopt;
  return engine::text::ParseDouble(KV::GetString(key, ""));
}
void Store(const char* key, double v) { KV::SetString(key, engine::text::InvariantText(v)); }

// The tolerance grows with the values, about 0.001 at one million, because rate conversion and the
// trip through text can disturb the last digits.
bool Same(double a, double b) { return std::abs(a - b) <= 1e-9 * std::max({1.0, std::abs(a), std::abs(b)}); }

}  // namespace

bool GameCoinSync::Unsettled() { return KV::GetInt(kUnsettled, 0) == 1; }
double GameCoinSync::ServerCoins() { return Stored(kServer).value_or(0); }

void GameCoinSync::TakeServerTotal(double total) {
  const double server = total * MallCoinAccess::getRate();
  double known = ServerCoins();
  // A report whose reply was lost: the server holds its value when the total equals it.
  if (auto report = Stored(kReport); report && Same(*report, server)) known = *report;
  const double device = MallCoinAccess::getGameCoin();
  // With known 100, device 130 and server 150 the balance is 150 + 30 = 180. If a report of 130
  // arrived but its reply was lost, server is 130 and known becomes 130, so the balance stays 130
  // instead of counting the 30 twice.
  const double balance = std::max(0.0, server + (device - known));
  if (!Same(balance, device))
    engine::log::Debug("GameCoinSync: the server holds " + engine::text::InvariantText(server) + ", the device " +
                      engine::text::InvariantText(device) + "; the balance is " + engine::text::InvariantText(balance));
  Store(kServer, server);
  KV::DeleteKey(kReport);
  KV::SetInt(kUnsettled, 0);
  MallCoinAccess::setGameCoin(balance);
}

// Written through before the request leaves, so a kill while it is out finds the balance unsettled.
void GameCoinSync::Unsettle() {
  KV::SetInt(kUnsettled, 1);
  KV::Save();
}

void GameCoinSync::ReportSent(double deviceCoins) {
  // Stored before Unsettle, whose Save then writes the value and the flag out together.
  Store(kReport, deviceCoins);
  Unsettle();
}

void GameCoinSync::Reported(double deviceCoins) {
  Store(kServer, deviceCoins);
  KV::DeleteKey(kReport);
  KV::SetInt(kUnsettled, 0);
}

void GameCoinSync::Paid(double deviceCoins) {
  // Lowering both copies by the same amount keeps the unreported credit: 100 and 130 less 40
  // become 60 and 90, still 30 apart.
  Store(kServer, std::max(0.0, ServerCoins() - deviceCoins));
  KV::SetInt(kUnsettled, 0);
  MallCoinAccess::setGameCoin(std::max(0.0, MallCoinAccess::getGameCoin() - deviceCoins));
}

}  // namespace Drelmo::Sorvik::QXSDK
