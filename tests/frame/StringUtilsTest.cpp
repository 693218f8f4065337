#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"
#include "platform/text/Culture.h"

namespace {

struct CultureGuard {
  explicit CultureGuard(const char* name) : before(engine::Culture::Current().name()) {
    engine::Culture::SetCurrent(name);
  }
  ~CultureGuard() { engine::Culture::SetCurrent(before); }
  std::string before;
};

// The log lines written while it lives.
struct LogLines {
  LogLines() : hook(engine::log::AddHook([this](engine::log::Level, const std::string& line, const std::string&) {
                 lines.push_back(line);
               })) {}
  ~LogLines() { engine::log::RemoveHook(hook); }
  std::vector<std::string> lines;
  int hook;
};

}  // namespace

TEST(StringUtilsTest, AppendFormatFillsTwoToNineValuesOnly) {
  EXPECT_EQ(StringUtils::StringAppendFormat({"{0}%", 45}), "45%");
  EXPECT_EQ(StringUtils::StringAppendFormat({"LV.{0}", 2}), "LV.2");
  EXPECT_EQ(StringUtils::StringAppendFormat({"{1}-{0}", "a", "b"}), "b-a");
  EXPECT_EQ(StringUtils::StringAppendFormat({"{0}%"}), "");  // the pattern alone
  EXPECT_EQ(StringUtils::StringAppendFormat({}), "");
  std::vector<StringArg> ten{"{0}", 1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(StringUtils::StringAppendFormat(ten), "");
  std::vector<StringArg> nine{"{7}", 1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(StringUtils::StringAppendFormat(nine), "8");
  // An item naming an argument that is not there, or malformed, is written as it stands.
  EXPECT_EQ(StringUtils::StringAppendFormat({"{1}", 1}), "{1}");
  EXPECT_EQ(StringUtils::StringAppendFormat({"LV.{0", 1}), "LV.{0");
}

// Patterns come from servers and the language sheet: whatever their widths, formatting never throws nor allocates
// past the bound; a bad item is written as it stands and its pattern logged once.
TEST(StringUtilsTest, FormatWidthsAreBoundedAndBadItemsWrittenAsTheyStand) {
  struct Case {
    const char* pattern;
    std::vector<StringArg> args;
    std::string want;
    bool bad;
  } cases[] = {
      // Normal widths unchanged.
      {"[{0,4}][{1,-3}]", {"ab", "c"}, "[  ab][c  ]", false},
      {"[{0,1000}]", {""}, "[" + std::string(1000, ' ') + "]", false},
      {"[{0,-1000}]", {"x"}, "[x" + std::string(999, ' ') + "]", false},
      {"{0,2:D3}", {7}, "007", false},
      {"Clear {0} levels", {"<color=\"#FFED36\">3</color>"}, "Clear <color=\"#FFED36\">3</color> levels", false},
      // Negative, huge and malformed widths: the item as it stands, the rest formatted.
      {"Clear {0,-2147483648} levels", {3}, "Clear {0,-2147483648} levels", true},
      {"Clear {0,2000000000} levels {0}", {3}, "Clear {0,2000000000} levels 3", true},
      {"{0,1001}|{0,-1001}|{0}", {1}, "{0,1001}|{0,-1001}|1", true},
      {"{0,99999999999999999999}", {1}, "{0,99999999999999999999}", true},
      {"{0,}{0,x}{0, 5 }", {1}, "{0,}{0,x}    1", true},
      // Malformed items, lone braces and missing arguments.
      {"{x}-{0}", {1}, "{x}-1", true},
      {"{-1}{18446744073709551616}", {1}, "{-1}{18446744073709551616}", true},
      {"{1} of {0}", {1}, "{1} of 1", true},
      {"a } b {0}", {1}, "a } b 1", true},
      {"tail {0", {1}, "tail {0", true},
      {"{{0}} {0}", {1}, "{0} 1", false},
  };
  for (const auto& c : cases) {
    LogLines log;
    EXPECT_EQ(StringUtils::Format(c.pattern, c.args), c.want) << c.pattern;
    EXPECT_EQ(StringUtils::TryFormat(c.pattern, c.args).has_value(), !c.bad) << c.pattern;
    EXPECT_EQ(log.lines.size(), c.bad ? 1u : 0u) << c.pattern;
    // Once per pattern: the same bad pattern formatted again (every frame of a countdown) logs nothing more.
    StringUtils::Format(c.pattern, c.args);
    EXPECT_EQ(log.lines.size(), c.bad ? 1u : 0u) << c.pattern;
  }
}

TEST(StringUtilsTest, CompositeFormatItems) {
  struct Case {
    const char* pattern;
    std::vector<StringArg> args;
    std::optional<std::string> want;
  };
  std::vector<Case> cases = {
      {"{0:D2}:{1:D2}", {5, 7}, "05:07"},
      {"{0:X2}", {255}, "FF"},
      {"{{{0}}}", {1}, "{1}"},
      {"[{0,4}][{1,-3}]", {"ab", "c"}, "[  ab][c  ]"},
      {"{0:0.#}%", {98.7}, "98.7%"},
      {"{0}", {nullptr}, ""},
      {"{0}{1:N0}!", {"$", 12345}, "$12,345!"},
      {"}", {}, std::nullopt},
      {"{x}", {1}, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::TryFormat(c.pattern, c.args), c.want) << c.pattern;
}

TEST(StringUtilsTest, ShownNumbersFollowTheDeviceCultureTableNumbersDoNot) {
  CultureGuard pt("pt-BR");
  EXPECT_EQ(StringUtils::StringSplit({"a", 1.5, "b"}), "a1,5b");
  EXPECT_EQ(StringUtils::Format("{0:N0}", {1234567}), "1.234.567");
  // Numbers read from table texts are invariant whatever the device.
  EXPECT_EQ(StringUtils::ParseFloat("0.5"), 0.5f);
  EXPECT_EQ(StringUtils::ParseFloat("0,5"), std::nullopt);
}

TEST(StringUtilsTest, SplitJoinsAndSkipsMissingValues) {
  EXPECT_EQ(StringUtils::StringSplit({"a", 1, "b"}), "a1b");
  EXPECT_EQ(StringUtils::StringSplit({"x", nullptr, 0.1f}), "x0.1");
}

TEST(StringUtilsTest, Splitters) {
  using V = std::vector<std::string>;
  EXPECT_EQ(StringUtils::StringSplitValue("a,,b", ','), (V{"a", "", "b"}));
  EXPECT_EQ(StringUtils::StringSplitValue("", ','), (V{""}));
  EXPECT_EQ(StringUtils::StringSplitIntValue("3,x,,5", ','), (std::vector<int>{3, 0, 0, 5}));
  EXPECT_EQ(StringUtils::StringSplitIntValue(" -4 ,99999999999", ','), (std::vector<int>{-4, 0}));
  EXPECT_EQ(StringUtils::StringSplitValue("1|2;;3|4", ';', '|'), (std::vector<V>{{"1", "2"}, {"3", "4"}}));
  EXPECT_TRUE(StringUtils::StringSplitValue("", ';', '|').empty());

  auto ints = StringUtils::StringSplitToIntValue("1|2;3|4", ';', '|');
  ASSERT_TRUE(ints);
  EXPECT_EQ(*ints, (std::vector<std::vector<int>>{{1, 2}, {3, 4}}));
  EXPECT_FALSE(StringUtils::StringSplitToIntValue("1|x;3", ';', '|'));

  // sOne: only the first character where it occurs is removed; a group left empty is skipped.
  EXPECT_EQ(StringUtils::StringSplitValue("ab#a|b;c", ';', '|', "#a"), (std::vector<V>{{"aba", "b"}, {"c"}}));
  EXPECT_EQ(StringUtils::StringSplitValue("#;x|y", ';', '|', "#"), (std::vector<V>{{"x", "y"}}));
}

TEST(StringUtilsTest, TableValueSplitter) {
  auto v = StringUtils::StringSplitValue("1|0.5|10,2|3|20;;4|1|1|extra", ';', ',', '|');
  ASSERT_TRUE(v);
  ASSERT_EQ(v->size(), 2u);
  EXPECT_EQ((*v)[0], (std::vector<TableValue>{{1, 0.5f, 10}, {2, 3, 20}}));
  EXPECT_EQ((*v)[1], (std::vector<TableValue>{{4, 1, 1}}));
  // The "9" entry of group 0 has one part only: the whole call fails.
  EXPECT_FALSE(StringUtils::StringSplitValue("1|0.5|10,9", ';', ',', '|'));
  EXPECT_FALSE(StringUtils::StringSplitValue("1|half|10", ';', ',', '|'));
}
