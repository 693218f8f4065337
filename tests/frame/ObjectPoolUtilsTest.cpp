/*
 * Checks a pool kept in static state per type: GetObj resets and hands out an object, and Recycle
 * cleans it up and stores it for reuse. The size counts objects waiting in the pool, while the
 * created total counts those GetObj had to construct.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "frame/pools/ObjectPoolUtils.h"

namespace {

struct Cell : IObject {
  int resets = 0, cleanups = 0;
  void Reset() override { ++resets; }
  void Cleanup() override { ++cleanups; }
};
// Derives from Cell yet has a pool of its own, because the template argument selects the pool.
struct Effect : Cell {};

class ObjectPoolUtilsTest : public ::testing::Test {
 protected:
  // The pools and their counters outlive a test, so leftovers would upset the exact counts.
  void SetUp() override {
    ObjectPoolUtils<Cell>::Cleanup();
    ObjectPoolUtils<Effect>::Cleanup();
  }
};

}  // namespace

TEST_F(ObjectPoolUtilsTest, ConstructsWhenEmptyAndReusesLastRecycledFirst) {
  auto a = ObjectPoolUtils<Cell>::GetObj();
  EXPECT_EQ(a->resets, 1);
  EXPECT_EQ(ObjectPoolUtils<Cell>::GetTotalCreated(), 1);
  auto b = ObjectPoolUtils<Cell>::GetObj();
  Cell *pa = a.get(), *pb = b.get();
  ObjectPoolUtils<Cell>::Recycle(a);
  ObjectPoolUtils<Cell>::Recycle(b);
  EXPECT_EQ(pa->cleanups, 1);
  EXPECT_EQ(ObjectPoolUtils<Cell>::GetSize(), 2);
  // The returned object is dropped without being recycled, so it does not go back and the next
  // call reaches pa.
  EXPECT_EQ(ObjectPoolUtils<Cell>::GetObj().get(), pb);
  auto again = ObjectPoolUtils<Cell>::GetObj();
  EXPECT_EQ(again.get(), pa);
  EXPECT_EQ(pa->resets, 2);
  EXPECT_EQ(ObjectPoolUtils<Cell>::GetTotalCreated(), 2);
}

TEST_F(ObjectPoolUtilsTest, UnboundedCleanupAndIndependentTypes) {
  std::vector<std::shared_ptr<Cell>> cells;
  // These objects are made outside the pool, so recycling them raises the size to 60 and leaves
  // the created total at 0.
  for (int i = 0; i < 60; ++i) cells.push_back(std::make_shared<Cell>());
  for (auto& c : cells) ObjectPoolUtils<Cell>::Recycle(c);
  EXPECT_EQ(ObjectPoolUtils<Cell>::GetSize(), 60);
  EXPECT_EQ(ObjectPoolUtils<Effect>::GetSize(), 0);
  ObjectPoolUtils<Effect>::GetObj();
  EXPECT_EQ(ObjectPoolUtils<Effect>::GetTotalCreated(), 1);
  EXPECT_EQ(ObjectPoolUtils<Cell>::GetTotalCreated(), 0);

  ObjectPoolUtils<Cell>::Cleanup();
  EXPECT_EQ(ObjectPoolUtils<Cell>::GetSize(), 0);
  EXPECT_EQ(ObjectPoolUtils<Cell>::GetTotalCreated(), 0);
  ObjectPoolUtils<Cell>::GetObj();
  EXPECT_EQ(ObjectPoolUtils<Cell>::GetTotalCreated(), 1);
}

TEST_F(ObjectPoolUtilsTest, SecondRecycleOfTheSameObjectIsRefused) {
  auto a = ObjectPoolUtils<Cell>::GetObj();
  ObjectPoolUtils<Cell>::Recycle(a);
  ObjectPoolUtils<Cell>::Recycle(a);
  EXPECT_EQ(ObjectPoolUtils<Cell>::GetSize(), 1);
  EXPECT_EQ(a->cleanups, 1);
  // One object is waiting, so x takes it and y has to be constructed.
  auto x = ObjectPoolUtils<Cell>::GetObj();
  auto y = ObjectPoolUtils<Cell>::GetObj();
  EXPECT_NE(x, y);  // never the same object to two users
}
