/*
 * Plays the newcomer plan through its home-screen icon, task page and intro, built from real
 * templates and fed with canned server replies. A test asks a model to show or draws the icon,
 * answers the task-set request, then taps nodes and reads texts, active flags and sent requests.
 * The icon and the pages work on the task set held by the task model, so counters and claims are
 * checked there as well as on screen. Time left is measured on a server clock that the tests can
 * push forward separately from the engine's. The last test checks the shared rules alone, without
 * any page.
 */
#include <fstream>

#include "frame/utils/StringUtils.h"

#include "platform/scene/Assets.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScrollRect.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareEntrance.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareRules.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskView.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareView.h"
#include "tests/reward_sdk/core/DocsShot.h"
#include "tests/reward_sdk/scenes/RewardFixture.h"

namespace ext = Drelmo::Sorvik::QXSDKExtends;
using ext::QXNewcomerWelfareEntrance;
using ext::QXNewcomerWelfareModel;
using ext::QXNewcomerWelfareTaskModel;
using ext::QXNewcomerWelfareTaskView;
using Rules = ext::QXNewcomerWelfareRules;
using WelfareType = sdk::PlayerInfo::NewcomerWelfareTaskType;

namespace {

constexpr int kDay = 86400;

// levels is the target and currentLevel the server's own count towards it. taked is 0 until the
// reward has been claimed, then 1.
nlohmann::json Task(int id, int day, const char* code, int levels, double amount, int taked = 0, int currentLevel = 0) {
  return {{"id", id}, {"day", day}, {"gameCode", code}, {"levels", levels}, {"amount", amount},
          {"taked", taked}, {"currentLevel", currentLevel}, {"title", std::string("task ") + std::to_string(id)}};
}

// Holds the plan at stage 1 with a controllable server clock, and offers helpers that answer
// requests, find pages and tap rows. The lookups return null for a page that is not open, so tests
// can use them to check that a page has closed.
class NewcomerPages : public BoxFixture {
 protected:
  void SetUp() override {
    BoxFixture::SetUp();
    ext::QXSDKExtends::Install();
    ResetModels();
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.newcomer_task = 1;
    sdk::FrameConst::loginInfo->accountDto.symbol = "$";
    engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 1);
    // The server clock runs on the test's clock, plus the time the app is away.
    sdk::TimeMgr::SetRealtimeSource([this] { return engine.clock().time() + away; });
    // Reset and sync follow the installation of the time source, so that the fixed server time
    // starts from the test's clock and not from the machine's.
    sdk::TimeMgr::Instance().Reset();
    sdk::TimeMgr::Instance().SyncTime(1700000000);
  }
  // Pages and icon go first and get a frame to disappear while the models they use are still in
  // place. The time source captures this fixture, so it has to be removed before the fixture dies.
  void TearDown() override {
    if (TaskPage()) sdk::SDKUIManager::Instance().DestroyView(Key(ext::ExtendsSceneType::NewcomerWelfareTask));
    if (IntroPage()) sdk::SDKUIManager::Instance().DestroyView(Key(ext::ExtendsSceneType::NewcomerWelfare));
    if (holder) engine::GameObject::Destroy(holder.get());
    engine.StepFrames(1);
    ResetModels();
    sdk::TimeMgr::SetRealtimeSource(nullptr);
    sdk::TimeMgr::Instance().Reset();
    BoxFixture::TearDown();
  }
  // Some tests also call this halfway through to forget the stored set. The data hook is installed
  // last, after the listener lists have been emptied and the instances replaced.
  static void ResetModels() {
    QXNewcomerWelfareTaskModel::infoSyncListener.RemoveAllListeners();
    QXNewcomerWelfareTaskModel::NewcomerWelfareDataListener.RemoveAllListeners();
    QXNewcomerWelfareTaskModel::ResetInstance();
    QXNewcomerWelfareModel::ResetInstance();
    QXNewcomerWelfareTaskModel::InstallDataHook();
  }
  static sdk::ExtendsViewKey Key(ext::ExtendsSceneType t) { return {static_cast<int>(t), ext::ExtendsSceneTypeName(t)}; }
  engine::GameObject* TaskPage() {
    return sdk::SDKUIManager::Instance().GetExtendsView(Key(ext::ExtendsSceneType::NewcomerWelfareTask));
  }
  engine::GameObject* IntroPage() {
    return sdk::SDKUIManager::Instance().GetExtendsView(Key(ext::ExtendsSceneType::NewcomerWelfare));
  }
  QXNewcomerWelfareTaskView* View() {
    engine::GameObject* p = TaskPage();
    return p ? p->GetComponent<QXNewcomerWelfareTaskView>() : nullptr;
  }
  // leftTime is a string so that tests can send malformed values such as "12.5". initAmount stays
  // at 0.5 whatever amount is, and an empty task vector becomes an empty JSON array.
  static std::string Set(const std::string& leftTime, const std::vector<nlohmann::json>& tasks, double amount = 0.5,
                         double withdrawAmount = 2, int duration = 7, int withdraw = 0) {
    return nlohmann::json{{"code", 0},
                          {"data", {{"amount", amount}, {"initAmount", 0.5}, {"leftTime", leftTime},
                                    {"duration", duration}, {"withdraw", withdraw}, {"withdrawAmount", withdrawAmount},
                                    {"taskList", nlohmann::json(tasks)}}}}
        .dump();
  }
  // The first frame lets the request go out. Two more follow the reply, so callers can read the
  // redrawn icon or the opened page straight away.
  void AnswerSet(const std::string& body) {
    engine.StepFrames(1);
    Reply("/api/newcomer_task", body);
    engine.StepFrames(2);
  }
  // The home-screen icon as the HUD holds it, under a canvas of its own.
  QXNewcomerWelfareEntrance* MakeIcon() {
    // Takes the icon's node from the shipped main layout instead of a copy, so renaming HomeExtras
    // or NewcomerWelfare there breaks these tests. The canvas and raycaster around it stand in for
    // the HUD.
    std::ifstream in(engine::Assets::Root() + "/UI/UIMain.json");
    nlohmann::json ui = nlohmann::json::parse(in);
    nlohmann::json node;
    for (const auto& c : ui["children"])
      if (c["name"] == "HomeExtras")
        for (const auto& e : c["children"])
          if (e["name"] == "NewcomerWelfare") node = e;
    nlohmann::json tree = {{"name", "Hud"}, {"rect", {{"stretch", true}}},
                           {"components", {{{"type", "Canvas"}}, {{"type", "GraphicRaycaster"}}}},
                           {"children", {node}}};
    holder = engine::Template::Instantiate(tree, nullptr, false);
    engine.StepFrames(1);
    return holder ? holder->GetComponentInChildren<QXNewcomerWelfareEntrance>() : nullptr;
  }
  bool IconShown() { return Active(holder.get(), "NewcomerWelfare/Icon"); }
  std::string IconText(const char* path) { return Shown(holder.get(), std::string("NewcomerWelfare/Icon/") + path); }
  // Returns null when the reply did not lead to an open page, which is why callers assert on the
  // result before they touch rows.
  engine::GameObject* OpenTaskPage(const std::string& body) {
    QXNewcomerWelfareTaskModel::Instance().Show(Listener("tasks"));
    AnswerSet(body);
    return TaskPage();
  }
  // A closed page or an index past the last tab gives null, and Tap turns that null into false, so
  // a missing tab fails the assertion instead of crashing.
  engine::GameObject* Tab(int i) {
    auto* v = View();
    return v && i < static_cast<int>(v->_ItemBtns.size()) ? v->_ItemBtns[static_cast<size_t>(i)].get() : nullptr;
  }
  engine::GameObject* Row(int j) {
    auto* v = View();
    return v && j < static_cast<int>(v->_Items.size()) ? v->_Items[static_cast<size_t>(j)].get() : nullptr;
  }
  // Steps a frame whether or not the tap landed, so that its effects are in place when the caller
  // looks.
  bool Tap(engine::GameObject* o) {
    std::string error;
    bool ok = o && engine::ProbeHooks().tapObject(*o, error);
    engine.StepFrames(1);
    return ok;
  }
  // The text is read only while the toast is active. A hidden toast keeps no say in the result and
  // reads as an empty string.
  std::string PageToast() { return Active(TaskPage(), "Root/toast") ? Shown(TaskPage(), "Root/toast/toastTxt") : ""; }

