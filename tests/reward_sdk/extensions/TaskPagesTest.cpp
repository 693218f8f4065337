/*
 * Drives the invite page and the daily task page as a user would and checks texts, pictures, bar
 * fills, requests and logs. A test calls Show on a model, waits in Open for the view, taps objects
 * found by name and then waits until the view's own data has changed, since that happens only
 * after the reply was handled. The lookup helpers hand back a marker for a missing object, so a
 * failed check prints a readable value. Views close and rebuild their rows along the way, so
 * pointers to rows or pages have to be fetched again after such a step.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "frame/language/LanguagesTool.h"
#include "platform/scene/Probes.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/widgets/QXScrollGridVertical.h"
#include "reward_sdk/core/widgets/QXWidgets.h"
#include "reward_sdk/extensions/tasks/DailyTaskModel.h"
#include "reward_sdk/extensions/tasks/InviteItem.h"
#include "reward_sdk/extensions/tasks/InviteTaskModel.h"
#include "reward_sdk/extensions/tasks/LineItem.h"
#include "reward_sdk/extensions/tasks/QXDailyTaskView.h"
#include "reward_sdk/extensions/tasks/QXInviteTaskView.h"
#include "reward_sdk/extensions/tasks/TaskItem.h"
#include "tests/reward_sdk/core/DocsShot.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

const std::string G = "/overseas_game_service";
const std::string kInvitation = G + "/api/invitation";
const std::string kDailyStart = G + "/api/game/daily_task/start";
const std::string kDailyFinished = G + "/api/game/daily_task/finished";
const std::string kApply = G + "/api/game/withdraw/apply";

class TaskPages : public PackedPageFixture {
 protected:
  // Both models are reset because the daily task page leads to the invite page and back, so one
  // test can use both.
  void ResetModels() override {
    InviteTaskModel::ResetInstance();
    DailyTaskModel::ResetInstance();
  }
  engine::GameObject* Page(ExtendsSceneType type) { return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(type)); }
  template <class V>
  V* Open(ExtendsSceneType type) {
    // Gives null when the page does not come up in time, and also when it lacks the component V,
    // so callers assert on the result before using it.
    if (!StepUntil([&] { return Page(type) != nullptr; })) return nullptr;
    return Page(type)->GetComponent<V>();
  }
  static engine::GameObject* Find(engine::GameObject* under, const char* name) {
    return under ? under->FindDeep(name) : nullptr;
  }
  static std::string TextOf(engine::GameObject* under, const char* name) {
    engine::GameObject* o = Find(under, name);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    // The marker differs from an empty text, which a row can really show: the login row's
    // taskProgress is "".
    return t ? t->text() : "<none>";
  }
  static std::string SpriteOf(engine::GameObject* under, const char* name) {
    engine::GameObject* o = Find(under, name);
    auto* i = o ? o->GetComponent<engine::Image>() : nullptr;
    return i && i->sprite() ? i->sprite()->path : "<none>";
  }
  static float FillOf(engine::GameObject* under, const char* name) {
    engine::GameObject* o = Find(under, name);
    auto* i = o ? o->GetComponent<engine::Image>() : nullptr;
    // A fill runs from 0 to 1, so -1 for a missing image cannot pass for a real value.
    return i ? i->fillAmount() : -1;
  }
  void Tap(engine::GameObject* o) {
    // A failed assertion leaves only this helper and not the calling test, which goes on with its
    // next line.
    ASSERT_NE(o, nullptr);
    std::string error;
    // The tap goes through the probe hook, which explains a refusal in error. The frame after it
    // lets the page act on the tap before the caller checks.
    ASSERT_TRUE(engine::ProbeHooks().tapObject(*o, error)) << error;
    engine.StepFrames(1);
  }
  // Waits for the request's loading view to come down.
  bool Settled() {
    return StepUntil([] { return !sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading); });
  }
  std::string ToastText() {
    auto* toast = sdk::QXToastView::Instance.get();
    // Reads the text only while the toast is running, so a toast that has ended does not count.
    return toast && toast->running && toast->contentText ? toast->contentText->text() : "<none>";
  }
  // Compares whole entries, unlike Logged, which accepts a part of a line.
  bool Has(const std::string& entry) const {
    return std::find(journal.begin(), journal.end(), entry) != journal.end();
  }
  // The user ids the grid's visible cells show, top first.
  std::vector<std::string> ShownFriends(QXInviteTaskView& view) {
    std::vector<std::pair<int, std::string>> cells;
    // The order of the cell list need not be the order on screen, so each active cell's index is
    // paired with its user id and the pairs are sorted: (1, b), (0, a) comes out as a, b.
    for (const auto& ref : view.grid()->cellList())
      if (ref && ref->activeSelf())
        cells.emplace_back(ref->GetComponent<sdk::QXScrollGridCell>()->index(),
                           ref->GetComponent<InviteItem>()->info().userId);
    std::sort(cells.begin(), cells.end());
    std::vector<std::string> out;
    for (auto& c : cells) out.push_back(c.second);
    return out;
  }
  // Called before the page opens in the two tests that expect the card button after a cash-out.
  static void PayByCard() { sdk::FrameConst::loginInfo->accountDto.currency = "usd"; }
};

TEST_F(TaskPages, InviteTaskMeasuresItsCellsPagesOnceAndShowsAFriendsId) {
  InviteTaskModel::Instance().Show(Listener("invite"));
  auto* view = Open<QXInviteTaskView>(ExtendsSceneType::InviteTask);
  ASSERT_NE(view, nullptr);
  engine::GameObject* page = view->gameObject();
  EXPECT_EQ(TextOf(page, "inviteTargetText"), "Invite 5 friends");
  EXPECT_EQ(TextOf(page, "inviteReward"), sdk::FrameConst::loginInfo->accountDto.symbol + "1");
  // Either trace of the page's report is accepted, the tracked event or the log line.
  EXPECT_TRUE(Has("event:invite_page_show") || Logged("invite_page_show"));

  // The first friend has four games: a row filled with them, out of sight, gives the grid its cell height.
  engine::GameObject* sizing = view->sizingRow();
  ASSERT_NE(sizing, nullptr);
  EXPECT_FLOAT_EQ(sizing->transform().anchoredPosition().x, QXInviteTaskView::kSizingRowPos);
  EXPECT_FLOAT_EQ(sizing->transform().anchoredPosition().y, QXInviteTaskView::kSizingRowPos);
  // The grid must not start yet: its cell height comes from the sizing row, which needs time to be
  // laid out.
  EXPECT_FALSE(view->grid()->inited());
  engine.Advance(0.25);
  engine.StepFrames(2);
  ASSERT_TRUE(view->grid()->inited());
  EXPECT_GT(sizing->transform().size().y, 128.f) << "taller than the template row";
  // The spacing is part of the cell height: a row 200 high with a spacing of 10 would give 210.
  EXPECT_FLOAT_EQ(view->grid()->cellHeight(), sizing->transform().size().y + view->grid()->spacing);
  EXPECT_EQ(view->grid()->cellCount(), 10);
  std::vector<std::string> shown = ShownFriends(*view);
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.front(), view->inviteds.front().userId);
  engine::GameObject* firstCell = nullptr;
  // The cell is looked up by its index, because the first entry of the list need not be the top
  // row.
  for (const auto& ref : view->grid()->cellList())
    if (ref && ref->GetComponent<sdk::QXScrollGridCell>()->index() == 0) firstCell = ref.get();
  ASSERT_NE(firstCell, nullptr);
  // The filled game lines start at child 1, as the rows do in Rows and Steps below.
  EXPECT_EQ(TextOf(firstCell->FindDeep("task_content")->child(1), "progress"), "<color=#03AE07>5</color>/5");

  // Ten friends: the bottom asks page 2 once however often it is reached; its two rows end the paging.
  auto* control = Find(page, "InviteItemContent")->GetComponent<sdk::QXScrollRectControl>();
  control->OnBottom();
  // This second call comes while page 2 is still on its way and must not send another request.
  control->OnBottom();
  ASSERT_TRUE(StepUntil([&] { return view->inviteds.size() == 12u; }));
  nlohmann::json sent = Control("GET", "requests?path=" + kInvitation);
  // Page 1 from the opening and page 2 from the bottom make two requests. The body is recorded as
  // text, so it is parsed once more to read pageNo.
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(sent.back()["body"].get<std::string>())["data"]["pageNo"], 2);
  EXPECT_EQ(view->grid()->cellCount(), 12);
  control->OnBottom();
  engine.StepFrames(5);
  EXPECT_EQ(Requests(kInvitation), 2u);
  EXPECT_TRUE(Logged("邀请用户没有下一页"));
  std::set<std::string> ids;
  // The insert reports false for an id already in the set, which would happen if a page were
  // appended twice.
  for (const auto& f : view->inviteds) EXPECT_TRUE(ids.insert(f.userId).second) << f.userId;

  // A tap on an avatar shows that friend's id; OK puts the pop-up away.
  Tap(firstCell->FindDeep("avatar_btn"));
  EXPECT_TRUE(Find(page, "userIdBg")->activeSelf());
  EXPECT_EQ(TextOf(page, "userIdText"), view->inviteds.front().userId);
  Tap(Find(page, "userId_btn_ok"));
  EXPECT_FALSE(Find(page, "userIdBg")->activeSelf());
  engine.Advance(3.6);
  DocsShot(engine, "sdk-invite-task");
}

TEST_F(TaskPages, InvitePagesFailedOrLateChangeNothing) {
  InviteTaskModel::Instance().Show(nullptr);
  auto* view = Open<QXInviteTaskView>(ExtendsSceneType::InviteTask);
  ASSERT_NE(view, nullptr);
  auto* control = view->gameObject()->FindDeep("InviteItemContent")->GetComponent<sdk::QXScrollRectControl>();
  // A failed page 2 is asked again on the next bottom, and its rows then come once.
  Fault({{"path", kInvitation}, {"code", 1}, {"msg", "busy"}});
  control->OnBottom();
  // The failure has to clear the in-flight state, or the next bottom would be ignored.
  ASSERT_TRUE(StepUntil([&] { return !view->pages().inFlight(); }));
  EXPECT_EQ(view->inviteds.size(), 10u);
  // Only a good reply moves the paging on, so after the failure page 2 is still the next one.
  EXPECT_EQ(view->pages().nextPage(), 2);
  control->OnBottom();
  ASSERT_TRUE(StepUntil([&] { return view->inviteds.size() == 12u; }));
  // A reply that arrives after the page closed is dropped.
  InviteTaskModel::ResetInstance();
  // Closing the view and resetting the model lets the second half start again from page 1.
  view->CloseView();
  engine.StepFrames(1);
  InviteTaskModel::Instance().Show(nullptr);
  view = Open<QXInviteTaskView>(ExtendsSceneType::InviteTask);
  ASSERT_NE(view, nullptr);
  // The reference turns null when the view is destroyed, whereas the plain pointer must not be
  // used after CloseView.
  engine::Ref<QXInviteTaskView> old(view);
  // The delay keeps the reply back until the view has been closed two lines further on.
  Fault({{"path", kInvitation}, {"delay_ms", 300}});
  view->gameObject()->FindDeep("InviteItemContent")->GetComponent<sdk::QXScrollRectControl>()->OnBottom();
  view->CloseView();
  // The late reply still takes the loading view down.
  EXPECT_TRUE(Settled());
  // By now the late reply has been handled, and the view it was meant for is gone.
  EXPECT_FALSE(old.get());
}

TEST_F(TaskPages, InviteProgressDecidesTheCashOutFace) {
  InviteTaskModel::Instance().Show(nullptr);
  auto* view = Open<QXInviteTaskView>(ExtendsSceneType::InviteTask);
  ASSERT_NE(view, nullptr);
  // The fills fit a count of the invites not yet cashed in: 3 of 5 gives 0.6, and 10 done with one
  // target of 5 taken leaves 5, so 1.0 and a cash-out. A target of 0 or below gives an empty bar
  // and no cash-out, with no division by it.
  struct Case {
    int completed, target, taked;
    float fill;
    bool cash;
  } cases[] = {{3, 5, 0, 0.6f, false}, {10, 5, 1, 1.0f, true}, {7, 0, 0, 0.f, false}, {2, -3, 0, 0.f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.completed) + "/" + std::to_string(c.target) + "/" + std::to_string(c.taked));
    // Starts from a copy of the page's real data, so only the three numbers under test differ.
    YRData_Invite data = view->info;
    data.inviteCompleted = c.completed, data.inviteTarget = c.target, data.taked = c.taked;
    view->UpdateView(data);
    EXPECT_NEAR(FillOf(view->gameObject(), "slider"), c.fill, 1e-5);
    EXPECT_EQ(view->isCanWithDraw, c.cash);
    EXPECT_NE(SpriteOf(view->gameObject(), "withdraw").find(c.cash ? "button_green" : "button_grey"), std::string::npos);
  }
  EXPECT_TRUE(Logged("inviteTarget 0"));
  // Below the target the button sends nothing.
  view->OnWithDraw();
  engine.StepFrames(5);
  EXPECT_EQ(Requests(kApply), 0u);
}

TEST_F(TaskPages, InviteCashOutAtTheTargetShowsTheCardAndItsGuideOnce) {
  PayByCard();
  InviteTaskModel::Instance().Show(nullptr);
  auto* view = Open<QXInviteTaskView>(ExtendsSceneType::InviteTask);
  ASSERT_NE(view, nullptr);
  // The default data already meets the target, so the page can cash out as soon as it opens.
  ASSERT_TRUE(view->isCanWithDraw);
  EXPECT_FALSE(Find(view->gameObject(), "creditCardBtn")->activeSelf());
  Tap(Find(view->gameObject(), "withdraw"));
  // Waits for the view's data and not for the request count, which rises before the reply has been
  // handled.
  ASSERT_TRUE(StepUntil([&] { return view->info.taked == 1; }));
  EXPECT_EQ(Requests(kApply), 1u);
  EXPECT_EQ(view->info.canTakeNum, 0);
  EXPECT_FALSE(view->isCanWithDraw);
  // The cash-out uses up one target of 5 invites, which leaves none towards the next, so the bar
  // is empty again.
  EXPECT_NEAR(FillOf(view->gameObject(), "slider"), 0.f, 1e-5);
  EXPECT_TRUE(Find(view->gameObject(), "creditCardBtn")->activeSelf());
  // The stored flag is what keeps the guide from opening a second time.
  EXPECT_EQ(engine::KeyValueStore::GetInt("QX_SHOW_INVITE_GUIDE", 0), 1);
  auto& ui = sdk::SDKUIManager::Instance();
  EXPECT_NE(ui.GetCommonView(sdk::SceneCommonType::GuideView_ButtonClick), nullptr);
  // Once per install: the card shows on every later view, its guide no more.
  ui.DestroyView(sdk::SceneCommonType::GuideView_ButtonClick);
  engine.StepFrames(1);
  // The first guide was destroyed just above, so a guide found after this update could only be a
  // new one.
  view->UpdateView(view->info);
  engine.StepFrames(1);
  EXPECT_TRUE(Find(view->gameObject(), "creditCardBtn")->activeSelf());
  EXPECT_EQ(ui.GetCommonView(sdk::SceneCommonType::GuideView_ButtonClick), nullptr);
}

// The daily task's rows, top first: gameCode -> its row.
std::map<std::string, TaskItem*> Rows(QXDailyTaskView& view) {
  std::map<std::string, TaskItem*> out;
  engine::GameObject* content = view.gameObject()->FindDeep("taskItemContent");
  // Child 0 is not a filled row and is skipped. The check for being alive leaves out rows that
  // were destroyed but still hang under the content.
  for (size_t i = 1; i < content->childCount(); ++i)
    if (auto* item = content->child(i)->GetComponent<TaskItem>(); item && content->child(i)->IsAlive())
      out[item->info().gameCode] = item;
  return out;
}
// Returns the live steps in the order they stand under the content. A cash-out can rebuild them,
// so the pointers are good only until then.
std::vector<LineItem*> Steps(QXDailyTaskView& view) {
  std::vector<LineItem*> out;
  engine::GameObject* content = view.gameObject()->FindDeep("lineItemContent");
  for (size_t i = 1; i < content->childCount(); ++i)
    if (auto* item = content->child(i)->GetComponent<LineItem>(); item && content->child(i)->IsAlive()) out.push_back(item);
  return out;
}

TEST_F(TaskPages, DailyTaskClaimsAStepCashesOutAndComesBackFromTheInvitePage) {
  PayByCard();
  // The score has to be on the server before Show, because the page reads it with its start
  // request.
  Control("POST", "balances", {{"balances", {{"daily_task", 0.5}}}});
  DailyTaskModel::Instance().Show(Listener("daily"));
  auto* view = Open<QXDailyTaskView>(ExtendsSceneType::DailyTask);
  ASSERT_NE(view, nullptr);
  engine::GameObject* page = view->gameObject();
  EXPECT_EQ(TextOf(page, "remainDaysText"), "7");
  EXPECT_TRUE(Logged("daily_task_page_show"));
  // Steps 0.5 and 2 with a score of 0.5: half the bar, the first step a cash-out button at 275 of 550.
  EXPECT_NEAR(FillOf(page, "progress"), 0.5f, 1e-5);
  std::vector<LineItem*> steps = Steps(*view);
  ASSERT_EQ(steps.size(), 2u);
  // The steps are spread evenly and not by amount: the first of two stands at 550 * 1 / 2 = 275,
  // while 0.5 out of 2 would put it at 137.5.
  EXPECT_FLOAT_EQ(steps[0]->gameObject()->transform().anchoredPosition().x, 275.f);
  EXPECT_FLOAT_EQ(steps[1]->gameObject()->transform().anchoredPosition().x, 550.f);
  // A score of 0.5 just reaches the first step, so it has a button, and the step at 2 has none.
  EXPECT_TRUE(Find(steps[0]->gameObject(), "btn")->activeSelf());
  EXPECT_FALSE(Find(steps[1]->gameObject(), "btn")->activeSelf());
  EXPECT_TRUE(Find(steps[0]->gameObject(), "Line")->activeSelf());
  EXPECT_FALSE(Find(steps[1]->gameObject(), "Line")->activeSelf()) << "the last step has no divider";

  // Rows: login is complete (Claim), the others go to their scenes (GO); icons by gameCode.
  std::map<std::string, TaskItem*> rows = Rows(*view);
  ASSERT_EQ(rows.size(), 4u);
  engine::GameObject* login = rows["login"]->gameObject();
  EXPECT_NE(SpriteOf(login, "taskBtnText").find("Claim"), std::string::npos);
  // A row shows either a picture in taskBtnText or a text in taskProgress. A claimable row uses
  // the picture and leaves the text empty, and a GO row does the opposite.
  EXPECT_EQ(TextOf(login, "taskProgress"), "");
  EXPECT_NE(SpriteOf(login, "icon").find("daily_task_entrance"), std::string::npos);
  EXPECT_EQ(TextOf(login, "taskTitle"), "Log in <color=\"#19D71E\">1</color>/1");
  EXPECT_EQ(TextOf(rows["Slot"]->gameObject(), "taskProgress"), "GO");
  EXPECT_FALSE(Find(rows["Slot"]->gameObject(), "taskBtnText")->activeSelf());
  EXPECT_NE(SpriteOf(rows["invitation"]->gameObject(), "icon").find("invate_icon"), std::string::npos);
  DocsShot(engine, "sdk-daily-task");

  // Claim: the "Success" toast, the row finished and grey, the score moves the bar.
  Tap(Find(login, "claimBtn"));
  ASSERT_TRUE(StepUntil([&] { return view->_taskInfo.tasks[0].taked == 1; }));
  EXPECT_EQ(ToastText(), LanguagesTool::Ins().GetTextByKey("Success"));
  EXPECT_NE(SpriteOf(login, "taskBtnText").find("Finished"), std::string::npos);
  EXPECT_NE(SpriteOf(login, "claimBtn").find("btn_grey"), std::string::npos);
  // The claim adds 0.05 to the score of 0.5. Each step owns half of the bar, so the first half is
  // full and the second holds 0.05 of the 1.5 between 0.5 and 2: 0.5 + 0.5 * 0.05 / 1.5 is about
  // 0.517.
  EXPECT_NEAR(FillOf(page, "progress"), 0.5f + 0.5f * 0.05f / 1.5f, 1e-4);
  EXPECT_TRUE(Logged("daily_task_click_claim, 属性：{\"gameCode\":\"login\",\"levels\":\"1\"}"));
  Tap(Find(login, "claimBtn"));
  // Gives a wrongly sent second claim time to reach the server before the count is checked.
  engine.StepFrames(5);
  EXPECT_EQ(Requests(kDailyFinished), 1u) << "a finished row does nothing";

  // The reached step cashes out once: it turns into a marker and the card button shows, with its guide.
  Tap(Find(Steps(*view)[0]->gameObject(), "btn"));
  // Status 2 marks a step that has been cashed out, and the view takes it over once the reply is
  // in.
  ASSERT_TRUE(StepUntil([&] { return view->_taskInfo.withdrawAmounts[0].status == 2; }));
  nlohmann::json apply = nlohmann::json::parse(Control("GET", "requests?path=" + kApply).back()["body"].get<std::string>());
  EXPECT_EQ(apply["businessCode"], "daily_task");
  // The id is that of the step and not of the task, the same 81 that the click event reports as
  // withdraw_id.
  EXPECT_EQ(apply["id"], 81);
  EXPECT_TRUE(Logged("daily_task_withdraw_click, 属性：{\"amount\":\"0.5\",\"withdraw_id\":\"81\"}"));
  engine.StepFrames(1);
  // Fetched again, because the pointers from before the cash-out may belong to rows that were
  // replaced.
  steps = Steps(*view);
  ASSERT_EQ(steps.size(), 2u);
  EXPECT_FALSE(Find(steps[0]->gameObject(), "btn")->activeSelf());
  EXPECT_TRUE(Find(steps[0]->gameObject(), "icon")->activeSelf());
  EXPECT_TRUE(Find(page, "btn_credit")->activeSelf());
  EXPECT_EQ(engine::KeyValueStore::GetInt("QX_SHOW_DAILY_TASK_GUIDE", 0), 1);
  // Puts the guide away before the test goes on with the page itself.
  sdk::SDKUIManager::Instance().DestroyView(sdk::SceneCommonType::GuideView_ButtonClick);
  engine.StepFrames(1);

  // GO on the invitation: the invite page opens and the daily task closes; the invite page's close brings the
  // daily task back with a fresh request.
  Tap(Find(Rows(*view)["invitation"]->gameObject(), "claimBtn"));
  ASSERT_NE(Open<QXInviteTaskView>(ExtendsSceneType::InviteTask), nullptr);
  engine.StepFrames(2);
  // From here on view, page and the row pointers belong to a closed page, so the rest works with
  // newly opened views.
  EXPECT_EQ(Page(ExtendsSceneType::DailyTask), nullptr);
  engine.Advance(3.6);
  engine.StepFrames(2);
  Tap(Find(Page(ExtendsSceneType::InviteTask), "closeBtn"));
  engine.StepFrames(1);
  EXPECT_EQ(Page(ExtendsSceneType::InviteTask), nullptr);
  auto* again = Open<QXDailyTaskView>(ExtendsSceneType::DailyTask);
  ASSERT_NE(again, nullptr);
  // One start request from the first Show and one from the return, so the page did not come back
  // with old data.
  EXPECT_EQ(Requests(kDailyStart), 2u);
  EXPECT_EQ(again->_taskInfo.tasks[0].taked, 1) << "the server's record of the day";
  EXPECT_EQ(again->_taskInfo.withdrawAmounts[0].status, 2);
}

TEST_F(TaskPages, DailyTaskClaimFaultShowsTheNetworkErrorAndKeepsTheRow) {
  DailyTaskModel::Instance().Show(nullptr);
  auto* view = Open<QXDailyTaskView>(ExtendsSceneType::DailyTask);
  ASSERT_NE(view, nullptr);
  Fault({{"path", kDailyFinished}, {"code", 1}, {"msg", "no"}});
  engine::GameObject* login = Rows(*view)["login"]->gameObject();
  Tap(Find(login, "claimBtn"));
  // Two waits are needed: the count shows that the request arrived, and the loading view coming
  // down shows that its reply was handled.
  ASSERT_TRUE(StepUntil([&] { return Requests(kDailyFinished) == 1u; }));
  ASSERT_TRUE(Settled());
  engine.StepFrames(2);
  EXPECT_EQ(ToastText(), LanguagesTool::Ins().GetTextByKey("NetworkError"));
  EXPECT_TRUE(Logged("<color=#FF0000>领取日常任务奖励失败</color> 返回结果="));
  EXPECT_EQ(view->_taskInfo.tasks[0].taked, 0);
  EXPECT_NE(SpriteOf(login, "taskBtnText").find("Claim"), std::string::npos);
  // No balance is set in this test, so the bar starts at 0, and the failed claim must leave it
  // there.
  EXPECT_NEAR(FillOf(view->gameObject(), "progress"), 0.f, 1e-5);
  // The row claims on the next tap.
  Tap(Find(login, "claimBtn"));
  // The fault was used up by the first claim, and because taked stayed 0 the row can still be
  // claimed.
  ASSERT_TRUE(StepUntil([&] { return view->_taskInfo.tasks[0].taked == 1; }));
}

TEST_F(TaskPages, DailyTaskGuideOpensNothingAndItsButtonOpensTheTask) {
  DailyTaskModel::Instance().ShowGuideView(Listener("guide"));
  EXPECT_EQ(Page(ExtendsSceneType::DailyTaskGuide), nullptr);
  EXPECT_TRUE(Has("guide:fail()")) << "no switch: the guide never opens";
  // Its page, opened by hand, hands over to the daily task.
  sdk::SDKUIManager::Instance().ShowView(ViewKey(ExtendsSceneType::DailyTaskGuide), nullptr);
  // Shown through the view manager by its key, which goes round the model and its refusal.
  engine::GameObject* guide = Page(ExtendsSceneType::DailyTaskGuide);
  ASSERT_NE(guide, nullptr);
  Tap(guide->FindDeep("btn"));
  ASSERT_NE(Open<QXDailyTaskView>(ExtendsSceneType::DailyTask), nullptr);
  // The guide has to close itself when it hands over, or both pages would be open at once.
  EXPECT_EQ(Page(ExtendsSceneType::DailyTaskGuide), nullptr);
}

}  // namespace
