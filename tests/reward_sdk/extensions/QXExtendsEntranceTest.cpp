/*
 * Checks the entrance icons: when one shows, which events it reports, what a tap opens, and when
 * the points-mall badge lights. Icons are built from JSON templates written into the fixture's
 * root, against a login made by Switches, and a refresh of the icon reads that login and leaves a
 * report in the logs that Reported counts. The login, the logs, the template cache, the key-value
 * store and the hub model outlive a single icon, so each loop puts them back to a known state
 * before the next row. Order matters throughout: the login is set before the icon is built, since
 * building it already runs the first refresh.
 */
#include <gtest/gtest.h>

#include "platform/fx/Animation.h"
#include "platform/json/Json.h"
#include "platform/ui/Controls.h"
#include "platform/store/KeyValueStore.h"
#include "platform/scene/Probes.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"
#include "reward_sdk/extensions/tasks/QXOperationalModel.h"
#include "tests/reward_sdk/extensions/StandinPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using T = ExtendsSceneType;

namespace {

// Icons built from a template against a login whose every switch has one value.
class QXExtendsEntranceTest : public StandinPageFixture {
 protected:
  // The hub model is a singleton, so it is reset on both sides of a test. Otherwise a sceneType
  // left by one test could satisfy the check at the end of the click test.
  void SetUp() override {
    StandinPageFixture::SetUp();
    QXOperationalModel::ResetInstance();
  }
  void TearDown() override {
    QXOperationalModel::ResetInstance();
    StandinPageFixture::TearDown();
  }
  // Replaces the whole login rather than editing it, so a second call in the same test changes
  // what the next refresh reads. The map goes through text because the test builds it with
  // nlohmann while FromJson takes the engine's own Json type.
  static void Switches(int value) {
    nlohmann::json all = nlohmann::json::object();
    for (const char* k : {"Balance", "invitation", "daily_task", "new_user_envelope", "invitation_ad_rebate",
                          "ad_rebate", "lucky_draw", "coin_wall", "bonus_pool", "newcomer_task", "christmas",
                          "old_invited", "new_lucky_wheel", "custom_withdraw", "guess_color"})
      all[k] = value;
    sdk::LoginInfo info;
    info.configDto.gameScenesMap = engine::json::FromJson<sdk::GameScenesMap>(engine::json::Json::parse(all.dump()));
    sdk::FrameConst::SetLoginInfo(info);
  }
  // Writes a one-component template named after the type, then loads and instantiates it without a
  // parent. The template cache is cleared after the write so that an earlier load of the same path
  // is not reused. Returns null when the template does not load, which callers assert on.
  engine::GameObject* Icon(T type) {
    const std::string path = std::string("icons/") + ExtendsSceneTypeName(type);
    root->Write(path + ".json", R"({"name":"Icon","components":[{"type":"QXExtendsEntrance","sceneType":")" +
                                    std::string(ExtendsSceneTypeName(type)) + R"("}],"children":[{"name":"Btn"}]})");
    engine::Template::ClearCache();
    auto tree = engine::Template::Load(path);
    return tree ? engine::Template::Instantiate(*tree, nullptr) : nullptr;
  }
  // Counts log lines, not occurrences. The comma after the event name makes the match end there,
  // so an event whose name merely begins with this one is not counted.
  size_t Reported(const std::string& event) const {
    size_t n = 0;
    for (const auto& l : logs)
      if (l.find("上报事件：" + event + ",") != std::string::npos) ++n;
    return n;
  }
};

// Expected behaviour of one icon, separate from the production QXExtendsEntrance::Row used further
// down. A null show or click means that no event is checked for that type.
struct Row {
  T type;
  const char* show;
  const char* click;
  bool switched = true;  // the login has a switch for it (DailyTask has none, so its icon never shows)
};
// Event names are matched as exact text, so their uneven capitals matter. NewcomerWelfareTask has
// to stay last, because the click test reads its log after the loop.
const Row kRows[] = {
    {T::InviteTask, "invite_entrance_show", "invite_entrance_click"},
    {T::DailyTask, "daily_task_entrance_show", "daily_task_entrance_click", false},
    {T::LuckyDrawPhone, "lucky_draw_entrance_show", "lucky_draw_entrance_click"},
    {T::FriendRebate, "friend_rebate_entrance_show", "friend_rebate_entrance_click"},
    {T::PointsMall, "Points_Mall_entrance_show", "Points_Mall_entrance_click"},
    {T::IntegralWall, "Integral_Wall_entrance_show", "Integral_Wall_entrance_click"},
    {T::BonusPool, "bonus_pool_entrance_show", "bonus_pool_entrance_click"},
    {T::OldInvited, "OldInvited_entrance_show", "OldInvited_entrance_click"},
    {T::NewLuckyWheel, "NewWheel_entrance_show", "NewWheel_entrance_click"},
    {T::CurrencyMall, "Current_Mall_entrance_show", "Current_Mall_entrance_click"},
    {T::GuessColor, "Guess_Color_entrance_show", "Guess_Color_entrance_click"},
    {T::Operational, nullptr, nullptr},
    {T::NewcomerWelfareTask, nullptr, nullptr},
};