  // Seconds added to the server clock while the engine's clock stands still, as happens when the
  // app is in the background.
  double away = 0;
  // Root of the icon's canvas. Making another icon overwrites it, so the earlier one has to be
  // destroyed first.
  engine::Ref<engine::GameObject> holder;
};

}  // namespace

// The days badge from the time left, the target, the claimable sum of reached tasks of days up to today (updated
// at each counter increase), and the server's invite count replacing the local one.
TEST_F(NewcomerPages, IconBadges) {
  // The badge shows whole days left, rounded down: 2.5 days read as 2 and an hour as 0. With six
  // days left it stays hidden.
  struct Case {
    std::string leftTime;
    bool dayBadge;
    const char* dayText;
  } cases[] = {{std::to_string(6 * kDay), false, ""}, {std::to_string(5 * kDay / 2), true, "2"},
               {"3600", true, "0"}};
  // The three tasks separate the conditions for the claimable sum: the first waits for the
  // counter, the second also for day 6, and the invite is already at 2 of 2 by the server's count.
  const std::vector<nlohmann::json> tasks = {Task(1, 1, "game_level", 1, 0.3), Task(2, 6, "game_level", 1, 0.7),
                                Task(3, 1, "invite", 2, 0.2, 0, 2)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftTime);
    ResetModels();
    // The counters live in PlayerInfo and not in the models, so resetting the models would leave
    // the previous case's game_level at 1.
    sdk::PlayerInfo::SetNewcomerWelfareData(WelfareType::game_level, 0);
    sdk::PlayerInfo::SetNewcomerWelfareData(WelfareType::invite, 0);
    QXNewcomerWelfareEntrance* icon = MakeIcon();
    ASSERT_NE(icon, nullptr);
    AnswerSet(Set(c.leftTime, tasks));
    EXPECT_TRUE(IconShown());
    EXPECT_TRUE(QXNewcomerWelfareModel::Instance().isStar);
    // The icon shows withdrawAmount, here 2, and not the 0.5 collected so far.
    EXPECT_EQ(IconText("moneyTxt"), "<size=15>$</size>2");
    EXPECT_EQ(Active(holder.get(), "NewcomerWelfare/Icon/day"), c.dayBadge);
    if (c.dayBadge) {
      EXPECT_EQ(IconText("day/dayTxt"), StringUtils::Format(Text("Y days remaining"), {c.dayText}));
    }
    EXPECT_EQ(sdk::PlayerInfo::NewcomerWelfareInvite(), 2) << "the server's invite count";
    // The invite task is reached; day 6's task only counts once day 6 has come (the last case: day 7).
    const bool lastDay = c.leftTime == "3600";
    EXPECT_EQ(IconText("des/desTxt"), Text("Claim") + "$0.2");
    sdk::PlayerInfo::AddNewcomerWelfareData(WelfareType::game_level, 1);
    // One level reached adds task 1: 0.2 + 0.3 = 0.5. With an hour left the plan is on day 7, so
    // task 2 of day 6 joins in and the sum is 1.2.
    EXPECT_EQ(IconText("des/desTxt"), Text("Claim") + (lastDay ? "$1.2" : "$0.5"));
    EXPECT_EQ(QXNewcomerWelfareTaskModel::Instance().TaskSet()->taskList[0].currentLevel, 1)
        << "the icon counts on the model's own set";
    // TearDown only knows the icon that holder points to now, so each pass removes its own before
    // the next one is made.
    engine::GameObject::Destroy(holder.get());
    engine.StepFrames(1);
  }
}

