/*
 * Drives the newcomer task page from the task set it shares with the model. Awake resolves the
 * template references; Start publishes the page, hooks its buttons and runs Init, where InitData
 * must come first because the tabs, rows and red points read its taskList and dayCount. Choosing a
 * tab binds pooled row objects to that day's tasks, while a claim or a refresh redraws the rows in
 * place. Marks such as taked and withdraw are written to the shared set, so the model sees them
 * too.
 */
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskView.h"

#include <algorithm>
#include <cmath>

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/scene/Clock.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/report/TrackModel.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareRules.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using Rules = QXNewcomerWelfareRules;

namespace {

engine::Ref<QXNewcomerWelfareTaskView>& Open() {
  static engine::Ref<QXNewcomerWelfareTaskView> open;
  return open;
}

std::string Text(const char* key) { return LanguagesTool::Ins().GetTextByKey(key); }

}  // namespace

QXNewcomerWelfareTaskView* QXNewcomerWelfareTaskView::Instance() { return Open().get(); }

void QXNewcomerWelfareTaskView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXNewcomerWelfareTaskView>("QXNewcomerWelfareTaskView");
}

void QXNewcomerWelfareTaskView::Awake() {
  QXExtendsView::Awake();
  bar = core::TemplateRef<engine::Image>(*this, "bar");
  moneyTxt = core::TemplateRef<engine::Text>(*this, "moneyTxt");
  TitileMoneyTxt = core::TemplateRef<engine::Text>(*this, "TitileMoneyTxt");
  timeTxt = core::TemplateRef<engine::Text>(*this, "timeTxt");
  tipsTxt = core::TemplateRef<engine::Text>(*this, "tipsTxt");
  toastTxt = core::TemplateRef<engine::Text>(*this, "toastTxt");
  closeBtn = core::TemplateRef<engine::Button>(*this, "closeBtn");
  withDrawBtn = core::TemplateRef<engine::Button>(*this, "withDrawBtn");
  itemBtnsContent = core::TemplateObject(*this, "itemBtnsContent");
  itemContent = core::TemplateObject(*this, "itemContent");
  toast = core::TemplateObject(*this, "toast");
  itemBtnSR = core::TemplateRef<engine::ScrollRect>(*this, "itemBtnSR");
  itemSR = core::TemplateRef<engine::ScrollRect>(*this, "itemSR");
  if (auto* refs = GetComponent<engine::ReferenceCollector>()) {
    itemBtn = refs->GetResource("itemBtn");
    item = refs->GetResource("item");
  }
}

void QXNewcomerWelfareTaskView::Start() {
  // Published here and not in Awake, so Instance() does not return this page until it has started.
  Open() = engine::Ref<QXNewcomerWelfareTaskView>(this);
  engine::Ref<QXNewcomerWelfareTaskView> self(this);
  if (auto* b = closeBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->CloseView();
    });
  if (auto* b = withDrawBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->WithdrawClick();
    });
  Init();
}

void QXNewcomerWelfareTaskView::OnDestroy() {
  // Cleared only while it still points at this page, so a newer page that has already registered
  // itself stays reachable.
  if (Open().get() == this) Open() = {};
  QXExtendsView::OnDestroy();
}

void QXNewcomerWelfareTaskView::Init() {
  InitData();
  InitItemBtns();
  CheckRedPoint();
}

