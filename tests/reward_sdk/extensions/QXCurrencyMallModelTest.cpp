#include <gtest/gtest.h>

#include "platform/store/KeyValueStore.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

TEST(QXCurrencyMallModelBodyTest, BareBodyKeepsAFractionOnWholeCoins) {
  for (auto [coin, level, body] : {std::tuple{300.0, 7, R"({"gameCoin":300.0,"gameLevel":7})"},
                                   {0.3, 0, R"({"gameCoin":0.3,"gameLevel":0})"},
                                   {30000.0 / 100, 12, R"({"gameCoin":300.0,"gameLevel":12})"}})
    EXPECT_EQ(QXCurrencyMallModel::CustomWithdrawBody(coin, level), body);
}

class QXCurrencyMallModelTest : public PackedPageFixture {};

TEST_F(QXCurrencyMallModelTest, RateOfZeroOrBelowReadsAsOne) {
  for (double stored : {0.0, -5.0}) {
    QXCurrencyMallModel::SetGameCoinRate(stored);
    logs.clear();
    EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoinRate(), 1);
    EXPECT_TRUE(Logged("GameCoinRate")) << stored;
  }
  QXCurrencyMallModel::SetGameCoinRate(100);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoinRate(), 100);
}

TEST_F(QXCurrencyMallModelTest, PageRecordIsTheLocalBalanceTimesTheExchange) {
  std::optional<QXWithdrawPage> page;
  bool done = false;
  QXCurrencyMallModel::ReqCustomWithdrawInfo(30000.0 / 100, 7, [&](std::optional<QXWithdrawPage> p) {
    page = std::move(p);
    done = true;
  });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  ASSERT_TRUE(page);
  nlohmann::json sent = Control("GET", "requests?path=/overseas_game_service/api/custom_withdraw");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.back()["body"], R"({"gameCoin":300.0,"gameLevel":7})");
  page->exchange = 0.001;
  QXCurrencyMallModel::ApplyLocalBalance(*page, 300);
  EXPECT_DOUBLE_EQ(page->amount, 0.3);
  EXPECT_DOUBLE_EQ(page->coin, 300);

  // A failed reply is no page.
  Control("POST", "faults", {{"path", "/overseas_game_service/api/custom_withdraw"}, {"http_status", 500}});
  done = false;
  QXCurrencyMallModel::ReqCustomWithdrawInfo(1, 1, [&](std::optional<QXWithdrawPage> p) {
    page = std::move(p);
    done = true;
  });
  ASSERT_TRUE(StepUntil([&] { return done; }));
  EXPECT_FALSE(page);
}

}  // namespace