// The countdown reads the deadline on the server clock: time away from the app counts; at zero the icon hides
// and the plan is over for good. A leftTime that is not a whole number reads as no time left, the stage stays.
TEST_F(NewcomerPages, IconCountdownAndItsEnd) {
  MakeIcon();
  AnswerSet(Set("100", {Task(1, 1, "game_level", 1, 0.3)}));
  ASSERT_TRUE(IconShown());
  auto* icon = QXNewcomerWelfareEntrance::instance();
  // Only the server clock jumps. A countdown that added up frame times would still read about 99
  // after the next 0.6 s, while the deadline gives 100 - 60 - 0.6, or about 39.
  away += 60;  // the app was away for a minute
  RunSeconds(0.6);
  EXPECT_NEAR(icon->updateTime, 40, 1);
  RunSeconds(40);
  EXPECT_FALSE(IconShown());
  EXPECT_EQ(QXNewcomerWelfareEntrance::NewcomerWelfareGuide(), -1);
  // Counted after the plan has ended, to show that a later FlushUI neither brings the icon back
  // nor asks the server again.
  const size_t asked = SentTo("/api/newcomer_task").size();
  icon->FlushUI();
  engine.StepFrames(1);
  EXPECT_FALSE(IconShown());
  EXPECT_EQ(SentTo("/api/newcomer_task").size(), asked);

  // The countdown left the stage at -1, which the setter treats as final, so the second half
  // restores 1 through the store.
  engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 1);
  ResetModels();
  // Emptied so that the message found below can only come from the malformed reply.
  logs.clear();
  icon->FlushUI();
  AnswerSet(Set("12.5", {}));
  EXPECT_FALSE(IconShown());
  EXPECT_TRUE(Logged("leftTime \"12.5\" is not a whole number"));
  // Gives the countdown time to run. If the unreadable value were handled as an expired deadline,
  // the stage would drop to -1 within this second.
  RunSeconds(1);
  EXPECT_EQ(QXNewcomerWelfareEntrance::NewcomerWelfareGuide(), 1);
}