void QXNewcomerWelfareTaskView::InitData() {
  QXNewcomerWelfareTaskModel& model = QXNewcomerWelfareTaskModel::Instance();
  task = model.SharedTaskSet();
  taskList.clear();
  // Without a task set the day groups end up empty, and the texts, bar, dayCount and updateTime
  // keep their former values.
  if (!task) return;
  updateTime = model.SecondsLeft();
  TimingEvent(static_cast<std::int64_t>(updateTime));
  // The groups hold pointers into task->taskList, valid only while `task` keeps this set alive and
  // its list is not resized. Replace `task` and taskList together, as this method does.
  for (QXNewcomerTaskItem& t : task->taskList) taskList[t.day].push_back(&t);
  if (auto* t = moneyTxt.get()) t->SetText(StringUtils::Format(kMoneyStr, {Rules::Symbol(), task->amount}));
  if (auto* t = TitileMoneyTxt.get()) t->SetText(Rules::Symbol() + StringArg(task->withdrawAmount).ToText());
  if (auto* b = bar.get()) b->SetFillAmount(Rules::Fill(task->amount, task->withdrawAmount));
  // Needs the updateTime read above: the plan day is worked out from the plan's duration and the
  // seconds left.
  dayCount = Rules::PlanDay(task->duration, updateTime);
  if (auto* b = withDrawBtn.get()) b->SetInteractable(task->withdraw == 0);
}

// Returns the pool's object for position `at`, creating it from the template when the slot is
// missing or its object is gone. Callers ask for 0, 1, 2 and so on and stop at the first null, so
// a new object appended at the end lands exactly at index `at`. Returns null without a template
// name or a parent, or when instantiation fails.
engine::GameObject* QXNewcomerWelfareTaskView::Pooled(std::vector<engine::Ref<engine::GameObject>>& pool, size_t at,
                                                      const std::string& tmpl, engine::GameObject* content) {
  if (at < pool.size() && pool[at]) return pool[at].get();
  if (tmpl.empty() || !content) return nullptr;
  engine::GameObject* o = engine::Template::Instantiate(tmpl, content);
  if (!o) return nullptr;
  o->transform().SetLocalScale({1, 1, 1});
  o->transform().SetLocalEulerAngles({0, 0, 0});
  if (at < pool.size())
    pool[at] = o;
  else
    pool.emplace_back(o);
  return o;
}

void QXNewcomerWelfareTaskView::InitItemBtns() {
  // Tabs are hidden, not destroyed: the pool still holds them, and Pooled hands the same objects
  // out again below.
  for (auto& tab : _ItemBtns)
    if (auto* o = tab.get()) o->SetActive(false);
  _ItemBtns.clear();
  engine::Ref<QXNewcomerWelfareTaskView> self(this);
  for (int i = 0; i < Rules::kTabs; ++i) {
    engine::GameObject* o = Pooled(_ItemBtnPools, static_cast<size_t>(i), itemBtn, itemBtnsContent.get());
    if (!o) break;
    // Records are keyed by object, so a tab reused from the pool gets its earlier record back and
    // only runs Init again.
    auto& record = NewcomerWelfareTaskItemBtns[o];
    if (!record) record = std::make_unique<NewcomerWelfareTaskItemBtn>();
    o->SetActive(true);
    // Moving each tab to the end in turn makes the sibling order match the tab index, whatever
    // order the pool objects had before.
    o->SetAsLastSibling();
    record->Init(i, o, [self](int index) {
      if (auto* v = self.get()) v->TaskBtnClick(index);
    });
    _ItemBtns.emplace_back(o);
  }
  // Selects the current day's tab, or the last one once the plan has passed it: with seven tabs,
  // day 3 gives index 2 and day 9 gives index 6. Day 0 gives -1, which equals the initial
  // nowIndex, so TaskBtnClick returns at once and no rows are built.
  TaskBtnClick(std::min(Rules::kTabs, dayCount) - 1);
  if (auto* sr = itemBtnSR.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*sr->gameObject());
  // This is an integer division: with seven tabs, days 0 to 6 give position 0 and day 7 gives 1.
  // The layout is rebuilt first so that the position applies to the tabs just placed.
  if (auto* sr = itemBtnSR.get()) sr->SetHorizontalNormalizedPosition(static_cast<float>(dayCount / Rules::kTabs));
  CheckDay(dayCount);
}

// Finds the record of a shown tab. An index out of range or an object without a record gives null,
// which callers have to check.
NewcomerWelfareTaskItemBtn* QXNewcomerWelfareTaskView::Tab(int index) {
  if (index < 0 || index >= static_cast<int>(_ItemBtns.size())) return nullptr;
  auto it = NewcomerWelfareTaskItemBtns.find(_ItemBtns[static_cast<size_t>(index)].get());
  return it == NewcomerWelfareTaskItemBtns.end() ? nullptr : it->second.get();
}

