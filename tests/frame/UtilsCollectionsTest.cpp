/*
 * Pins down the collection helpers: walks over lists, arrays and maps that a callback can stop,
 * and lookups that give a default instead of failing. The walks share one stop flag, which Break
 * sets and the start of a walk clears. Nested walks therefore affect each other, and two of the
 * cases below fix exactly how.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <string>
#include <vector>

#include "frame/storage/UtilsCollections.h"

TEST(UtilsCollectionsTest, BreakStopsAfterTheCurrentItem) {
  std::vector<int> items{10, 11, 12, 13, 14}, seen;
  UtilsCollections::ListDoSomething<int>(items, [&](const int& v, int i) {
    seen.push_back(v);
    // Break only sets the flag, so the callback finishes normally and the walk ends before index
    // 3.
    if (i == 2) UtilsCollections::Break();
  });
  EXPECT_EQ(seen, (std::vector<int>{10, 11, 12}));

  // A new walk clears the flag; the array form and the map walk stop the same way.
  std::array<int, 3> arr{1, 2, 3};
  int count = 0;
  UtilsCollections::ListDoSomething<int>(std::span<const int>(arr), [&](const int&, int) { ++count; });
  EXPECT_EQ(count, 3);
  std::map<int, std::string> dic{{1, "a"}, {2, "b"}, {3, "c"}};
  std::string keys;
  UtilsCollections::DicDoSomething<std::map<int, std::string>>(dic, [&](const int&, const std::string& v) {
    keys += v;
    UtilsCollections::Break();
  });
  EXPECT_EQ(keys, "a");
  UtilsCollections::DicDoSomething<std::map<int, std::string>>(dic, nullptr);  // no action: nothing
  EXPECT_EQ(UtilsCollections::DicToList(dic), (std::vector<std::string>{"a", "b", "c"}));
}

TEST(UtilsCollectionsTest, SharedFlagAcrossNestedWalks) {
  std::vector<int> outer{0, 1, 2}, inner{0, 1, 2};
  int outerVisits = 0;
  UtilsCollections::ListDoSomething<int>(outer, [&](const int&, int) {
    ++outerVisits;
    // The flag is still set when the inner walk returns, because only the start of a walk clears
    // it.
    UtilsCollections::ListDoSomething<int>(inner, [&](const int&, int) { UtilsCollections::Break(); });
  });
  EXPECT_EQ(outerVisits, 1);  // the inner Break also ends the outer walk

  outerVisits = 0;
  UtilsCollections::ListDoSomething<int>(outer, [&](const int& v, int) {
    ++outerVisits;
    if (v == 0) {
      UtilsCollections::Break();
      // Starting this walk clears the flag set one line above, so the outer walk finds nothing to
      // stop it and visits all three items.
      UtilsCollections::ListDoSomething<int>(inner, [](const int&, int) {});  // re-arms the outer walk
    }
  });
  EXPECT_EQ(outerVisits, 3);
}

TEST(UtilsCollectionsTest, ListThatShrinksDuringTheWalkStopsAtItsEnd) {
  std::vector<int> items{1, 2, 3, 4};
  int visits = 0;
  UtilsCollections::ListDoSomething<int>(items, [&](const int&, int) {
    ++visits;
    // The size is read again before each item: index 0 leaves three items, index 1 leaves two, and
    // index 2 is then past the end. The popped item is never the one being visited.
    items.pop_back();
  });
  EXPECT_EQ(visits, 2);
}

TEST(UtilsCollectionsTest, LookupsGiveDefaults) {
  std::vector<int> list{4, 5};
  EXPECT_EQ(UtilsCollections::GetByIndex(&list, 1), 5);
  // A negative index, one equal to the size and a null list all give the value-initialized
  // element, 0 for int.
  EXPECT_EQ(UtilsCollections::GetByIndex(&list, -1), 0);
  EXPECT_EQ(UtilsCollections::GetByIndex(&list, 2), 0);
  EXPECT_EQ(UtilsCollections::GetByIndex<int>(nullptr, 0), 0);
  std::array<std::string, 1> arr{"x"};
  EXPECT_EQ(UtilsCollections::GetByIndex(std::span<const std::string>(arr), 1), "");
  std::map<int, int> dic{{1, 9}};
  EXPECT_EQ(UtilsCollections::GetByKey(&dic, 1), 9);
  EXPECT_EQ(UtilsCollections::GetByKey(&dic, 2), 0);
  using IntMap = std::map<int, int>;
  EXPECT_EQ(UtilsCollections::GetByKey<IntMap>(nullptr, 1), 0);
  EXPECT_EQ(UtilsCollections::GetSortIntArray(3), (std::vector<std::int32_t>{0, 1, 2}));
  EXPECT_TRUE(UtilsCollections::GetSortIntArray(0).empty());
  EXPECT_TRUE(UtilsCollections::GetSortIntArray(-3).empty());
}