// The day of the plan picks the tab, the tab states and the strip's position.
TEST_F(NewcomerPages, TaskPageDays) {
  // The day is the duration less the whole days left: 7 - 6 = 1, and with an hour left 7 - 0 = 7.
  // A full 7 days left gives day 0, so no tab is selected and day 1 counts as tomorrow. State 0 is
  // a day up to today, 1 is tomorrow, 2 is later.
  struct Case {
    int leftTime, day, selected;
    std::vector<int> states;
    float strip;
  } cases[] = {{6 * kDay, 1, 0, {0, 1, 2, 2, 2, 2, 2}, 0},
               {3600, 7, 6, {0, 0, 0, 0, 0, 0, 0}, 1},
               {7 * kDay, 0, -1, {1, 2, 2, 2, 2, 2, 2}, 0}};
  std::vector<nlohmann::json> tasks;
  // One task a day, so a selected tab has exactly one row and an unselected page has none.
  for (int day = 1; day <= 7; ++day) tasks.push_back(Task(day, day, "game_level", 1, 0.1));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.leftTime);
    ASSERT_NE(OpenTaskPage(Set(std::to_string(c.leftTime), tasks)), nullptr);
    QXNewcomerWelfareTaskView* v = View();
    EXPECT_EQ(v->dayCount, c.day);
    EXPECT_EQ(v->nowIndex, c.selected);
    ASSERT_EQ(v->_ItemBtns.size(), 7u);
    for (int i = 0; i < 7; ++i) {
      EXPECT_EQ(v->Tab(i)->state, c.states[static_cast<size_t>(i)]) << i;
      EXPECT_EQ(v->Tab(i)->isClick, i == c.selected) << i;
      // The node named lock is on for days up to tomorrow and off for the later ones in state 2.
      EXPECT_EQ(Active(Tab(i), "lock"), i == c.selected || c.states[static_cast<size_t>(i)] < 2) << i;
    }
    EXPECT_EQ(v->_Items.size(), c.selected < 0 ? 0u : 1u);
    // 0 is the left end of the strip and 1 the right end, so on the last day the strip is scrolled
    // all the way to day 7.
    EXPECT_FLOAT_EQ(v->itemBtnSR->horizontalNormalizedPosition(), c.strip);
    EXPECT_EQ(Shown(Tab(0), "layout/dayTxt"), StringUtils::Format(Text("DayY"), {1}));
    v->CloseView();
    engine.StepFrames(2);
  }
}

