/*
 * Tests the winner lines that LuckyDrawTicker makes up from random draws: an account masked in the
 * style of a currency, a verb and a prize title. Draws puts a fixed list in place of the random
 * source, so a line can be worked out from its numbers, while the seeded test uses the real source
 * and checks only shape and balance.
 */
#include <gtest/gtest.h>

#include <deque>
#include <regex>

#include "frame/utils/RandomUtils.h"
#include "reward_sdk/extensions/malls/LuckyDrawTicker.h"

using Drelmo::Sorvik::QXSDKExtends::LuckyDrawTicker;

namespace {

// Draws in order from a list, checking each draw's range.
class Draws : public ::testing::Test {
 protected:
  void Use(std::deque<int> values) {
    values_ = std::move(values);
    RandomUtils::SetSourceForTest(
        [this](int min, int max) {
          EXPECT_FALSE(values_.empty());
          // Returns min once the list has run out, so the failure is reported without reading an
          // empty queue.
          int v = values_.empty() ? min : values_.front();
          if (!values_.empty()) values_.pop_front();
          EXPECT_TRUE(v >= min && v < max) << v << " outside [" << min << ", " << max << ")";
          return v;
        },
        nullptr);
  }
  void TearDown() override {
    EXPECT_TRUE(values_.empty());
    RandomUtils::SetSourceForTest(nullptr, nullptr);
  }
  std::deque<int> values_;
};

TEST_F(Draws, EachCurrencyMasksItsOwnKindOfAccount) {
  // For IDR the first draw is a length that includes four digits: 11 - 4 = 7 stars, then 4051, and
  // 1 picks the first title. Numbers are not padded, so 0 gives one digit. In the mail form
  // letters count from a = 0, so 0, 25, 2, 7 spell azch.
  struct Case {
    const char* currency;
    std::deque<int> draws;  // stars, numbers, letters and the title, in the order drawn
    const char* line;
  } cases[] = {
      {"idr", {11, 4051, 1}, "62 08*******4051 obtain Phone"},
      {"IDR", {9, 0, 0}, "62 08*****0 obtain Shop"},
      {"Rub", {77, 19, 9999, 1}, "77***************9999 obtain Phone"},
      {"NGN", {123, 0}, "234*********123 obtain Shop"},
      {"thb", {5, 1}, "0******5 obtain Phone"},
      {"USD", {0, 25, 2, 7, 5, 1}, "azch*****@mail.example.com obtain Phone"},
      {"", {1, 1, 1, 1, 7, 0}, "bbbb*******@mail.example.com obtain Shop"},
  };
  for (const auto& c : cases) {
    Use(c.draws);
    EXPECT_EQ(LuckyDrawTicker::Line(c.currency, "obtain", "Phone", "Shop", "mail.example.com"), c.line) << c.currency;
    EXPECT_TRUE(values_.empty()) << c.currency;
    values_.clear();
  }
}

TEST(LuckyDrawTickerSeeded, LinesKeepTheirShapeAndBothTitlesTurnUp) {
  RandomUtils::Seed(7);
  std::regex idr(R"(62 08\*{5,10}\d{1,4} obtain (Phone|Shop))");
  std::regex usd(R"([a-z]{4}\*{5,7}@mail\.example\.com obtain (Phone|Shop))");
  int phone = 0;
  for (int i = 0; i < 200; ++i) {
    std::string a = LuckyDrawTicker::Line("IDR", "obtain", "Phone", "Shop", "mail.example.com");
    std::string b = LuckyDrawTicker::Line("usd", "obtain", "Phone", "Shop", "mail.example.com");
    EXPECT_TRUE(std::regex_match(a, idr)) << a;
    EXPECT_TRUE(std::regex_match(b, usd)) << b;
    phone += a.ends_with("Phone") + b.ends_with("Phone");
  }
  // Two equally likely titles should give about 200 of the 400 lines; 60 either way is six
  // standard deviations.
  EXPECT_GT(phone, 140);
  EXPECT_LT(phone, 260);
}

}  // namespace
