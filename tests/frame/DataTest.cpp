/*
 * Pins how the saved-data getters map onto the key-value store: which key each one reads and what
 * it returns when nothing is saved. The fixture gives every test its own in-memory store, and the
 * tests write raw keys next to the getters to prove which key is really used. CardCount and
 * PropGuide are stored under keys that differ from their names, and the rate is kept as text, so
 * these get tests of their own.
 */
#include <gtest/gtest.h>

#include <functional>

#include "frame/data/Data.h"
#include "platform/store/KeyValueStore.h"

using engine::KeyValueStore;

namespace {

struct IntCase {
  const char* key;
  int (*get)();
  int fallback;
};

class DataTest : public ::testing::Test {
 protected:
  void SetUp() override { KeyValueStore::OpenInMemory(); }
  void TearDown() override { KeyValueStore::Close(); }
};

}  // namespace

TEST_F(DataTest, EveryKeyAndDefaultOnAFreshInstall) {
  const IntCase cases[] = {
      {"Music", Data::Music, 1}, {"Sound", Data::Sound, 1}, {"Vibration", Data::Vibration, 1},
      {"IsGuide", Data::IsGuide, 0}, {"GuideOpen", Data::GuideOpen, 0}, {"Level", Data::Level, 0},
      {"_Year", Data::_Year, 0}, {"_Month", Data::_Month, 0}, {"_Day", Data::_Day, 0},
      {"LanguagesToolKey", Data::LanguagesToolKey, 0}, {"PopBoxCount", Data::CardCount, 0},
      {"BubbleBoxCount", Data::BubbleBoxCount, 0}, {"FloatBoxCount", Data::FloatBoxCount, 0},
      {"PopupBoxCount", Data::PopupBoxCount, 0}, {"BombCount", Data::BombCount, 3},
      {"RefreshCount", Data::RefreshCount, 3}, {"Refresh", Data::Refresh, 0}, {"BrushCount", Data::BrushCount, 3},
      {"GuideStep", Data::GuideStep, 11}, {"SDKBtnGuideStep", Data::SDKBtnGuideStep, 0},
      {"UseProp1", Data::UseProp1, 0}, {"UseProp2", Data::UseProp2, 0}, {"UseProp3", Data::UseProp3, 0},
      {"EliminateCount", Data::EliminateCount, 0}, {"GameDay", Data::GameDay, 0}, {"WeMedia", Data::WeMedia, -1},
      {"First", Data::First, 1}, {"Old", Data::Old, 0}, {"CurrencyMallGuide", Data::CurrencyMallGuide, 0},
      {"Newcomer", Data::Newcomer, 0}, {"CurrencyMallGuideStep", Data::CurrencyMallGuideStep, 0},
  };
  // 77 is no case's fallback. Written keys stay set, so a getter that wrongly read an earlier
  // case's key would fail the first check with 77, and one that read a later key would fail the
  // second.
  for (const auto& c : cases) {
    EXPECT_EQ(c.get(), c.fallback) << c.key;
    KeyValueStore::SetInt(c.key, 77);
    EXPECT_EQ(c.get(), 77) << c.key << " reads its own key";
  }
  EXPECT_EQ(Data::Starts(), "");
  EXPECT_EQ(Data::PropGuide(), "0,0,0,0");
  KeyValueStore::SetString("BoxReward", "1,0,0,0");
  EXPECT_EQ(Data::PropGuide(), "1,0,0,0");
}

TEST_F(DataTest, AliasedKeysIgnoreThePropertyNames) {
  KeyValueStore::SetInt("CardCount", 5);
  KeyValueStore::SetString("PropGuide", "9,9,9,9");
  EXPECT_EQ(Data::CardCount(), 0);
  EXPECT_EQ(Data::PropGuide(), "0,0,0,0");
  Data::SetCardCount(4);
  EXPECT_EQ(KeyValueStore::GetInt("PopBoxCount"), 4);
}

TEST_F(DataTest, RateIsInvariantTextWithANeutralFallback) {
  EXPECT_EQ(Data::rate(), 1.0) << "before the first award";
  Data::Setrate(1.5);
  EXPECT_EQ(KeyValueStore::GetString("rate"), "1.5");
  EXPECT_EQ(Data::rate(), 1.5);
  KeyValueStore::SetString("rate", "2,25");
  EXPECT_EQ(Data::rate(), 2.25) << "a comma-decimal text from an older run still reads";
  // Text that is no number gives the neutral 1.0 instead of failing.
  KeyValueStore::SetString("rate", "abc");
  EXPECT_EQ(Data::rate(), 1.0);
}