// Row texts and buttons, targets of 0, red dots only on days up to today, the deadline text, and the tabs: the
// selected one again does nothing, a later one toasts "Unlock tomorrow".
TEST_F(NewcomerPages, TaskPageRowsDotsAndTabs) {
  // Above task 1's target of 10 on purpose: the row has to cap its text at (10/10) and its bar at
  // 1.
  sdk::PlayerInfo::SetNewcomerWelfareData(WelfareType::game_level, 12);
  // Five whole days remain of seven, so today is 7 - 5 = 2 and the page opens on the second tab.
  const int left = 5 * kDay + 2 * 3600 + 3 * 60 + 4;  // day 2 of 7
  // Each row has a job: reached, not reached, already claimed with a target of 0, reached but due
  // tomorrow, and a gameCode without a counter. The two zeros at the end make the header's amount
  // and target both 0.
  engine::GameObject* page = OpenTaskPage(Set(std::to_string(left),
                                              {Task(1, 1, "game_level", 10, 0.3), Task(2, 1, "ad_num", 5, 0.4),
                                               Task(3, 2, "game_level", 0, 0.2, 1), Task(4, 3, "game_level", 1, 0.1),
                                               Task(5, 2, "dance", 3, 0.1)},
                                              0, 0));
  ASSERT_NE(page, nullptr);
  QXNewcomerWelfareTaskView* v = View();
  EXPECT_EQ(Shown(page, "Root/Header/timeTxt"), Text("Deadline") + "05:02:03:04");
  EXPECT_FLOAT_EQ(v->bar->fillAmount(), 1) << "a target of 0 reads as reached";
  EXPECT_EQ(v->nowIndex, 1);
  ASSERT_TRUE(Tap(Tab(0)));
  ASSERT_EQ(v->_Items.size(), 2u);
  EXPECT_EQ(Shown(Row(0), "coutTxt"), "(10/10)");
  EXPECT_EQ(Shown(Row(0), "rewardBg/Text"), "$0.3");
  EXPECT_FLOAT_EQ(v->Row(0)->bar->fillAmount(), 1);
  EXPECT_TRUE(Active(Row(0), "getBtn"));
  EXPECT_FALSE(Active(Row(0), "goBtn"));
  EXPECT_EQ(Shown(Row(1), "coutTxt"), "(0/5)");
  EXPECT_TRUE(Active(Row(1), "goBtn"));
  // Red dots: day 1 has a reached task; day 2's are claimed or unknown; day 3 is tomorrow (reached, no dot).
  std::vector<bool> dots;
  for (int i = 0; i < 7; ++i) dots.push_back(Active(Tab(i), "redPoint"));
  EXPECT_EQ(dots, (std::vector<bool>{true, false, false, false, false, false, false}));
  // Back to day 2 by a direct call. Its two rows are the claimed task with target 0 and the
  // unknown "dance" task.
  v->TaskBtnClick(1);
  EXPECT_TRUE(Active(Row(0), "riceived"));
  EXPECT_FALSE(Active(Row(1), "getBtn")) << "an unknown gameCode counts 0";
  EXPECT_FLOAT_EQ(v->Row(0)->bar->fillAmount(), 1) << "levels 0: full, no NaN";
  // The selected tab again changes nothing; a state-2 tab toasts and keeps the selection.
  const size_t rows = v->_Items.size();
  ASSERT_TRUE(Tap(Tab(1)));
  EXPECT_EQ(v->_Items.size(), rows);
  // Index 4 is day 5, three days ahead of today.
  ASSERT_TRUE(Tap(Tab(4)));
  EXPECT_EQ(v->nowIndex, 1);
  EXPECT_EQ(PageToast(), Text("Unlock tomorrow"));
  // Tomorrow's tab opens, its reached row answers with the toast and asks nothing.
  ASSERT_TRUE(Tap(Tab(2)));
  EXPECT_EQ(v->nowIndex, 2);
  // Taken before the tap, so that an unchanged count proves the early claim never reached the
  // server.
  const size_t claims = SentTo("/api/newcomer_task/take").size();
  ASSERT_TRUE(TapPath(Row(0), "getBtn"));
  EXPECT_EQ(SentTo("/api/newcomer_task/take").size(), claims);
  EXPECT_EQ(PageToast(), Text("Unlock tomorrow"));
  // Each toast keeps its own 2 s: a second one within them goes with the first one's timer.
  RunSeconds(1.5);
  // The first toast is about 1.5 s old here. After 0.6 s more its 2 s timer runs out and hides the
  // shared toast node, although this text has been up for only 0.6 s.
  v->ShowToast("second");
  RunSeconds(0.6);
  EXPECT_EQ(PageToast(), "");
}

