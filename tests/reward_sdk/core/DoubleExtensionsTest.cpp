/*
 * Pins down how coin amounts become display text, how formatted text is parsed back, and how an
 * achievement record is read from JSON. The formatter depends on two process-wide values, the
 * logged-in player's currency and the current culture, so the fixture resets both around each
 * test. Most checks are tables of an amount and its exact text, because the edges between steps
 * and suffixes are where a change would show.
 */
#include <gtest/gtest.h>

#include <limits>

#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/records/YRRecords.h"

namespace sdk = Drelmo::Sorvik::QXSDK;
using sdk::DoubleExtensions;

namespace {

// Replaces the whole stored login with a blank one that has just this currency; it stays in force
// until the next call or the fixture's reset.
void SetCurrency(const std::string& currency) {
  sdk::LoginInfo info;
  info.accountDto.currency = currency;
  sdk::FrameConst::SetLoginInfo(info);
}

class DoubleExtensionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sdk::FrameConst::Reset();
    engine::Culture::SetCurrent("en-US");
  }
  void TearDown() override {
    sdk::FrameConst::Reset();
    engine::Culture::SetCurrent("en-US");
  }
};

}  // namespace

TEST_F(DoubleExtensionsTest, SuffixRuleCutsAndNeverRounds) {
  struct Case {
    double amount;
    const char* text;
  };
  // Zero and negative amounts are printed uncut. Below 0.01 three decimals are kept (0.0056 gives
  // 0.005), from there on two. From 1000 the amount is scaled first and then cut: 999999 is
  // 999.999K and reads 999.99K, not 1M. The suffix q stands for 1e15 and Q for 1e18; Q is the last
  // one, so 1e30 keeps a long number in front of it.
  const Case cases[] = {
      {0, "0"},           {-5, "-5"},          {-1234.5678, "-1234.5678"}, {-1e12, "-1000000000000"},
      {0.0005, "0.0005"}, {0.0056, "0.005"},   {0.001, "0.001"},           {0.009999, "0.009"},
      {0.019, "0.01"},    {0.29, "0.29"},      {0.57, "0.57"},             {1.13, "1.13"},
      {4.35, "4.35"},     {12.345, "12.34"},   {5, "5"},                   {999.999, "999.99"},
      {1000, "1K"},       {1234, "1.23K"},     {999999, "999.99K"},        {2500000, "2.5M"},
      {1.239e9, "1.23B"}, {4.567e12, "4.56T"}, {7.891e15, "7.89q"},        {1e18, "1Q"},
      {1.236e18, "1.24Q"},  // Q rounds
      {1e30, "1000000000000Q"},
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, false), c.text) << c.amount;
}

// A computed amount is cut on the decimal it stands for: 20 coins at 0.57 are 11.4 (11.399999999999999 in binary),
// while an amount that truly lies below the step is still cut down.
TEST_F(DoubleExtensionsTest, InexactProductsCountAsTheStepTheyMean) {
  struct Case {
    double amount;
    const char* text;
  };
  // The tolerance must stay tiny: 11.3999999 still reads 11.39. The last row is 0.0087, which
  // falls in the three-decimal range and is cut to 0.008.
  const Case cases[] = {
      {20 * 0.57, "11.4"},       {3 * 0.1, "0.3"},          {0.1 + 0.2, "0.3"},      {100 * 1.1, "110"},
      {0.7 * 3, "2.1"},          {1.005 * 100, "100.5"},     {11.3999999, "11.39"},   {17.9999, "17.99"},
      {1e6 * 0.57 * 20, "11.4M"}, {0.0029 * 3, "0.008"},
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleExtensions::ToCurrencyString(c.amount, false), c.text) << c.amount;
  SetCurrency("IDR");
  // The rupiah style drops the decimals at this size, so a binary error just below 18 would cost a
  // whole unit.
  EXPECT_EQ(DoubleExtensions::ToCurrencyString(17.999999999999996, true), "18") << "a computed 18 reads 18";
  EXPECT_EQ(DoubleExtensions::ToCurrencyString(17.9999, true), "17");
}

TEST_F(DoubleExtensionsTest, DecimalCommaCultureAndNonFiniteAmountsDoNotBreak) {
  EXPECT_EQ(DoubleExtensions::ToCurrencyString(1234, false, engine::Culture("pt-BR")), "1,23K");
  EXPECT_EQ(DoubleExtensions::ToCurrencyString(0.29, false, engine::Culture("pt-BR")), "0,29");
  // No exact text is promised for NaN or infinity, only that the call returns something to show.
  EXPECT_FALSE(DoubleExtensions::ToCurrencyString(std::numeric_limits<double>::quiet_NaN(), false).empty());
  EXPECT_FALSE(DoubleExtensions::ToCurrencyString(std::numeric_limits<double>::infinity(), false).empty());
}

TEST_F(DoubleExtensionsTest, IndonesianStyleOnlyForAdjustedRupiahPlayers) {
  SetCurrency("IDR");
  EXPECT_EQ(DoubleExtensions::ToCurrencyString(1000, true), "1.000");
  EXPECT_EQ(DoubleExtensions::ToCurrencyString(1000, false), "1K");
  SetCurrency("USD");
  EXPECT_EQ(DoubleExtensions::ToCurrencyString(1000, true), "1K");

  struct Case {
    double amount;
    const char* text;
  };
  // The currency is still USD here: ToIDRString does not look at it. Dots group thousands and the
  // comma marks decimals. From a million the amount is divided and cut to two decimals, so 1290000
  // is 1,29juta; from 1e9 the unit is milyar, so 5e16 / 1e9 gives 50000000milyar.
  const Case cases[] = {
      {0.5, "0,5"},          {0.29, "0,29"},           {-3, "-3"},          {12500.9, "12.500"},
      {999999.99, "999.999"}, {1500000, "1,5juta"},    {1290000, "1,29juta"}, {2750000000, "2,75milyar"},
      {5e16, "50000000milyar"},  // far above what a 32-bit cut could hold
  };
  for (const Case& c : cases) EXPECT_EQ(DoubleExtensions::ToIDRString(c.amount), c.text) << c.amount;
}

TEST_F(DoubleExtensionsTest, ParsesChineseFormatAndReadsRecords) {
  EXPECT_DOUBLE_EQ(DoubleExtensions::ParseToDouble("1,234.5"), 1234.5);
  EXPECT_DOUBLE_EQ(DoubleExtensions::ParseToDouble("12.5"), 12.5);
  // Unreadable text gives 0, so a caller cannot tell it from a real zero.
  EXPECT_DOUBLE_EQ(DoubleExtensions::ParseToDouble("abc"), 0);

  auto a = engine::json::ReadRecord<sdk::YRData_Achievement>(
      R"({"award":{"amount":20,"doubles":1,"sysCode":"gold"},"userCoin":{"coin":7.5},"config":{"scores":[1,2]}})");
  EXPECT_EQ(a.award.amount, 20);
  EXPECT_EQ(a.award.doubles, 1);
  EXPECT_EQ(a.userCoin.coin, 7.5);
  EXPECT_EQ(a.ads.levelMax, 1);  // absent: the record's default
  EXPECT_EQ(a.ads.video, 1);
  EXPECT_EQ(a.config.scores, (std::vector<int>{1, 2}));
}