TEST_F(QXExtendsEntranceTest, ShownExactlyWhileTheSwitchIsOneWithItsShowEventPerRefresh) {
  // The value 2 shows that a switch counts as on only at exactly 1, not at just any nonzero
  // number.
  for (int value : {0, 1, 2}) {
    Switches(value);
    for (const Row& row : kRows) {
      logs.clear();
      engine::GameObject* icon = Icon(row.type);
      ASSERT_NE(icon, nullptr) << ExtendsSceneTypeName(row.type);
      // DailyTask is the exception: with every switch at 1 it still expects a hidden icon, because
      // its row has switched set to false.
      const bool on = row.switched && value == 1;
      EXPECT_EQ(icon->activeSelf(), on) << ExtendsSceneTypeName(row.type) << " switch " << value;
      if (row.show) {
        EXPECT_EQ(Reported(row.show), on ? 1u : 0u) << row.show;
      }
      // No per-frame poll: a later switch change shows only on the next refresh, which reports again.
      Switches(value == 1 ? 0 : 1);
      engine.StepFrames(2);
      EXPECT_EQ(icon->activeSelf(), on) << ExtendsSceneTypeName(row.type);
      icon->GetComponent<QXExtendsEntrance>()->FlushUI();
      // The flip above turned 1 into 0 and both 0 and 2 into 1, so the expectation is the reverse
      // of the first one. With value 2, for example, the icon starts hidden and shows after
      // FlushUI.
      const bool onAfter = row.switched && value != 1;
      EXPECT_EQ(icon->activeSelf(), onAfter) << ExtendsSceneTypeName(row.type);
      if (row.show) {
        // The logs were cleared before the icon was built, so this total covers both refreshes.
        // Exactly one of them finds the switch on, hence one report and not two; DailyTask, with
        // no switch, gets none.
        EXPECT_EQ(Reported(row.show), (on || onAfter) ? 1u : 0u) << row.show;
      }
      // The flipped login would otherwise carry over to the next row, whose icon must be built
      // under the value being tested.
      Switches(value);
      icon->Destroy();
      engine.StepFrames(1);
    }
  }
}

TEST_F(QXExtendsEntranceTest, AllIconsRefreshOnDemand) {
  Switches(0);
  engine::GameObject* a = Icon(T::GuessColor);
  engine::GameObject* b = Icon(T::Operational);
  Switches(1);
  // Both icons were built while hidden, so this also shows that FlushAll reaches inactive icons.
  QXExtendsEntrance::FlushAll();
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  a->Destroy();
  // From here on only b may be touched. The second FlushAll has to cope with one icon gone and
  // still refresh the other.
  engine.StepFrames(1);
  Switches(0);
  QXExtendsEntrance::FlushAll();
  EXPECT_FALSE(b->activeSelf());
}

TEST_F(QXExtendsEntranceTest, ClicksReportTheirEventAndOpenThroughTheModel) {
  Switches(1);
  for (const Row& row : kRows) {
    // Clearing on each pass ties the click count, and the check that no "no page opens for" line
    // appears, to this row alone.
    logs.clear();
    // OpenView is called by type with no icon built, so what is tested is the entrance table and
    // its models, not the button wiring.
    QXExtendsEntrance::OpenView(row.type);
    if (row.click) {
      EXPECT_EQ(Reported(row.click), 1u) << row.click;
    }
    const QXExtendsEntrance::Row* entry = QXExtendsEntrance::RowOf(row.type);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->open) << ExtendsSceneTypeName(row.type) << " opens a page";
    EXPECT_FALSE(Logged("no page opens for"));
  }
  // The logs hold only the last pass of the loop, so this depends on NewcomerWelfareTask being the
  // final row of kRows.
  EXPECT_TRUE(Logged("NewcomerWelfareTask"));
  EXPECT_TRUE(QXExtendsEntrance::RowOf(T::NewcomerWelfareTask)->open) << "opens the task page through its model";
  // The lucky draw reports its click after the open; the others before.
  EXPECT_TRUE(QXExtendsEntrance::RowOf(T::LuckyDrawPhone)->reportAfterOpen);
  // The hub's icon went through the hub's model.
  EXPECT_EQ(QXOperationalModel::Instance().sceneType, T::Operational);
  // A login switch alone does not make an entrance: Switches sets a "christmas" key too, yet this
  // type has no row and the lookup gives null.
  EXPECT_EQ(QXExtendsEntrance::RowOf(T::ChristmasTask), nullptr);
}