// A go button closes the page and opens the task's own page through its model (each by its own switch).
TEST_F(NewcomerPages, GoButtons) {
  // The invite task leads to two requests, and each depends on its own scene switch. With both on,
  // the table can expect them in a fixed order.
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.invitation_ad_rebate = 1;
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.old_invited = 1;
  struct Case {
    const char* code;
    std::vector<const char*> opened;
  } cases[] = {{"game_level", {}}, {"invite", {"/api/invitation_ad/coin_start", "/api/invitation_ad/withdraw_start"}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // A target of 9 keeps the task unreached, since only then does the row offer goBtn instead of
    // getBtn.
    ASSERT_NE(OpenTaskPage(Set(std::to_string(6 * kDay), {Task(1, 1, c.code, 9, 0.3)})), nullptr);
    const size_t before = sent.size();
    ASSERT_TRUE(TapPath(Row(0), "goBtn"));
    engine.StepFrames(1);
    EXPECT_EQ(TaskPage(), nullptr);
    std::vector<std::string> asked;
    for (size_t i = before; i < sent.size(); ++i) asked.push_back(sent[i].request.url);
    // An assertion and not an expectation, because the loop below uses the same index for both
    // lists.
    ASSERT_EQ(asked.size(), c.opened.size());
    for (size_t i = 0; i < asked.size(); ++i) EXPECT_NE(asked[i].find(c.opened[i]), std::string::npos) << asked[i];
  }
}

// A claim marks the row received; a refused claim re-fetches and redraws from the server; a reply after the page
// is gone does nothing.
TEST_F(NewcomerPages, ClaimsAndTheirFailures) {
  // One level reaches the target of both tasks, so both rows start with a claim button.
  sdk::PlayerInfo::SetNewcomerWelfareData(WelfareType::game_level, 1);
  const std::vector<nlohmann::json> tasks = {Task(17, 1, "game_level", 1, 0.3), Task(18, 1, "game_level", 1, 0.2)};
  engine::GameObject* page = OpenTaskPage(Set(std::to_string(6 * kDay), tasks));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(TapPath(Row(0), "getBtn"));
  ASSERT_EQ(SentTo("/api/newcomer_task/take").size(), 1u);
  EXPECT_EQ(sent[SentTo("/api/newcomer_task/take").back()].request.body, R"({"id":17})");
  Reply("/api/newcomer_task/take", R"({"code":0,"data":{}})");
  engine.StepFrames(1);
  EXPECT_TRUE(Active(Row(0), "riceived"));
  EXPECT_FALSE(Active(Row(0), "getBtn"));
  // The mark is made in the model's own set, with no new fetch, so the row stays received when it
  // is drawn again.
  EXPECT_EQ(QXNewcomerWelfareTaskModel::Instance().TaskSet()->taskList[0].taked, 1);
  bool reported = false;
  for (const auto& [name, values] : Events())
    reported |= name == "newcomerstasks_gamelevel_claim_click" && values.value("newcomer_day", "") == "1";
  EXPECT_TRUE(reported);

  // The baseline for both halves below: the refusal on the open page adds one fetch, and the one
  // after the page has closed must add none.
  const size_t fetches = SentTo("/api/newcomer_task").size();
  ASSERT_TRUE(TapPath(Row(1), "getBtn"));
  Reply("/api/newcomer_task/take", R"({"code":1,"msg":"task not finished"})");
  engine.StepFrames(1);
  ASSERT_EQ(SentTo("/api/newcomer_task").size(), fetches + 1) << "a refused claim re-fetches";
  // Differs from the first set in two places, task 17 claimed and an amount of 0.8, so the header
  // text shows that the page was redrawn from this reply.
  Reply("/api/newcomer_task", Set(std::to_string(6 * kDay), {Task(17, 1, "game_level", 1, 0.3, 1),
                                                               Task(18, 1, "game_level", 1, 0.2)}, 0.8));
  engine.StepFrames(1);
  EXPECT_TRUE(Active(Row(0), "riceived"));
  EXPECT_TRUE(Active(Row(1), "getBtn")) << "still claimable";
  EXPECT_EQ(Shown(page, "Root/Header/moneyTxt"), "<size=50>$</size>0.8");

  ASSERT_TRUE(TapPath(Row(1), "getBtn"));
  // Closed while the claim is still unanswered, so the refusal below comes back to a page that no
  // longer exists.
  View()->CloseView();
  engine.StepFrames(2);
  ASSERT_EQ(TaskPage(), nullptr);
  Reply("/api/newcomer_task/take", R"({"code":1,"msg":"no"})");
  engine.StepFrames(1);
  EXPECT_EQ(SentTo("/api/newcomer_task").size(), fetches + 1) << "no page, no re-fetch";
}

// Below the target the cash-out toasts; at the target it opens the cash-out; after a cash-out it does nothing.
TEST_F(NewcomerPages, CashOut) {
  // The target is 5 in each case. 4.9 falls just short, 5 is exactly enough, and withdraw 1 means
  // the money has already been cashed out, which silences the button even though the amount would
  // do.
  struct Case {
    double amount;
    int withdraw;
    bool toast, opens;
  } cases[] = {{4.9, 0, true, false}, {5, 0, false, true}, {5, 1, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    engine::GameObject* page = OpenTaskPage(Set(std::to_string(6 * kDay), {}, c.amount, 5, 7, c.withdraw));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page, "Root/Header/Target/TitileMoneyTxt"), "$5");
    EXPECT_EQ(View()->withDrawBtn->interactable(), c.withdraw == 0);
    const size_t clicks = Count("newcomerstasks_withdraw_click");
    // Called directly and not by a tap, because the button is not interactable after a cash-out
    // and the handler's own check would go untested.
    View()->WithdrawClick();
    engine.StepFrames(1);
    EXPECT_EQ(PageToast(), c.toast ? Text("Please complete the following tasks first") : "");
    EXPECT_EQ(CommonView(sdk::SceneCommonType::Withdraw) != nullptr, c.opens);
    // A cash-out left over from the second case would make the third one look as if it had opened
    // another.
    if (auto* w = CommonView(sdk::SceneCommonType::Withdraw)) engine::GameObject::Destroy(w);
    // The click is reported before the outcome matters: both the toast and the cash-out count one,
    // and only the finished plan reports nothing.
    EXPECT_EQ(Count("newcomerstasks_withdraw_click"), clicks + (c.withdraw == 0 ? 1 : 0));
    sdk::SDKUIManager::Instance().DestroyView(Key(ext::ExtendsSceneType::NewcomerWelfareTask));
    engine.StepFrames(2);
  }
}

