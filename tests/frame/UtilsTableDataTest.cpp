/*
 * Fixes the text format in which UtilsTableData keeps maps and lists in the key-value store. Each
 * entry ends with "|", and "/" parts a key from its value. One test writes and reads back, the
 * others put raw text into the store to show what the readers make of damaged or unusual input.
 * The fixture gives each test its own in-memory store.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/storage/UtilsTableData.h"
#include "platform/store/KeyValueStore.h"

using engine::KeyValueStore;
using IntMap = std::map<std::int32_t, std::int32_t>;

namespace {
class UtilsTableDataTest : public ::testing::Test {
 protected:
  void SetUp() override { KeyValueStore::OpenInMemory(); }
  void TearDown() override { KeyValueStore::Close(); }
};
}  // namespace

TEST_F(UtilsTableDataTest, WritesTheSeparatorFormatAndReadsItBack) {
  UtilsTableData::SaveDatas<std::int32_t, std::int32_t>("guides", IntMap{{3, 1}, {7, 0}, {-2, -5}});
  // Entries follow the order of the map, so -2 comes first although it was listed last.
  EXPECT_EQ(KeyValueStore::GetString("guides"), "-2/-5|3/1|7/0|");
  EXPECT_EQ(UtilsTableData::GetIntIntDatasFromCache("guides"), (IntMap{{3, 1}, {7, 0}, {-2, -5}}));

  UtilsTableData::SaveDatas<std::int32_t>("list", std::vector<std::int32_t>{5, 9});
  EXPECT_EQ(KeyValueStore::GetString("list"), "5|9|");
  // Saving an empty map overwrites the earlier text with an empty one, so old entries do not
  // survive.
  UtilsTableData::SaveDatas<std::int32_t, std::int32_t>("guides", IntMap{});
  EXPECT_EQ(KeyValueStore::GetString("guides"), "");
  EXPECT_TRUE(UtilsTableData::GetIntIntDatasFromCache("guides").empty());
  EXPECT_TRUE(UtilsTableData::GetIntIntDatasFromCache("never-written").empty());

  // 1 << 40 does not fit in 32 bits, so a reader that narrowed the value would fail here.
  UtilsTableData::SaveDatas<std::int32_t, std::int64_t>("long", std::map<std::int32_t, std::int64_t>{{1, 1LL << 40}});
  EXPECT_EQ(UtilsTableData::GetIntLongDatasFromCache("long").at(1), 1LL << 40);
  UtilsTableData::SaveDatas<std::string, std::string>("names", std::map<std::string, std::string>{{"a", "x"}});
  EXPECT_EQ(UtilsTableData::GetStringStringDatasFromCache("names").at("a"), "x");
}

TEST_F(UtilsTableDataTest, ReadsStoredTextsLeniently) {
  // Each text is read both as a map and as a list. The list reader does not split at "/", so "1/5"
  // is one part that is no number and gives 0.
  struct Case {
    const char* text;
    IntMap map;
    std::vector<std::int32_t> list;
  };
  const Case cases[] = {
      {"", {}, {}},
      {"1/5|2/x|", {{1, 5}, {2, 0}}, {0, 0}},
      {"1/5|2/6", {{1, 5}}, {0}},           // no final separator: the last entry is lost
      {"4/1|4/2|", {{4, 2}}, {0, 0}},       // a later entry of a key wins
      {"abc|", {}, {0}},                    // no "/": no map entry; the list reads 0
      {"7||8|", {}, {7, 0, 8}},             // an empty part parses as 0
      {" 3 /+4/9| -1/99999999999|", {{3, 4}, {-1, 0}}, {0, 0}},  // spaces and signs; overflow gives 0
  };
  for (const Case& c : cases) {
    KeyValueStore::SetString("k", c.text);
    EXPECT_EQ(UtilsTableData::GetIntIntDatasFromCache("k"), c.map) << c.text;
    EXPECT_EQ(UtilsTableData::GetIntListFromCache("k"), c.list) << c.text;
  }
  KeyValueStore::SetString("k", "7|x|-3|");
  EXPECT_EQ(UtilsTableData::GetLongListFromCache("k"), (std::vector<std::int64_t>{7, 0, -3}));
  // Only the first two fields of an entry count: "1/a/b" gives key 1 with "a", and "b" is dropped.
  KeyValueStore::SetString("k", "1/a/b|2/c|");
  EXPECT_EQ(UtilsTableData::GetIntStringDatasFromCache("k"), (std::map<std::int32_t, std::string>{{1, "a"}, {2, "c"}}));
}

TEST_F(UtilsTableDataTest, RepeatedTextKeyIsLoggedNotFatal) {
  KeyValueStore::SetString("k", "a/1|a/2|b/3|");
  auto m = UtilsTableData::GetStringStringDatasFromCache("k");
  // As with number keys, the later entry wins: "a" ends with "2".
  EXPECT_EQ(m, (std::map<std::string, std::string>{{"a", "2"}, {"b", "3"}}));
}
