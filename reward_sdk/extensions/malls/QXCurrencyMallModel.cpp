/*
 * Keeps the device's game-coin balance and its rates as stored text and runs the currency mall's
 * requests over them. ReqStar first settles an unclear balance with the server, then reports the
 * coins and level, and finally overlays the local balance on the returned page. GameCoinSync is
 * told of a report before it is sent and again once a page came back, and of coins paid by a
 * claim. Replies check a shared alive token before touching the instance.
 */
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/models/CustomCoinModel.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/player/GameCoinSync.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallView.h"

namespace Drelmo::Sorvik::QXSDKExtends {
namespace {

using engine::KeyValueStore;
namespace core = Drelmo::Sorvik::QXSDK;

constexpr const char* kGameCoin = "QX_SDK_GAME_COIN";
constexpr const char* kGameCoinRate = "QX_SDK_GAME_COIN_RATE";
constexpr const char* kShowRate = "QX_SDK_GAME_COIN_SHOW_RATE";
constexpr const char* kShowRateFromServer = "QX_SDK_GAME_COIN_SHOW_RATE_FROM_SERVER";  // 1 once the server set it

// A missing key yields the fallback's own text, which parses back to it, so the warning concerns
// stored text that can't be parsed.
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
// The value is stored before the listeners run, so a listener that reads GameCoin sees the new
// balance. With 300 coins and a show rate of 10000 they get 3000000.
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
  // Success and each failure branch end in done, with no page on failure, so ReqStar can hide its
  // loading view in finish.
  auto done = [finish](std::optional<QXWithdrawPage> page) {
    if (finish) finish(std::move(page));
  };
  auto failed = [done](const std::string& text) {
    engine::log::Debug("<color=#FF0000>查询自定义提现页界面配置失败</color> 返回结果=" + text);
    done(std::nullopt);
  };
  core::SDKTool::Start(core::SDKTool::SendPostRequest(
      core::FrameConst::ServerHost() + "/api/custom_withdraw", CustomWithdrawBody(gameCoin, gameLevel),
      [done, failed](const std::string& body) {
        auto envelope = core::SDKTool::ParseEnvelope(body);
        if (!envelope) return failed("unreadable reply");
        if (envelope->code != 0) return failed(envelope->msg);
        QXWithdrawPage page;
        if (!envelope->data.is_object() || !engine::json::ReadValue(envelope->data, page)) return failed("unreadable page");
        done(page);
      },
      failed));
}

// The token dies with the model; callbacks hold only a weak pointer to it, so an expired one tells
// them the instance is gone.
QXCurrencyMallModel::QXCurrencyMallModel() : alive_(std::make_shared<bool>(true)) {
  sceneType = ExtendsSceneType::CurrencyMall;
  QXCurrencyMallView::Install();
}

void QXCurrencyMallModel::Show(ViewListener newListener) {
  ShowFetched(ExtendsSceneType::CurrencyMall, ExtendsSceneType::CurrencyMall, std::move(newListener));
}

void QXCurrencyMallModel::Show(int level) {
  SetGameLevel(level);
  Show(ViewListener{});
}

void QXCurrencyMallModel::ReqStar(Action success, Action fail) {
  QXSDKExtends::ShowLoading();
  std::weak_ptr<bool> alive = alive_;
  auto report = [this, alive, success, fail] {
    // The server is sent coins divided by the rate: 600 device coins at a rate of 2 go out as 300.
    // GameCoinSync gets the undivided count.
    const double deviceCoins = GameCoin(), gameCoin = deviceCoins / GameCoinRate();
    core::GameCoinSync::ReportSent(deviceCoins);
    ReqCustomWithdrawInfo(gameCoin, core::PlayerInfo::GameLevel(),
                          [this, alive, deviceCoins, gameCoin, success, fail](std::optional<QXWithdrawPage> page) {
                            QXSDKExtends::HideLoading();
                            // Reported comes before the alive check because the server has
                            // answered whether or not the model still exists. The captured count
                            // is used, as the balance may have changed while the request ran.
                            if (page) core::GameCoinSync::Reported(deviceCoins);
                            if (alive.expired()) return;
                            if (!page) {
                              if (fail) fail();
                              return;
                            }
                            // The local balance must be applied before the page is moved into
                            // commonData, and both before success, so that success finds the
                            // finished record.
                            ApplyLocalBalance(*page, gameCoin);
                            commonData = std::move(*page);
                            if (success) success();
                          });
  };
  // With nothing unsettled the report goes out at once; otherwise it waits for the settlement, and
  // a failed one calls fail without sending the report.
  if (!core::GameCoinSync::Unsettled()) return report();
  // A claim or report of unknown outcome: the server's total first, so its coins are not offered again.
  core::CustomCoinModel::SettleGameCoin([report, fail](bool settled) {
    if (settled) return report();
    engine::log::Error("QXCurrencyMallModel: the game coin could not be settled with the server; the mall stays closed");
    QXSDKExtends::HideLoading();
    if (fail) fail();
  });
}

void QXCurrencyMallModel::Sign(std::function<void(int, bool)> success) {
  std::weak_ptr<bool> alive = alive_;
  auto failed = [](const std::string& text) { engine::log::Debug("<color=#FF0000>签到失败</color> 返回结果=" + text); };
  core::SDKTool::Start(core::SDKTool::SendGetRequest(
      core::FrameConst::ServerHost() + "/api/custom_withdraw/sign", std::nullopt,
      [alive, success, failed](const std::string& body) {
        auto envelope = core::SDKTool::ParseEnvelope(body);
        if (!envelope) return failed("unreadable reply");
        if (envelope->code != 0) return failed(envelope->msg);
        RebateSign reply = engine::json::FromJson<RebateSign>(envelope->data);
        // A reply arriving after the model is gone is dropped without calling success.
        if (!alive.expired() && success) success(reply.day, reply.signResult);
      },
      failed));
}

double QXCurrencyMallModel::CoinsAfterClaim(double gameCoin, double itemAmount, double exchange, double rate) {
  if (exchange <= 0) return gameCoin;
  // For 1000 coins, an item of 2, an exchange of 0.01 and a rate of 2 the price is 2 / 0.01 x 2 =
  // 400, leaving 600; with 100 coins the result is 0.
  return std::max(0.0, gameCoin - itemAmount / exchange * rate);
}

void QXCurrencyMallModel::PayClaim(double itemAmount, double exchange) {
  if (exchange <= 0) {
    // The server's own exchange decided what it took: the balance is settled from its total next time.
    engine::log::Error("QXCurrencyMallModel: exchange " + engine::text::InvariantText(exchange) +
                       " is not above 0; the claim leaves the balance as it is");
    return;
  }
  const double coins = GameCoin();
  // Paid gets the difference, not the new balance, so the clamp at 0 also limits it: 300 coins
  // against a price of 400 pays 300.
  core::GameCoinSync::Paid(coins - CoinsAfterClaim(coins, itemAmount, exchange, GameCoinRate()));
}

void QXCurrencyMallModel::ApplyLocalBalance(QXWithdrawPage& page, double gameCoin) {
  // 300 game coins at an exchange of 0.01 give an amount of 3; the values both fields arrived with
  // are overwritten.
  page.amount = gameCoin * page.exchange;
  page.coin = gameCoin;
}

void QXCurrencyMallModel::InstallCoinAccess() {
  core::MallCoinAccess::getGameCoin = [] { return GameCoin(); };
  core::MallCoinAccess::setGameCoin = [](double v) { SetGameCoin(v); };
  core::MallCoinAccess::getRate = [] { return GameCoinRate(); };
  core::MallCoinAccess::getShowRate = [] { return GameCoinShowRate(); };
  // A rate set through this access counts as the server's, so the HUD's default no longer applies
  // after it.
  core::MallCoinAccess::setShowRate = [](double v) { SetServerShowRate(v); };
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