// The intro starts the plan, shows the starting amount, is raised by a native ad, and its button refreshes the
// icon and closes it; a second opening is refused.
TEST_F(NewcomerPages, IntroStartsThePlan) {
  // Replaces the fixture's stage 1 before the icon is made, since the intro opens only at 0 and
  // the icon has to start out hidden.
  engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 0);
  ASSERT_NE(MakeIcon(), nullptr);
  EXPECT_FALSE(IconShown());
  QXNewcomerWelfareModel::Instance().Show(Listener("intro"));
  AnswerSet(Set(std::to_string(6 * kDay), {}));
  engine::GameObject* intro = IntroPage();
  ASSERT_NE(intro, nullptr);
  engine.StepFrames(1);
  EXPECT_EQ(QXNewcomerWelfareEntrance::NewcomerWelfareGuide(), 1);
  EXPECT_EQ(Shown(intro, "Root/moneyTxt"), "<size=70>$</size>0.5");
  EXPECT_FALSE(Active(intro, "Root/icon"));
  EXPECT_EQ(NativeShows(), 1u);
  EXPECT_EQ(intro->Find("Root")->transform().offsetMin(), (engine::Vec2{0, 350})) << "raised while the native ad shows";
  DocsShot(engine, "sdk-newcomer-intro");
  ASSERT_TRUE(TapPath(intro, "Root/withDrawBtn"));
  engine.StepFrames(1);
  EXPECT_EQ(IntroPage(), nullptr);
  EXPECT_TRUE(IconShown());
  // Emptied so that the whole journal can be compared: the second opening must leave the refusal
  // and nothing else.
  journal.clear();
  QXNewcomerWelfareModel::Instance().Show(Listener("intro"));
  engine.StepFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"intro:fail()"}));
}