NewcomerWelfareTaskItem* QXNewcomerWelfareTaskView::Row(int position) {
  if (position < 0 || position >= static_cast<int>(_Items.size())) return nullptr;
  auto it = NewcomerWelfareTaskItems.find(_Items[static_cast<size_t>(position)].get());
  return it == NewcomerWelfareTaskItems.end() ? nullptr : it->second.get();
}

void QXNewcomerWelfareTaskView::CheckDay(int day) {
  for (int i = 0; i < static_cast<int>(_ItemBtns.size()); ++i)
    if (auto* tab = Tab(i)) tab->SetState(Rules::TabState(i, day));
}

void QXNewcomerWelfareTaskView::CheckRedPoint() {
  // Without a task set the condition is false, so the red points are switched off.
  for (int i = 0; i < static_cast<int>(_ItemBtns.size()); ++i)
    if (auto* tab = Tab(i)) tab->RedPoint(task && Rules::RedPoint(*task, i, dayCount));
}

void QXNewcomerWelfareTaskView::ClickOneItemBtn(int index) {
  for (int i = 0; i < static_cast<int>(_ItemBtns.size()); ++i)
    if (auto* tab = Tab(i)) tab->ShowClick(i == index);
}

// Shows the tasks of the tab at `index`. Choosing the selected tab again does nothing, so this
// cannot serve to redraw the current day; InitRows does that.
void QXNewcomerWelfareTaskView::TaskBtnClick(int index) {
  if (index == nowIndex) return;
  nowIndex = index;
  ClickOneItemBtn(index);
  for (auto& row : _Items)
    if (auto* o = row.get()) o->SetActive(false);
  _Items.clear();
  // Tab indices start at 0 and plan days at 1, so tab 0 looks up day 1. A day without tasks leaves
  // _Items empty.
  auto day = taskList.find(index + 1);
  if (day != taskList.end()) {
    for (size_t j = 0; j < day->second.size(); ++j) {
      engine::GameObject* o = Pooled(_ItemPools, j, item, itemContent.get());
      if (!o) break;
      auto& record = NewcomerWelfareTaskItems[o];
      if (!record) record = std::make_unique<NewcomerWelfareTaskItem>();
      o->SetActive(true);
      o->SetAsLastSibling();
      _Items.emplace_back(o);
      // The last argument tells whether the plan has reached this day: with dayCount 3 it is true
      // for tabs 0 to 2 and false from tab 3 on.
      record->Init(index, static_cast<int>(j), o, *day->second[j], index < dayCount);
    }
  }
  if (auto* sr = itemSR.get()) {
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*sr->gameObject());
    sr->SetVerticalNormalizedPosition(1);
  }
}

// Binds the rows already shown to the selected day's tasks again. It adds and removes no row
// objects and leaves the scroll position alone; a row beyond the day's task count is skipped.
void QXNewcomerWelfareTaskView::InitRows() {
  auto day = taskList.find(nowIndex + 1);
  for (int j = 0; j < static_cast<int>(_Items.size()); ++j) {
    NewcomerWelfareTaskItem* row = Row(j);
    if (!row || day == taskList.end() || j >= static_cast<int>(day->second.size())) continue;
    row->Init(nowIndex, j, _Items[static_cast<size_t>(j)].get(), *day->second[static_cast<size_t>(j)],
              nowIndex < dayCount);
  }
}

// Writes the claim into the shared set first, because the redraw reads it from there. A tab or
// position that matches no task marks nothing, but the refresh still runs.
void QXNewcomerWelfareTaskView::Claimed(int tab, int position) {
  auto day = taskList.find(tab + 1);
  if (day != taskList.end() && position >= 0 && position < static_cast<int>(day->second.size()))
    day->second[static_cast<size_t>(position)]->taked = 1;
  RefreshData(false);
}

