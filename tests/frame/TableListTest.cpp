/*
 * Loads the game's tables through their shared lists and checks the accessors, the reading by
 * column name and the handling of bad texts. The lists outlive a test, so the fixture unloads the
 * six of them before and after each one, and it counts the error lines logged in between. Tests
 * with their own texts switch to a scratch asset folder first, and the next inst() reads from
 * there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/resources/PackedResources.h"
#include "frame/resources/ResourcesComponent.h"
#include "frame/tables/AdsTable.h"
#include "frame/tables/GameConfig.h"
#include "frame/tables/JsonHelper.h"
#include "frame/tables/TableBox.h"
#include "frame/tables/TableGameConfig.h"
#include "frame/tables/TableGuide.h"
#include "frame/tables/TableLevel.h"
#include "frame/tables/TableValue.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "tests/frame/TempAssetsRoot.h"

namespace {

// One square of a layout row's config, which holds an 8 by 8 board as a JSON array.
struct Cell {
  std::int32_t x = 0, y = 0, color = 0;
};
PELLORY_JSON_RECORD(Cell, x, y, color)

void UnloadAll() {
  GameConfigList::Unload();
  TableGameConfigList::Unload();
  TableGuideList::Unload();
  TableBoxList::Unload();
  TableLevelList::Unload();
  AdsTableList::Unload();
}

class TableListTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UnloadAll();
    errors = 0;
    hook = engine::log::AddHook([this](engine::log::Level l, const std::string&, const std::string&) {
      errors += l == engine::log::Level::Error;
    });
  }
  void TearDown() override {
    engine::log::RemoveHook(hook);
    // A test's observer may refer to that test's locals, which are gone by now, so it is cleared
    // before the lists are unloaded.
    PackedResources::SetReadObserver(nullptr);
    UnloadAll();
  }
  engine::Engine engine;
  int hook = 0;
  int errors = 0;
};

}  // namespace

TEST_F(TableListTest, ShippedTablesLoadWithTheirAccessors) {
  const GameConfigList& game = GameConfigList::inst();
  ASSERT_EQ(game.DataCount(), 1);
  EXPECT_EQ(game.box_reward(0), "0.1,0.3");
  EXPECT_EQ(game.NewWheel_Reward(0), 200);
  EXPECT_DOUBLE_EQ(game.Newcomer_Reward(0), 1.0);

  const TableGameConfigList& levels = TableGameConfigList::inst();
  ASSERT_GE(levels.DataCount(), 10);
  for (int i = 0; i < levels.DataCount(); ++i) {
    EXPECT_EQ(levels.id(i), i) << "the id of every layout row is its position";
    EXPECT_EQ(levels.Level(i), i + 1);
    auto cells = JsonHelper::FromJson<std::vector<Cell>>(levels.config(i));
    ASSERT_EQ(cells.size(), 64u) << i;
    for (int k = 0; k < 64; ++k) {
      // For example, k = 10 is x = 1, y = 2.
      EXPECT_EQ(cells[k].x, k / 8);  // written column by column
      EXPECT_EQ(cells[k].y, k % 8);
      EXPECT_TRUE(cells[k].color >= 0 && cells[k].color <= 4);
    }
  }

  const TableGuideList& guide = TableGuideList::inst();
  ASSERT_GT(guide.DataCount(), 0);
  EXPECT_EQ(guide.id(0), 1);
  EXPECT_EQ(guide.trigger_type(0), 1);
  EXPECT_EQ(guide.handle_value1(0), "Guide1");
  EXPECT_GT(TableBoxList::inst().DataCount(), 0);
  EXPECT_GT(TableBoxList::inst().Box4(0), TableBoxList::inst().Box1(0));
  EXPECT_GT(TableLevelList::inst().Goal(1), TableLevelList::inst().Goal(0));
  EXPECT_EQ(AdsTableList::inst().EntranceId(5), "UIPause");
  EXPECT_EQ(&GameConfigList::inst(), &game);  // kept for the run
  EXPECT_EQ(errors, 0);

  // An index outside the rows is logged and reads the column defaults.
  EXPECT_EQ(game.box_reward(1), "");
  EXPECT_EQ(game.NewWheel_Reward(-1), 0);
  // One error for each of the two reads above, past the single row and before it.
  EXPECT_EQ(errors, 2);
}

TEST_F(TableListTest, AuthoredTextsReadByColumnName) {
  TempAssetsRoot root("tables");
  root.Write("tablecs/GameConfig.json",
             R"({"list":[{"box_reward":"0.1,0.3","NewWheel_Reward":200,"Newcomer_Reward":1,"extra":[1,2]}]})");
  root.Write("tablecs/TableLevel.json", R"({"rows":[{"Id":1}]})");
  // Present but empty, while TableGuide.json is not written at all; both must give zero rows
  // without an error.
  root.Write("tablecs/TableBox.json", "");
  int reads = 0;
  PackedResources::SetReadObserver([&](const std::string&) { ++reads; });

  const GameConfigList& game = GameConfigList::inst();
  ASSERT_EQ(game.DataCount(), 1);
  EXPECT_DOUBLE_EQ(game.Newcomer_Reward(0), 1.0);  // an integer in the double column
  EXPECT_EQ(game.box_reward(0), "0.1,0.3");        // the unknown member is skipped

  EXPECT_EQ(TableLevelList::inst().DataCount(), 0);  // no "list"
  // A missing "list" leaves the member unset, which is not the same as an empty array.
  EXPECT_FALSE(TableLevelList::inst().list.has_value());
  EXPECT_EQ(TableBoxList::inst().DataCount(), 0);  // empty text
  EXPECT_EQ(TableBoxList::inst().DataCount(), 0);
  EXPECT_EQ(TableGuideList::inst().DataCount(), 0);  // missing resource
  // One read for each of the three files written above: asking for the empty box table again reads
  // nothing more, and the missing guide table is not counted.
  EXPECT_EQ(reads, 3);
  EXPECT_EQ(errors, 0);

  // This is a copy, so the shared list keeps its own state when Init replaces the data.
  TableLevelList levels = TableLevelList::inst();
  levels.Init(engine::json::Json::array({1, 2, 3}));
  // The elements are plain numbers, not row objects, and are still counted: DataCount goes by the
  // raw array.
  EXPECT_EQ(levels.DataCount(), 3);  // raw data counts when set
}

TEST_F(TableListTest, MalformedOrMistypedTablesFailClearlyAndAreReadAgain) {
  TempAssetsRoot root("tables-bad");
  const char* bad[] = {
      "{\"list\": [",                                  // not JSON
      "[1, 2]",                                        // not an object
      R"({"list": {"Id": 1}})",                        // "list" not an array
      R"({"list": [3]})",                              // a row that is no object
      R"({"list": [{"Id": "7", "Goal": 3}]})",         // text in an integer column
      R"({"list": [{"Id": 1, "Goal": 2.5}]})",         // a fraction in an integer column
      R"({"list": [{"Id": 1, "Goal": 3000000000}]})",  // beyond 32 bits
  };
  for (const char* text : bad) {
    root.Write("tablecs/TableLevel.json", text);
    // Both the list and the cached text have to go, or the next inst() could answer from the
    // previous case.
    TableLevelList::Unload();
    ResourcesComponent::Instance()->ClearCache();
    errors = 0;
    EXPECT_EQ(TableLevelList::inst().DataCount(), 0) << text;
    EXPECT_EQ(TableLevelList::inst().Goal(0), 0) << text;
    // The failed load logs, and so does Goal(0), because row 0 lies outside an empty table.
    EXPECT_GE(errors, 2) << text;
  }
  root.Write("tablecs/AdsTable.json", R"({"list": [{"Index": 0, "ID": 12}]})");  // a number where text is expected
  EXPECT_EQ(AdsTableList::inst().DataCount(), 0);

  // Nothing was kept: once the text is sound, the next use reads it.
  root.Write("tablecs/TableLevel.json", R"({"list": [{"Id": 1, "Goal": 2.0}]})");
  // No Unload is needed, as a failed table is not kept; only the cached text stands in the way of
  // the new file.
  ResourcesComponent::Instance()->ClearCache();
  EXPECT_EQ(TableLevelList::inst().DataCount(), 1);
  // 2.0 has no fraction, so the integer column accepts it, while 2.5 was refused above.
  EXPECT_EQ(TableLevelList::inst().Goal(0), 2);
}

TEST(JsonHelperTest, CloneIsEqualButSeparate) {
  TableGuide row;
  row.id = 3;
  row.handle_value1 = "Guide2";
  TableGuide copy = JsonHelper::Clone(row);
  EXPECT_EQ(copy, row);
  copy.handle_value1 = "x";
  EXPECT_EQ(row.handle_value1, "Guide2");
  EXPECT_EQ(JsonHelper::ToJson(TableValue(1, 0.5f, 20)), R"({"Type":1,"Chance":0.5,"Value":20})");
  TableBox box;
  std::string error;
  // An unfinished object must come back as false with a message in error.
  EXPECT_FALSE(JsonHelper::TryFromJson("{", box, &error));
  EXPECT_FALSE(error.empty());
}
