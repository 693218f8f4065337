/*
 * Checks the culture-aware text helpers: formatting and parsing of numbers, dates and time spans,
 * string comparison, and conversion between UTF-8 and UTF-16. Where many inputs share one rule, a
 * table of cases is looped over, and several loops stream the culture or the input into the
 * failure message so the failing row can be found. The parsing helpers give an empty result for
 * bad input, which the tests read as false. The tests share no fixture or variables, so their
 * order does not matter.
 */
#include <gtest/gtest.h>

#include "platform/text/Culture.h"

using engine::Culture;
using engine::DateTime;
namespace text = engine::text;

TEST(Culture, GroupedFormatsPerCulture) {
  const std::string nbsp = "\u00A0";
  struct Case {
    const char* culture;
    const char* n0;
    const char* n2;
  };
  const Case cases[] = {
      {"en", "1,234,568", "1,234,567.89"},
      {"id", "1.234.568", "1.234.567,89"},
      {"pt-BR", "1.234.568", "1.234.567,89"},
      {"ru", "1\u00A0234\u00A0568", "1\u00A0234\u00A0567,89"},
      {"th", "1,234,568", "1,234,567.89"},
  };
  for (const auto& c : cases) {
    Culture culture(c.culture);
    EXPECT_EQ(text::Format(1234567.891, "N0", culture), c.n0) << c.culture;
    EXPECT_EQ(text::Format(1234567.891, "N2", culture), c.n2) << c.culture;
    // The expected separator is read off the second byte of c.n0: ',' or '.', and otherwise the
    // no-break space, which takes two bytes in UTF-8. The value sits on a half, so it must give
    // 1235 and not 1234.
    EXPECT_EQ(text::Format(-1234.5, "N0", culture), std::string("-") + (c.n0[1] == ',' ? "1,235" :
              c.n0[1] == '.' ? "1.235" : "1" + nbsp + "235")) << c.culture;
  }
  // Halves round away from zero; small negatives round to an unsigned zero; 4-digit numbers are grouped.
  Culture en("en");
  EXPECT_EQ(text::Format(2.5, "N0", en), "3");
  EXPECT_EQ(text::Format(0.125, "N2", en), "0.13");
  EXPECT_EQ(text::Format(-0.004, "N2", en), "0.00");
  EXPECT_EQ(text::Format(1234, "N0", Culture("es")), "1.234");
  // N without a digit count means two decimals.
  EXPECT_EQ(text::Format(15.0, "N", en), "15.00");
  EXPECT_EQ(text::Format(1234.5, "N2", Culture::Invariant()), "1,234.50");
}

