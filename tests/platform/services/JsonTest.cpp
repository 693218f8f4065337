/*
 * Checks how JSON text becomes plain structs and back, and how the parser beneath treats odd or
 * oversized input. Text goes through ReadRecord into the records declared in rec, WriteRecord
 * turns a record back into text, and Parse, FromJson and Dump are also tried on their own. Bad
 * input is expected to leave defaults and log a warning rather than throw. That is why many tests
 * look at both the values and a LogCapture, which must be alive before the call whose warnings it
 * collects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/json/Json.h"
#include "platform/json/JsonParse.h"
#include "tests/platform/services/ServiceTestSupport.h"

using servicetest::LogCapture;
namespace json = engine::json;

namespace rec {

struct CoinDto {
  std::string sysCode;
  double rate = 1;
};
PELLORY_JSON_RECORD(CoinDto, sysCode, rate)

struct AccountDto {
  // The defaults in this record are mostly neither empty nor zero, so a test can tell a field that
  // was left alone from one that was overwritten with a blank value.
  std::string accessToken = "none";
  std::int64_t userId = -1;
  // Unsigned 64-bit, so 18446744073709551615 fits, while -1 has to be refused instead of wrapping
  // round to that same number.
  std::uint64_t big = 0;
  int level = 7;
  float scale = 0.5f;
  bool vip = false;
  std::vector<CoinDto> coins;
  std::optional<int> maybe;
  std::map<std::string, int> counts;
  json::Json extra;
};
// WritesCompactInDeclarationOrder compares whole texts, so a field added, removed or moved here
// changes the text it must expect.
PELLORY_JSON_RECORD(AccountDto, accessToken, userId, big, level, scale, vip, coins, maybe, counts, extra)

}  // namespace rec

TEST(JsonRecord, MapsByNameKeepsDefaultsForMissingIgnoresExtra) {
  LogCapture warnings;
  auto a = json::ReadRecord<rec::AccountDto>(
      R"({"unknown":{"deep":[1]},"userId":9007199254740993,"big":18446744073709551615,
          "coins":[{"sysCode":"IDR","rate":15000.5,"more":1},{"sysCode":"BRL"}],"extra":{"b":1,"a":[true]}})");
  EXPECT_EQ(a.accessToken, "none");
  // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold. A detour through
  // double would give 9007199254740992.
  EXPECT_EQ(a.userId, 9007199254740993) << "64-bit integers stay exact";
  EXPECT_EQ(a.big, 18446744073709551615u);
  EXPECT_EQ(a.level, 7);
  ASSERT_EQ(a.coins.size(), 2u);
  EXPECT_EQ(a.coins[0].rate, 15000.5);
  EXPECT_EQ(a.coins[1].rate, 1) << "missing field of a nested record keeps its default";
  EXPECT_FALSE(a.maybe.has_value());
  EXPECT_EQ(json::Dump(a.extra), R"({"b":1,"a":[true]})") << "raw values keep their key order";
  EXPECT_TRUE(warnings.lines.empty());
}

TEST(JsonRecord, WrongTypesKeepTheDefaultAndWarnNeverThrow) {
  struct Case {
    const char* text;
    const char* warnedField;  // nullptr: no warning expected
  };
  // Each text breaks one field. The numeric rows are picked so that a plain cast would show: 1.5
  // would become 1, and 4294967296 (2^32) cut to 32 bits would become 0, where the default is 7.
  const Case cases[] = {
      {R"({"level":"abc"})", "level"},
      {R"({"level":1.5})", "level"},
      {R"({"level":4294967296})", "level"},  // out of int32 range
      {R"({"userId":{"x":1}})", "userId"},
      {R"({"big":-1})", "big"},
      {R"({"accessToken":true})", "accessToken"},
      {R"({"vip":1})", "vip"},
      {R"({"coins":{"sysCode":"x"}})", "coins"},
      {R"({"counts":[1,2]})", "counts"},
      {R"({"scale":[0.5]})", "scale"},
      {R"({"level":""})", nullptr},   // a null rewritten to "" reads as absent
      {R"({"level":null})", nullptr},
  };
  for (const auto& c : cases) {
    LogCapture warnings;
    rec::AccountDto a;
    ASSERT_NO_THROW(a = json::ReadRecord<rec::AccountDto>(c.text)) << c.text;
    // A fresh record supplies the expected values, so the comparisons below follow the struct if
    // its defaults change.
    const rec::AccountDto d;
    EXPECT_EQ(a.level, d.level) << c.text;
    EXPECT_EQ(a.userId, d.userId) << c.text;
    EXPECT_EQ(a.accessToken, d.accessToken) << c.text;
    EXPECT_EQ(a.vip, d.vip) << c.text;
    EXPECT_TRUE(a.coins.empty()) << c.text;
    if (c.warnedField)
      EXPECT_TRUE(warnings.Contains(std::string("AccountDto.") + c.warnedField)) << c.text;
    else
      EXPECT_TRUE(warnings.lines.empty()) << c.text;
  }
}

TEST(JsonRecord, LenientNumbersAndBadElements) {
  LogCapture warnings;
  auto a = json::ReadRecord<rec::AccountDto>(
      R"({"level":" 12 ","userId":"77","scale":3,"accessToken":18,"coins":[{"sysCode":"A"},5,{"sysCode":"B"}],
          "counts":{"x":1,"y":"bad"}})");
  EXPECT_EQ(a.level, 12) << "numbers written as text read as numbers";
  EXPECT_EQ(a.userId, 77);
  EXPECT_EQ(a.scale, 3.0f);
  EXPECT_EQ(a.accessToken, "18") << "a number where text is expected reads as its text";
  ASSERT_EQ(a.coins.size(), 2u) << "a wrong-typed list element is dropped";
  EXPECT_EQ(a.coins[1].sysCode, "B");
  EXPECT_EQ(a.counts, (std::map<std::string, int>{{"x", 1}}));
  // The two warnings come from the 5 inside coins and the "bad" inside counts. The conversions
  // between number and text higher up are accepted silently.
  EXPECT_EQ(warnings.lines.size(), 2u);
}

// A list past the bound (an offer-wall reply of 20,000 cards), at any depth, keeps its first 1000 items, with one
// warning; a list at the bound is whole.
TEST(JsonRecord, ListsPastTheBoundAreCut) {
  for (size_t size : {size_t{1000}, size_t{1001}, size_t{20000}}) {
    json::Json coins = json::Json::array();
    for (size_t i = 0; i < size; ++i) coins.push_back({{"sysCode", "c" + std::to_string(i)}, {"rate", 2}});
    // The same list is placed twice, once under an object and once inside another array, to show
    // that the cut does not depend on where a list sits. The explicit array() keeps the outer list
    // a list of one list.
    json::Json reply = {{"data", {{"wall", {{"coins", coins}}}, {"again", json::Json::array({coins})}}}};
    LogCapture warnings;
    auto parsed = json::Parse(json::Dump(reply));
    ASSERT_TRUE(parsed);
    auto a = json::FromJson<rec::AccountDto>((*parsed)["data"]["wall"]);
    ASSERT_EQ(a.coins.size(), std::min<size_t>(size, 1000)) << size;
    // Names count from c0, so a cut list must end at c999. Any other name would mean that items
    // were dropped from the front or the middle.
    EXPECT_EQ(a.coins.back().sysCode, "c" + std::to_string(a.coins.size() - 1));
    // This list is never mapped to a record, so its size shows that Parse itself makes the cut.
    EXPECT_EQ((*parsed)["data"]["again"][0].size(), a.coins.size());
    if (size > 1000) {
      // Two lists in the reply are too long, yet one line is expected: the warning is given once
      // per parsed document, not once per list.
      ASSERT_EQ(warnings.lines.size(), 1u) << size;
      EXPECT_EQ(warnings.lines[0], "JSON: a list of " + std::to_string(size) + " items is cut at 1000");
    } else {
      EXPECT_TRUE(warnings.lines.empty()) << warnings.lines[0];
    }
  }
}

TEST(JsonRecord, MalformedOrNonObjectTextGivesDefaults) {
  // A document that is just null warns, unlike a null field inside an object, which reads as
  // absent without a word.
  for (const char* text : {"", "{", "[1,2]", "\"text\"", "{\"level\":}", "null"}) {
    LogCapture warnings;
    rec::AccountDto a;
    ASSERT_NO_THROW(a = json::ReadRecord<rec::AccountDto>(text)) << text;
    EXPECT_EQ(a.level, 7) << text;
    EXPECT_FALSE(warnings.lines.empty()) << text;
  }
}

TEST(JsonRecord, WritesCompactInDeclarationOrder) {
  rec::AccountDto a;
  a.accessToken = "t\"ok";
  a.userId = 9007199254740993;
  // Must be written as 0.1. Widened to double first, the float would print as 0.10000000149011612.
  a.scale = 0.1f;
  a.coins = {{"IDR", 2}};
  a.maybe = 3;
  // Given as b then a, but std::map sorts its keys, so the text holds a before b.
  a.counts = {{"b", 2}, {"a", 1}};
  EXPECT_EQ(json::WriteRecord(a),
            R"({"accessToken":"t\"ok","userId":9007199254740993,"big":0,"level":7,"scale":0.1,"vip":false,)"
            R"("coins":[{"sysCode":"IDR","rate":2.0}],"maybe":3,"counts":{"a":1,"b":2},"extra":null})");
  // Round trip.
  auto b = json::ReadRecord<rec::AccountDto>(json::WriteRecord(a));
  EXPECT_EQ(json::WriteRecord(b), json::WriteRecord(a));
}

TEST(Json, OrderedObjectsKeepKeyPlaceAndNumberText) {
  auto j = json::Parse(R"({"prdId":"18","deviceId":"d","n":12345678901234567,"f":0.1})");
  ASSERT_TRUE(j);
  (*j)["timestamp"] = "1700000000";
  (*j)["prdId"] = "19";
  // Assigning to the existing prdId keeps it in first place, while the new timestamp goes to the
  // end. The 17-digit n would lose digits if it were held as a double.
  EXPECT_EQ(json::Dump(*j), R"({"prdId":"19","deviceId":"d","n":12345678901234567,"f":0.1,"timestamp":"1700000000"})");
  std::string error;
  EXPECT_FALSE(json::Parse("{\"a\":1,}", &error));
  EXPECT_FALSE(error.empty());
  // By default nlohmann throws when it writes a string that is not valid UTF-8, so Dump must
  // choose a more tolerant error handling.
  EXPECT_NO_THROW(json::Dump(json::Json(std::string("bad \xff utf8"))));
}

namespace {
// `levels` arrays, one inside the other, around `inner`; objects when `objects`.
std::string Nested(int levels, bool objects = false, const std::string& inner = "1") {
  std::string text;
  for (int i = 0; i < levels; ++i) text += objects ? "{\"a\":" : "[";
  text += inner;
  for (int i = 0; i < levels; ++i) text += objects ? "}" : "]";
  return text;
}
}  // namespace

TEST(JsonEntry, RefusesDocumentsNestedPastTheBoundAtAnyDepthOrShape) {
  // The bound counts every enclosing level: kJsonMaxDepth arrays pass alone but fail as the data
  // of a reply object, which adds one. The last row keeps 300 opening brackets, the 1 and 99
  // closing ones, so it is both too deep and unfinished.
  struct Case {
    std::string text;
    bool accepted;
  } cases[] = {
      {Nested(engine::kJsonMaxDepth), true},
      {Nested(engine::kJsonMaxDepth, true), true},
      {Nested(engine::kJsonMaxDepth + 1), false},
      {Nested(engine::kJsonMaxDepth + 1, true), false},
      // A reply of the usual shape whose data nests too deep, and the sizes seen in the wild.
      {R"({"code":0,"msg":"","data":)" + Nested(engine::kJsonMaxDepth) + "}", false},
      {R"({"code":0,"msg":"","data":)" + Nested(16000) + "}", false},
      {Nested(100000, true), false},
      // Brackets inside texts are not nesting.
      {"[\"" + std::string(100000, '[') + "\"]", true},
      // Deep and malformed: refused all the same.
      {Nested(300).substr(0, 400), false},
  };
  for (const auto& c : cases) {
    std::string error;
    auto ordered = json::Parse(c.text, &error);
    // Both parsers get the same text and must agree, so that a document refused by one entry
    // cannot come in through the other.
    auto plain = engine::ParsePlainJson(c.text);
    EXPECT_EQ(ordered.has_value(), c.accepted) << c.text.substr(0, 60) << " (" << c.text.size() << " bytes)";
    EXPECT_EQ(plain.has_value(), c.accepted) << c.text.substr(0, 60);
    if (!c.accepted) {
      EXPECT_FALSE(error.empty());
    } else {
      // What was accepted can be copied, written and compared (each recursive in nlohmann) within the bound.
      json::Json copy = *ordered;
      EXPECT_EQ(json::Dump(copy), json::Dump(*ordered));
    }
  }
  std::string error;
  json::Parse(Nested(20000), &error);
  // The number is spelled out here, so a change of kJsonMaxDepth needs a change of this text too.
  EXPECT_EQ(error, "JSON text nested deeper than 256 levels");
  // Records read through the same entry: a deep text gives the defaults and a warning.
  LogCapture warnings;
  EXPECT_EQ(json::ReadRecord<rec::AccountDto>(Nested(20000, true)).level, 7);
  EXPECT_FALSE(warnings.lines.empty());
}