// The points-mall badge lights for the first paid new-user-envelope cash-out, once for good; the record fetch's
// loading overlay comes down on every outcome.
TEST_F(QXExtendsEntranceTest, PointsMallBadgeForThePaidEnvelopeAndTheOverlayDownOnEveryOutcome) {
  // One server answer to the record fetch; lit is the expected state of both the badge and the
  // stored flag.
  struct Reply {
    const char* name;
    int status;
    const char* body;
    bool lit;
  };
  // The first element of beanList decides. A 2 in front lights the badge even with a 0 behind it,
  // while a 2 in second place behind a 1 does not.
  const Reply replies[] = {
      {"newest paid", 200, R"({"code":0,"data":{"beanList":[{"transferStatus":2},{"transferStatus":0}]}})", true},
      {"newest under review", 200, R"({"code":0,"data":{"beanList":[{"transferStatus":1},{"transferStatus":2}]}})",
       false},
      {"no records", 200, R"({"code":0,"data":{"beanList":null}})", false},
      {"refused", 200, R"({"code":1,"msg":"no"})", false},
      {"status fault", 500, R"({"code":1})", false},
  };
  std::vector<std::function<void(const sdk::SdkHttpResult&)>> pending;
  std::vector<std::string> bodies;
  // Keeps the completion callback instead of answering at once, so the test can look at the
  // loading overlay while the request is still open. Requests to other addresses are dropped and
  // get no reply.
  sdk::SDKTool::SetSender([&](const sdk::SdkHttpRequest& r, std::function<void(const sdk::SdkHttpResult&)> done) {
    if (r.url.find("/api/pointsWithdraw/withdrawRecord") == std::string::npos) return;
    bodies.push_back(r.body);
    pending.push_back(std::move(done));
  });
  // The child names are looked up by the tests and must stay as they are. Both badge parts start
  // inactive, and the clip loops so that it is still playing when it is checked a frame later.
  root->Write("icons/Mall.json", R"({"name":"Icon","components":[{"type":"QXExtendsEntrance","sceneType":"PointsMall"}],
      "children":[{"name":"Btn"},
                  {"name":"light","active":false,"components":[{"type":"Animation","clips":{"light":{"loop":true}}}]},
                  {"name":"new","active":false}]})");
  auto Loading = [] { return sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading); };
  // True only if the light is active, its clip is playing and the "new" mark is active. A false
  // result therefore means that at least one is off, which is why the tap check below also looks
  // at the light by itself.
  auto lit = [](engine::GameObject* icon) {
    auto* clip = icon->Find("light")->GetComponent<engine::Animation>();
    return icon->Find("light")->activeSelf() && clip->IsPlaying("light") && icon->Find("new")->activeSelf();
  };
  for (const Reply& reply : replies) {
    Switches(1);
    sdk::FrameConst::SetAdHeader(R"({"prdId":"18","deviceId":"d1"})");
    // The first reply lights the badge and stores this flag, and a stored flag stops further
    // requests. Without the delete, the second row would find nothing pending.
    engine::KeyValueStore::DeleteKey(QXExtendsEntrance::kNewUserRewardGuideKey);
    pending.clear();
    engine::Template::ClearCache();
    engine::GameObject* icon = engine::Template::Instantiate(*engine::Template::Load("icons/Mall"), nullptr);
    engine.StepFrames(1);
    ASSERT_EQ(pending.size(), 1u) << reply.name;
    EXPECT_TRUE(Loading()) << reply.name;
    pending[0](sdk::SdkHttpResult{reply.status, reply.body, ""});
    engine.StepFrames(1);
    EXPECT_EQ(lit(icon), reply.lit) << reply.name;
    // The default of 0 makes a missing key and a stored 0 look the same; what matters is that only
    // the paid case leaves a 1.
    EXPECT_EQ(engine::KeyValueStore::GetInt(QXExtendsEntrance::kNewUserRewardGuideKey, 0), reply.lit ? 1 : 0)
        << reply.name;
    EXPECT_FALSE(Loading()) << reply.name;
    if (reply.lit) {
      // Once lit, no later refresh asks again; a tap puts the badge out.
      icon->GetComponent<QXExtendsEntrance>()->FlushUI();
      engine.StepFrames(1);
      // pending is cleared only at the start of a row, so a count of 1 is still the original
      // request.
      EXPECT_EQ(pending.size(), 1u);
      icon->Find("Btn")->GetComponent<engine::Button>()->onClick.Invoke();
      EXPECT_FALSE(lit(icon));
      EXPECT_FALSE(icon->Find("light")->activeSelf());
    }
    icon->Destroy();
    engine.StepFrames(1);
  }
  // bodies is not cleared between rows, so its front is the very first request sent.
  EXPECT_EQ(bodies.front(), R"({"data":{"sysCode":"new_user_envelope"}})");
  // The sender captured pending and bodies by reference, and both are locals of this test, so it
  // is taken out before they go.
  sdk::SDKTool::ResetSender();
}

}  // namespace