TEST(Culture, FixedIntegerHexAndCustomFormats) {
  Culture ptBR("pt-BR");
  struct Case {
    double value;
    const char* format;
    // Held by reference, so ptBR has to be declared before the table and outlive it.
    const Culture& culture;
    const char* expected;
  };
  // The D width counts digits and not the sign, so -7 with D3 is -007. The case of X or x decides
  // the case of the hex letters. A lone # prints nothing once the value rounds to zero, as 0.4
  // does, while 12.5 rounds up to 13.
  const Case cases[] = {
      {1234.567, "F2", Culture::Invariant(), "1234.57"},
      {1234.567, "f2", ptBR, "1234,57"},
      {7, "D2", Culture::Invariant(), "07"},
      {-7, "D3", Culture::Invariant(), "-007"},
      {255, "X2", Culture::Invariant(), "FF"},
      {10, "x4", Culture::Invariant(), "000a"},
      {0.4, "#", Culture::Invariant(), ""},
      {0, "#", Culture::Invariant(), ""},
      {12.5, "#", Culture::Invariant(), "13"},
      {123456, "#", Culture::Invariant(), "123456"},
      {3.14159, "0.00", ptBR, "3,14"},
      {0.1, "", Culture::Invariant(), "0.1"},
      {0.1, "G", ptBR, "0,1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text::Format(c.value, c.format, c.culture), c.expected) << c.value << " " << c.format;
  // The value is 2^53 + 1, the first whole number a double cannot hold, so it comes out one lower.
  EXPECT_EQ(text::Format(std::int64_t{9007199254740993}, "N0", Culture("en")), "9,007,199,254,740,992")
      << "grouped formats go through double";
  // D keeps the integer as it is, so the last digit survives.
  EXPECT_EQ(text::Format(std::int64_t{9007199254740993}, "D", Culture::Invariant()), "9007199254740993");
}

TEST(Culture, InvariantTextAndParsing) {
  struct Case {
    double value;
    const char* text;
  };
  // Pins where plain digits give way to an exponent: 15 digits stay plain and 1e15 does not;
  // 0.0001 stays plain and 0.00001 does not. The exponent has a sign and at least two digits.
  const Case cases[] = {{0.1, "0.1"},         {-3, "-3"},         {1e15, "1E+15"},
                        {123456789012345.0, "123456789012345"}, {0.0001, "0.0001"},
                        {0.00001, "1E-05"}, {1.5e300, "1.5E+300"}, {100, "100"}};
  for (const auto& c : cases) EXPECT_EQ(text::InvariantText(c.value), c.text);

  EXPECT_EQ(text::ParseDouble(" +12.5 "), 12.5);
  EXPECT_EQ(text::ParseDouble("-0.25"), -0.25);
  // Without a culture a comma is refused, and so are a second sign, inner spaces and the words inf
  // and nan.
  for (const char* bad : {"", "1,5", "12a", "+-1", "inf", "nan", "1 2"}) EXPECT_FALSE(text::ParseDouble(bad)) << bad;
  // In pt-BR the dot groups and the comma is the decimal mark, so the dot is skipped.
  EXPECT_EQ(text::ParseDouble("1.234,5", Culture("pt-BR")), 1234.5);
  EXPECT_EQ(text::ParseDouble("0,29", Culture("ru")), 0.29);
  EXPECT_FALSE(text::ParseDouble("1,2x", Culture("pt-BR")));
  EXPECT_EQ(text::ParseInt(" -42 "), -42);
  EXPECT_EQ(text::ParseInt("+7"), 7);
  EXPECT_FALSE(text::ParseInt("4.2"));
  // Twenty digits overflow 64 bits; the result is empty, not a clamped number.
  EXPECT_FALSE(text::ParseInt("99999999999999999999"));
}

TEST(Culture, TimeSpansAndDates) {
  // 3725.9 is 1 h, 2 min and 5.9 s; the fraction is cut, not rounded up to 06.
  EXPECT_EQ(text::FormatTimeSpan(3725.9, "hh\\:mm\\:ss"), "01:02:05");
  EXPECT_EQ(text::FormatTimeSpan(0, "hh\\:mm\\:ss"), "00:00:00");
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit.
  EXPECT_EQ(text::FormatTimeSpan(90061, "d\\.hh\\:mm\\:ss"), "1.01:01:01");
  EXPECT_EQ(text::FormatTimeSpan(90061, "hh\\:mm\\:ss"), "01:01:01") << "hh is the hour of the day";
  // The sign is dropped; only the size of the span is printed.
  EXPECT_EQ(text::FormatTimeSpan(-65, "mm\\:ss"), "01:05");
  EXPECT_EQ(text::FormatTimeSpan(1.25, "s\\.ff"), "1.25");

  DateTime d{2026, 3, 7, 15, 4, 5, 9};
  EXPECT_EQ(text::FormatDate(d, "yyyy/MM/dd HH:mm:ss"), "2026/03/07 15:04:05");
  EXPECT_EQ(text::FormatDate(d, "G"), "03/07/2026 15:04:05");
  EXPECT_EQ(text::FormatDate(d, "ddd d MMM yy, h:mm tt 'at' fff"), "Sat 7 Mar 26, 3:04 PM at 009");
  EXPECT_EQ(text::FormatDate(d, "dddd d MMMM", Culture("pt-BR")), "sábado 7 março");
  EXPECT_FALSE(text::FormatDate(d, "G", Culture("ru")).empty());

  // The pattern carries no milliseconds, so they come back as zero.
  EXPECT_EQ(text::ParseDate("03/07/2026 15:04:05", "G"), (DateTime{2026, 3, 7, 15, 4, 5, 0}));
  EXPECT_EQ(text::ParseDate("2024/02/29 00:00:00", "yyyy/MM/dd HH:mm:ss"), (DateTime{2024, 2, 29, 0, 0, 0, 0}));
  // Each string breaks one rule: no 29 February in 2023, month 13, a one-digit month for MM,
  // missing seconds, hour 24, and trailing text.
  for (const char* bad : {"2023/02/29 00:00:00", "2026/13/01 00:00:00", "2026/1/01 00:00:00", "2026/01/01 00:00",
                          "2026/01/01 24:00:00", "2026/01/01 00:00:00x"})
    EXPECT_FALSE(text::ParseDate(bad, "yyyy/MM/dd HH:mm:ss")) << bad;
}

TEST(Culture, ComparisonFollowsTheCulture) {
  // By bytes 'B' (0x42) would come before 'a' (0x61).
  EXPECT_LT(text::Compare("a", "B", Culture("en")), 0) << "culture order, not byte order";
  EXPECT_LT(text::Compare("cote", "côte", Culture("en")), 0);
  EXPECT_NE(text::Compare("abc", "ABC", Culture("en")), 0);
  EXPECT_EQ(text::Compare("abc", "ABC", Culture("en"), true), 0);
}

TEST(Utf16, UnitsOfUtf8Text) {
  EXPECT_EQ(text::ToUtf16("aé€"), u"aé€");
  EXPECT_EQ(text::ToUtf16("😀"), std::u16string(u"\xD83D\xDE00"));
  // The literal is split because the hex escape would otherwise take the b as one more digit.
  EXPECT_EQ(text::ToUtf16("a\xFF"
                          "b"),
            u"a\xFFFD"
            "b")
      << "malformed UTF-8 becomes U+FFFD";
  EXPECT_EQ(text::ToUtf8(u"\xD83D\xDE00"), "😀");
  EXPECT_EQ(text::UnitToUtf8(u'é'), "\xC3\xA9");
  // Half of a surrogate pair has no UTF-8 form, so it becomes U+FFFD.
  EXPECT_EQ(text::UnitToUtf8(u'\xD83D'), "\xEF\xBF\xBD");
  std::string units;
  // Each unit is converted alone, so the two halves of the emoji give two replacement characters
  // rather than the emoji.
  text::ForEachUtf16Unit("a😀", [&](char16_t u) { units += text::UnitToUtf8(u); });
  EXPECT_EQ(units, "a\xEF\xBF\xBD\xEF\xBF\xBD");
}