void QXNewcomerWelfareTaskView::RefreshData(bool netRequest) {
  // A local redraw is enough when rows are on screen and no request was asked for. With no rows
  // shown, even a call with false goes to the server.
  if (!netRequest && !_Items.empty()) return InitRows();
  QXSDKExtends::ShowLoading();
  engine::Ref<QXNewcomerWelfareTaskView> self(this);
  QXNewcomerWelfareTaskModel::Instance().ReqConfig(
      [self](const auto&) {
        // Hidden before the page is checked, so the loading display goes away even if the page was
        // closed during the request.
        QXSDKExtends::HideLoading();
        QXNewcomerWelfareTaskView* v = self.get();
        if (!v) return;
        // InitData has to run first: it replaces the set and the day groups that the rows and red
        // points are then drawn from. On failure none of this runs and the page keeps its present
        // data.
        v->InitData();
        v->InitRows();
        v->CheckRedPoint();
      },
      [](const std::string&) { QXSDKExtends::HideLoading(); });
}

void QXNewcomerWelfareTaskView::Tick(float deltaTime) {
  // The model gathers frame time in _time and rewrites updateTime when half a second is full;
  // other frames leave the text untouched. dayCount is not part of this and changes only in
  // InitData.
  if (!QXNewcomerWelfareTaskModel::Instance().CountdownTick(_time, deltaTime, updateTime)) return;
  TimingEvent(static_cast<std::int64_t>(updateTime));
}

void QXNewcomerWelfareTaskView::Update() { Tick(engine::Time::deltaTime()); }

void QXNewcomerWelfareTaskView::TimingEvent(std::int64_t seconds) {
  if (auto* t = timeTxt.get()) t->SetText(Text("Deadline") + TimeText(seconds));
}

std::string QXNewcomerWelfareTaskView::TimeText(std::int64_t seconds, bool) { return Rules::TimeText(seconds); }

void QXNewcomerWelfareTaskView::WithdrawClick() {
  if (!task || task->withdraw != 0) return;
  // Reported before the amount is compared, so a tap with too little collected counts as well.
  core::TrackModel::ReportEvent("newcomerstasks_withdraw_click", {});
  // Reaching the target exactly is enough: 50 of 50 goes on to the cash-out, 49 of 50 shows the
  // toast.
  if (task->amount < task->withdrawAmount) return ShowToast(Text("Please complete the following tasks first"));
  auto info = std::make_shared<core::QXWithdrawInfo>();
  info->amount = task->withdrawAmount;
  info->type = core::QXWithdrawType::newcomer_task;
  info->id = 1;
  info->withdrawType = "";
  info->payIcon = "";
  engine::Ref<QXNewcomerWelfareTaskView> self(this);
  // The callback keeps its own hold on the set, so the withdraw mark reaches it even if the page
  // has closed or loaded another set meanwhile. The button is touched only if the page still
  // exists.
  std::shared_ptr<QXnewcomerTask> set = task;
  core::QXWithdrawView::ShowView(info, [self, set] {
    set->withdraw = 1;
    if (auto* v = self.get())
      if (auto* b = v->withDrawBtn.get()) b->SetInteractable(false);
  });
}

engine::Routine QXNewcomerWelfareTaskView::HideToastLater() {
  co_await engine::WaitSeconds(kToastSeconds);
  // Each toast keeps its own wait: a second toast within 2 s goes with the first one's.
  if (engine::GameObject* t = toast.get()) t->SetActive(false);
}

void QXNewcomerWelfareTaskView::ShowToast(const std::string& text) {
  if (engine::GameObject* t = toast.get()) t->SetActive(true);
  if (auto* t = toastTxt.get()) t->SetText(text);
  StartRoutine(HideToastLater());
}

void QXNewcomerWelfareTaskView::CloseView() {
  // A locked view ignores the request and stays open, with nothing reported.
  if (isLockView) return;
  Destroy();
  ReportEvent_buttomClickCancel();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
