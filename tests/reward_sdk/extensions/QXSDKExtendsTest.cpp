/*
 * Tests which extension scenes the login data opens and how the game's coin balance is stored and
 * reported. The scene tests log in with a chosen switch map and ask SceneEntrance about single
 * types, with a scripted Android layer answering for the device. The coin tests write through
 * QXCurrencyMallModel's setters and read both the raw stored text and the getters. The model, the
 * login data and the layer are reached through process-wide state, so SetUp must reset them before
 * each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/android/ScriptedLayer.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"

namespace sdk = Drelmo::Sorvik::QXSDK;
using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

class Extends : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::KeyValueStore::OpenInMemory();
    sdk::FrameConst::Reset();
    sdk::PlatformUtil::SetInstance(nullptr);
    layer = std::make_shared<engine::android::ScriptedLayer>();
    engine::android::SetLayer(layer);
    // The listener list is static and outlives a test. A listener left from the coin test holds a
    // reference to that test's local vector, which the next SetGameCoin would write to after it is
    // gone.
    QXCurrencyMallModel::scoreSyncListener.RemoveAllListeners();
  }
  void TearDown() override {
    engine::android::SetLayer(nullptr);
    sdk::PlatformUtil::SetInstance(nullptr);
    sdk::FrameConst::Reset();
    engine::KeyValueStore::Close();
  }
  // Fills in nothing but the switch map; the rest of the login info keeps its defaults.
  void LogIn(const sdk::GameScenesMap& map) {
    sdk::LoginInfo info;
    info.configDto.gameScenesMap = map;
    sdk::FrameConst::SetLoginInfo(info);
  }
  engine::Engine eng;
  std::shared_ptr<engine::android::ScriptedLayer> layer;
};

TEST_F(Extends, SceneEntranceFollowsTheLoginSwitchOfEachType) {
  // Asked before any login, so missing login info must read as a closed entrance and not fail.
  EXPECT_FALSE(QXSDKExtends::SceneEntrance(ExtendsSceneType::NewLuckyWheel)) << "before login";
  sdk::GameScenesMap m;
  m.new_lucky_wheel = 1;
  m.custom_withdraw = 1;
  m.ad_rebate = 1;
  m.Balance = 2;
  m.old_invited = 1;
  LogIn(m);
  struct Case {
    ExtendsSceneType type;
    bool on;
  };
  // A switch can serve a type of another name: custom_withdraw is set for CurrencyMall and
  // ad_rebate for PointsMallRule. None and the bare number 42 must come back closed.
  for (const Case& c : {Case{ExtendsSceneType::NewLuckyWheel, true}, Case{ExtendsSceneType::CurrencyMall, true},
                        Case{ExtendsSceneType::PointsMallRule, true}, Case{ExtendsSceneType::OldInvitedRule, true},
                        Case{ExtendsSceneType::Operational, false}, Case{ExtendsSceneType::WithdrawRecord, false},
                        Case{ExtendsSceneType::CurrencyMallRecord, false}, Case{ExtendsSceneType::None, false},
                        Case{static_cast<ExtendsSceneType>(42), false}, Case{ExtendsSceneType::BonusPool, false}})
    EXPECT_EQ(QXSDKExtends::SceneEntrance(c.type), c.on) << ExtendsSceneTypeName(c.type);
}

// The switch stays on throughout and only the device's getAdId answer changes between the checks.
// The second answer must count at once, so an earlier refusal may not be remembered.
TEST_F(Extends, OfferWallTypesAlsoNeedAnAdvertisingId) {
  sdk::GameScenesMap m;
  m.coin_wall = 1;
  LogIn(m);
  layer->SetResult("getAdId", std::string("00000000-0000-0000-0000-000000000000"));
  EXPECT_FALSE(QXSDKExtends::SceneEntrance(ExtendsSceneType::IntegralWall));
  layer->SetResult("getAdId", std::string("ad-1"));
  for (auto t : {ExtendsSceneType::IntegralWall, ExtendsSceneType::IntegralWallRule, ExtendsSceneType::IntegralWallHome})
    EXPECT_TRUE(QXSDKExtends::SceneEntrance(t)) << ExtendsSceneTypeName(t);
}

TEST_F(Extends, GameCoinIsInvariantTextAndTellsItsListenersTheShownBalance) {
  // On an empty store the balance reads 0 and both rates read 1, so an unset rate leaves a balance
  // unchanged.
  EXPECT_EQ(QXCurrencyMallModel::GameCoin(), 0);
  EXPECT_EQ(QXCurrencyMallModel::GameCoinRate(), 1);
  EXPECT_EQ(QXCurrencyMallModel::GameCoinShowRate(), 1);
  QXCurrencyMallModel::SetGameCoin(3);  // no listener: only stored
  std::vector<double> shown;
  QXCurrencyMallModel::scoreSyncListener.AddListener([&](double v) { shown.push_back(v); });
  QXCurrencyMallModel::SetGameCoinShowRate(10000);
  EXPECT_TRUE(shown.empty()) << "the rate tells nobody";
  // Listeners get the balance times the show rate, 12.5 * 10000 = 125000, while the store keeps
  // the plain 12.5. One entry in the vector also shows that the earlier 3 is not reported
  // afterwards.
  QXCurrencyMallModel::SetGameCoin(12.5);
  EXPECT_EQ(engine::KeyValueStore::GetString("QX_SDK_GAME_COIN"), "12.5");
  EXPECT_EQ(QXCurrencyMallModel::GameCoin(), 12.5);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], 125000);
  engine::KeyValueStore::SetString("QX_SDK_GAME_COIN_SHOW_RATE", "n/a");
  EXPECT_EQ(QXCurrencyMallModel::GameCoinShowRate(), 1) << "an unreadable rate reads as its default";
  QXCurrencyMallModel::SetGameLevel(7);
  EXPECT_EQ(engine::KeyValueStore::GetInt("QX_SDK_GAME_LEVEL"), 7);
}

// Formatting by the current culture would write 12,5 here, and text saved under one culture could
// then be misread under another. The raw text is checked as well as the getters, since a writer
// and a reader that both used the comma would still agree with each other.
TEST_F(Extends, GameCoinTextStaysInvariantUnderCommaDecimalCultures) {
  for (const char* culture : {"de-DE", "pt-BR", "ru-RU"}) {
    engine::Culture::SetCurrent(culture);
    QXCurrencyMallModel::SetGameCoin(12.5);
    QXCurrencyMallModel::SetGameCoinShowRate(0.25);
    EXPECT_EQ(engine::KeyValueStore::GetString("QX_SDK_GAME_COIN"), "12.5") << culture;
    EXPECT_EQ(engine::KeyValueStore::GetString("QX_SDK_GAME_COIN_SHOW_RATE"), "0.25") << culture;
    EXPECT_EQ(QXCurrencyMallModel::GameCoin(), 12.5) << culture;
    EXPECT_EQ(QXCurrencyMallModel::GameCoinShowRate(), 0.25) << culture;
  }
  // The current culture is process-wide, so the last one of the loop, ru-RU, must not stay set for
  // later tests.
  engine::Culture::SetCurrent("en-US");
}

}  // namespace
