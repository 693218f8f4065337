#include <gtest/gtest.h>

#include "frame/utils/RandomUtils.h"
#include "platform/device/Device.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Probes.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneView.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

// The packed page, without a partner offer unless a test configures the partner.
class LuckyDrawPage : public PackedPageFixture {
 protected:
  void ResetModels() override { QXLuckyDrawPhoneModel::ResetInstance(); }
  void TearDown() override {
    RandomUtils::SetSourceForTest(nullptr, nullptr);
    PackedPageFixture::TearDown();
  }
  engine::GameObject* Page() {
    return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::LuckyDrawPhone));
  }
  engine::GameObject* Open() {
    QXLuckyDrawPhoneModel::Instance().Show(nullptr);
    StepUntil([&] { return Page() != nullptr; });
    engine.StepFrames(2);
    return Page();
  }
  // A descendant by name, or by "name/child/..." below the first descendant of that name.
  engine::GameObject* Obj(const std::string& path) {
    engine::GameObject* page = Page();
    if (!page) return nullptr;
    auto slash = path.find('/');
    engine::GameObject* first = page->FindDeep(path.substr(0, slash));
    return first && slash != std::string::npos ? first->Find(path.substr(slash + 1)) : first;
  }
  void Tap(const char* name) {
    engine::GameObject* o = Obj(name);
    ASSERT_TRUE(o) << name;
    std::string error;
    ASSERT_TRUE(engine::ProbeHooks().tapObject(*o, error)) << name << ": " << error;
    engine.StepFrames(1);
  }
  std::string Text(const char* name) {
    engine::GameObject* o = Obj(name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  bool Active(const char* name) {
    engine::GameObject* o = Obj(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(LuckyDrawPage, TheSignInKeyBuysADrawThatStopsOnThePickedPrizeAndCreditsIt) {
  ASSERT_TRUE(Open());
  auto* view = Page()->GetComponent<QXLuckyDrawPhoneView>();
  ASSERT_TRUE(view);
  EXPECT_EQ(Text("title"), "lucky_draw_2024_summer");
  EXPECT_EQ(Text("Cell0/Text"), "2 keys");
  EXPECT_EQ(Text("keyTxt"), "1");
  // Without an offer only the sign-in row shows.
  EXPECT_TRUE(Active("task0"));
  EXPECT_FALSE(Active("task1"));
  Tap("task0/redeemButton");
  EXPECT_EQ(Text("keyTxt"), "2");
  EXPECT_FALSE(Active("task0/redeemButton"));
  EXPECT_EQ(Text("task0/taskCountTxt"), "1/1");

  // r = 30 falls on the second entry's share (30..34): the phone key.
  RandomUtils::SetSourceForTest([](int, int) { return 30; }, nullptr);
  Tap("drawBtn");
  EXPECT_EQ(Text("keyTxt"), "1");
  EXPECT_TRUE(view->lockView);
  Tap("close");  // ignored while the board turns
  ASSERT_TRUE(Page());
  ASSERT_TRUE(StepUntil([&] { return !view->lockView; }, 2000));
  EXPECT_EQ(view->drawIndex, 1);
  EXPECT_EQ(view->board()->halo(), 1);
  EXPECT_TRUE(Active("Cell1/select"));
  EXPECT_TRUE(Active("TipsView"));
  EXPECT_EQ(Text("TipsText"), "phone key");
  EXPECT_EQ(Text("phoneInfoCountTxt"), "1/10");
  EXPECT_EQ(engine::KeyValueStore::GetInt("EveryDayDrawCount"), 14);
  Tap("TipsOk");
  EXPECT_FALSE(Active("TipsView"));
  Tap("close");
  engine.StepFrames(2);
  EXPECT_FALSE(Page());
}

TEST_F(LuckyDrawPage, NoDrawsLeftShowsTheToastAndSpendsNothing) {
  ASSERT_TRUE(Open());
  engine::KeyValueStore::SetInt("EveryDayDrawCount", 0);
  Tap("drawBtn");
  EXPECT_TRUE(Active("toast"));
  EXPECT_EQ(Text("keyTxt"), "1");
  EXPECT_FALSE(Page()->GetComponent<QXLuckyDrawPhoneView>()->lockView);
  EXPECT_TRUE(Logged("lucky_draw_click"));
}

TEST_F(LuckyDrawPage, TheVisitToThePartnerAddsAKeyWhenTheAppComesBack) {
  engine::Settings::Set("partners.lazada",
                        {{"host", host_ + "/lazada"},
                         {"appKey", "k"},
                         {"memberId", "1"},
                         {"campaigns", nlohmann::json::array({{{"campaign_id", "12345678901234"},
                                                               {"deeplink", "lazada://gw?c=1"},
                                                               {"click_url", host_ + "/lazada/track/click?c=1"},
                                                               {"click_tracking_url", host_ + "/lazada/track/clicktracking?c=1"}}})}});
  ASSERT_TRUE(Open());
  EXPECT_EQ(Text("task0/nameTxt"), "Visit the partner shop");
  // Coming back without having opened the partner asks nothing.
  engine::Device::NotifyFocus(false);
  engine::Device::NotifyFocus(true);
  engine.StepFrames(2);
  EXPECT_EQ(Requests("/overseas_game_service/api/game/lazada/query"), 0u);
  Tap("task0/redeemButton");
  EXPECT_TRUE(StepUntil([&] { return Requests("/lazada/track/clicktracking") == 1; }));
  engine::Device::NotifyFocus(false);
  engine::Device::NotifyFocus(true);
  ASSERT_TRUE(StepUntil([&] { return Text("keyTxt") == "2"; }));
  EXPECT_EQ(Text("task0/taskCountTxt"), "1/1");
  EXPECT_FALSE(Active("task0/redeemButton"));
  // Counted: later returns ask no more.
  engine::Device::NotifyFocus(false);
  engine::Device::NotifyFocus(true);
  engine.StepFrames(5);
  EXPECT_EQ(Requests("/overseas_game_service/api/game/lazada/query"), 1u);
}

}  // namespace
