#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <random>
#include <string>

#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"
#include "tests/app/GameCoinFixture.h"

namespace {

using namespace coins;

// A seeded random walk over a player's actions against the stand-in (coins credited as a cleared board, a spin or
// a double pay them; the currency mall opened and claimed; a wheel prize cashed out; a restart; a kill and a
// restart; a fault or a lost reply on the next request of a path), with the money invariants checked after every
// step. PELLORY_WALK_SEED and PELLORY_WALK_STEPS override the fixed seed and step count; a failing seed is kept
// as a regression case below.
class PlayerWalk : public GameCoinFixture {
 protected:
  static unsigned EnvOr(const char* name, unsigned fallback) {
    const char* v = std::getenv(name);
    return v && *v ? static_cast<unsigned>(std::strtoul(v, nullptr, 10)) : fallback;
  }

  void Walk(unsigned seed, int steps) {
    std::cout << "player walk: seed " << seed << ", " << steps << " steps" << std::endl;
    RecordProperty("seed", static_cast<int>(seed));
    std::mt19937 rng(seed);
    Standin("POST", "balances", {{"balances", {{"new_lucky_wheel", kPrizes}}}});
    Started();
    for (int step = 0; step < steps && !HasFatalFailure(); ++step) {
      const int action = std::uniform_int_distribution<int>(0, 9)(rng);
      SCOPED_TRACE("seed " + std::to_string(seed) + ", step " + std::to_string(step) + ", action " + Name(action));
      bool synced = false;
      switch (action) {
        case 0: case 1: case 2: {  // a cleared board, a spin or a double pays coins
          const double coins = std::uniform_int_distribution<int>(1, 600)(rng) / 10.0;
          ext::GameServices::flyCoin(coins);
          credited_ += coins;
          StepUntil([] { return false; }, 30);
          break;
        }
        case 3: case 4:  // the currency mall opened and its first tile claimed
          Later();
          if (!TryOpenMall()) break;
          synced = true;
          TryClaim();
          if (Mall()) Mall()->CloseView();
          StepUntil([] { return false; }, 5);
          break;
        case 5:  // a wheel prize cashed out (straight to the card)
          Later();
          CashOutPrize();
          break;
        case 6:
          Started(true);
          break;
        case 7:
          Started(true, true);
          break;
        default: {  // a fault or a lost reply on the next request of a path
          static const std::string paths[] = {kTotal, kReport, kApply,
                                              "/overseas_pay_service/api/pointsWithdraw/withdrawRecord"};
          static const Json faults[] = {{{"http_status", 500}}, {{"lost_reply", true}}, {{"code", 3}, {"msg", "later"}},
                                        {{"malformed_json", true}}};
          Json fault = faults[std::uniform_int_distribution<int>(0, 3)(rng)];
          fault["path"] = paths[std::uniform_int_distribution<int>(0, 3)(rng)];
          Standin("POST", "faults", fault);
          break;
        }
      }
      CheckInvariants(synced);
    }
    Json ledger = Ledger();
    std::cout << "player walk: " << ledger["withdrawals"].size() << " withdrawals, game coin " << QXCurrencyMallModel::GameCoin()
              << " on the device, " << StandinCoins() << " on the stand-in" << std::endl;
  }

  static const char* Name(int action) {
    static const char* names[] = {"coins", "coins", "coins", "mall claim", "mall claim", "cash out",
                                  "restart", "kill and restart", "fault", "fault"};
    return names[action];
  }

  // A minute later on the stand-in's clock: an apply is not the previous one repeated (107).
  void Later() { Standin("POST", "clock", {{"advance_seconds", 61}}); }

  void CashOutPrize() {
    auto info = std::make_shared<sdk::QXWithdrawInfo>();
    info->amount = kPrize, info->type = sdk::QXWithdrawType::new_lucky_wheel, info->id = 1;
    sdk::QXWithdrawView::ShowView(info, nullptr);
    for (int i = 0; i < 120; ++i) {
      if (engine::HttpClient::Default().inFlight() > 0) engine::HttpClient::Default().WaitForActivity(20);
      engine.StepFrames(1);
    }
  }

  void CheckInvariants(bool synced) {
    const double device = QXCurrencyMallModel::GameCoin();
    // The HUD shows the device's balance.
    EXPECT_EQ(Hud(), sdk::DoubleExtensions::ToCurrencyString(device * QXCurrencyMallModel::GameCoinShowRate(), true));
    // Every booked apply has one withdrawal and one debit.
    int claims = 0, prizes = 0;
    Json ledger = Ledger();
    for (const Json& w : ledger["withdrawals"]) {
      claims += w.value("businessCode", "") == "custom_withdraw";
      prizes += w.value("businessCode", "") == "new_lucky_wheel";
    }
    EXPECT_NEAR(ledger["balances"].value("new_lucky_wheel", -1.0), kPrizes - prizes * kPrize, 1e-6);
    // The device's balance is the seeded coins and its credits less the paid claims; while a claim's outcome is
    // unknown it may not know of that one claim yet.
    const double owned = kSeeded + credited_ - claims * kClaimCoins;
    if (sdk::GameCoinSync::Unsettled())
      EXPECT_TRUE(std::abs(device - owned) < 1e-6 || std::abs(device - owned - kClaimCoins) < 1e-6)
          << device << " for " << owned;
    else
      EXPECT_NEAR(device, owned, 1e-6);
    // After a sync (a report, then a claim of known outcome or none) the device and the stand-in agree.
    if (synced && !sdk::GameCoinSync::Unsettled()) {
      EXPECT_NEAR(StandinCoins(), device, 1e-6);
    }
    EXPECT_GE(StandinCoins(), 0);
  }

  static constexpr double kSeeded = 150, kClaimCoins = 100, kPrizes = 5.0, kPrize = 0.5;
  double credited_ = 0;
};

TEST_F(PlayerWalk, MoneyInvariantsHoldAfterEveryStep) {
  Walk(EnvOr("PELLORY_WALK_SEED", 35), static_cast<int>(EnvOr("PELLORY_WALK_STEPS", 30)));
}

}  // namespace
