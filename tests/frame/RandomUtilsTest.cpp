#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/utils/RandomUtils.h"

namespace {

struct FixedDraws {
  FixedDraws(int i, float f) {
    RandomUtils::SetSourceForTest([i](int, int) { return i; }, [f](float, float) { return f; });
  }
  ~FixedDraws() { RandomUtils::SetSourceForTest({}, {}); }
};

}  // namespace

TEST(RandomUtilsTest, IntWeightedPickDistributionWithSeededSource) {
  RandomUtils::Seed(12345);
  // Weights 10, 30, 60 over r in [1, 101): the running sum picks each entry in proportion.
  std::map<int, int> counts;
  const int draws = 20000;
  for (int i = 0; i < draws; ++i)
    RandomUtils::RandomToDoSomething("1|10|100,2|30|200,3|60|300", ';', ',', '|', 1, 101,
                                     [&](int type, float, int, int) { ++counts[type]; });
  EXPECT_EQ(counts[1] + counts[2] + counts[3], draws);
  EXPECT_NEAR(counts[1] / double(draws), 0.10, 0.015);
  EXPECT_NEAR(counts[2] / double(draws), 0.30, 0.015);
  EXPECT_NEAR(counts[3] / double(draws), 0.60, 0.015);

  // The same seed gives the same sequence.
  auto sequence = [] {
    RandomUtils::Seed(7);
    std::vector<int> picks;
    for (int i = 0; i < 20; ++i)
      RandomUtils::RandomToDoSomething("a,1;b,2;c,3", ';', ',', 0.f, 6.f,
                                       [&](const std::vector<std::string>& g) { picks.push_back(g[0][0]); });
    return picks;
  };
  EXPECT_EQ(sequence(), sequence());
}

TEST(RandomUtilsTest, SelectionRulesOfTheFourForms) {
  struct Pick {
    int type = -1, index = -1;
  };
  auto form1 = [](const char* text, int r) {
    FixedDraws d(r, 0);
    Pick p;
    RandomUtils::RandomToDoSomething(text, ';', ',', '|', 0, 100, [&](int type, float, int, int index) {
      p = {type, index};
    });
    return p;
  };
  EXPECT_EQ(form1("1|10|0,2|30|0", 10).index, 0);
  EXPECT_EQ(form1("1|10|0,2|30|0", 11).index, 1);
  EXPECT_EQ(form1("1|10|0,2|30|0", 41).index, -1);       // past the sum: nothing
  EXPECT_EQ(form1("1|10|0,2|30|0;9|99|9", 41).index, -1);  // only the first group counts
  // Chances below 1 truncate to 0: only r = 0 selects, and then the first entry.
  EXPECT_EQ(form1("1|0.5|0,2|0.9|0", 0).index, 0);
  EXPECT_EQ(form1("1|0.5|0,2|0.9|0", 1).index, -1);
  EXPECT_EQ(form1("", 0).index, -1);           // no group: logged, nothing called
  EXPECT_EQ(form1("1|x|0", 0).index, -1);      // malformed

  {
    FixedDraws d(0, 0.5f);
    std::vector<std::pair<int, int>> picks;
    RandomUtils::RandomToDoSomething("1|0.2|0,2|0.6|0;3|0.1|0;4|0.5|0", ';', ',', '|', 0.f, 1.f,
                                     [&](int g, int e, int, float, int) { picks.emplace_back(g, e); });
    EXPECT_EQ(picks, (std::vector<std::pair<int, int>>{{0, 1}, {2, 0}}));  // group 1 has no chance >= 0.5
  }
  {
    FixedDraws d(3, 2.5f);
    std::string third, fourth;
    RandomUtils::RandomToDoSomething("a,1;b,3;c,5", ';', ',', 0, 10,
                                     [&](const std::vector<std::string>& g) { third = g[0]; });
    RandomUtils::RandomToDoSomething("a,1;b,1;c,5", ';', ',', 0.f, 10.f,
                                     [&](const std::vector<std::string>& g) { fourth = g[0]; });
    EXPECT_EQ(third, "b");   // first second part >= 3
    EXPECT_EQ(fourth, "c");  // running sum 1, 2, 7 reaches 2.5 at c
  }
}