// The rules the pages share, at their edges.
TEST(NewcomerRules, TextsAndDays) {
  // The fields are days, hours, minutes and seconds. A deadline already passed shows zeros and no
  // minus sign.
  EXPECT_EQ(Rules::TimeText(kDay + 2 * 3600 + 3 * 60 + 4), "01:02:03:04");
  EXPECT_EQ(Rules::TimeText(-5), "00:00:00:00");
  EXPECT_EQ(Rules::CountText(12, 10), "(10/10)");
  struct Case {
    // The fill is value / target, held at 1: 4.9 / 5 = 0.98 and 7 / 5 gives 1. A target of 0
    // counts as full before any division, so 0 / 0 cannot produce NaN.
    double value, target;
    float fill;
  } fills[] = {{4.9, 5, 0.98f}, {0, 0, 1}, {3, 0, 1}, {7, 5, 1}};
  for (const Case& c : fills) EXPECT_FLOAT_EQ(Rules::Fill(c.value, c.target), c.fill) << c.value << "/" << c.target;
  // Only whole days left are subtracted from the duration, so 3599 seconds count as none and the
  // plan is on its last day, 7.
  EXPECT_EQ(Rules::PlanDay(7, 6 * kDay), 1);
  EXPECT_EQ(Rules::PlanDay(7, 7 * kDay), 0);
  EXPECT_EQ(Rules::PlanDay(7, 3599), 7);
  // Only plain digits pass. "1e5" could be read as 100000 by a lenient parser, but here it gives
  // no value, just like "12.5" in the countdown test.
  EXPECT_FALSE(Rules::LeftSeconds("1e5"));
  EXPECT_EQ(Rules::LeftSeconds("86400"), 86400);
}
