/*
 * Shows the day's tasks and a score bar whose steps can be cashed out, working on its own copy of
 * the daily task record. Awake resolves references and resources and then draws everything through
 * UpdateView. A paid task comes back through OnTaskClaimed and a cash-out through the callback in
 * OnWithdrawClick; both edit _taskInfo first and then call UpdateProgress, which rebuilds the step
 * markers from it. Callbacks hold a Ref to the page because they may outlive it.
 */
#include "reward_sdk/extensions/tasks/QXDailyTaskView.h"

#include <cctype>
#include <memory>

#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/DailyTaskModel.h"
#include "reward_sdk/extensions/tasks/LineItem.h"
#include "reward_sdk/extensions/tasks/QXDailyTaskGuideView.h"
#include "reward_sdk/extensions/tasks/TaskItem.h"
#include "reward_sdk/extensions/tasks/TaskProgress.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/QXGuideView_ButtonClick.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {
// Holds 1 once the credit card button has been pointed out to the player.
constexpr const char* kGuideKey = "QX_SHOW_DAILY_TASK_GUIDE";

// Registers a component that takes nothing from the template's JSON: the factory just adds it to
// the object, and ShowContent fills it later.
template <class C>
void RegisterPlain(const char* type) {
  engine::Template::RegisterComponent(type, [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<C>();
  });
}
}  // namespace

void QXDailyTaskView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXDailyTaskView>("QXDailyTaskView");
  QXDailyTaskGuideView::Install();
  RegisterPlain<TaskItem>("TaskItem");
  RegisterPlain<LineItem>("LineItem");
}

void QXDailyTaskView::Awake() {
  QXExtendsView::Awake();
  // Copied because claims and cash-outs change scores and statuses here; without model data the
  // page draws the default record.
  if (const auto* data = DailyTaskModel::Instance().CommonData<YRData_DailyTask>()) _taskInfo = *data;
  engine::Ref<QXDailyTaskView> self(this);
  if (auto* close = core::TemplateRef<engine::Button>(*this, "closeBtn"))
    close->onClick.AddListener([self] {
      if (QXDailyTaskView* v = self.get()) v->CloseView();
    });
  btnCredit_ = core::TemplateRef<engine::Button>(*this, "btn_credit");
  if (engine::Button* card = btnCredit_.get())
    card->onClick.AddListener([self] {
      if (QXDailyTaskView* v = self.get()) v->OnCreditClick();
    });
  remainDaysText_ = core::TemplateRef<engine::Text>(*this, "remainDaysText");
  progress_ = core::TemplateRef<engine::Image>(*this, "progress");
  lineItemContent_ = core::TemplateObject(*this, "lineItemContent");
  taskItemContent_ = core::TemplateObject(*this, "taskItemContent");
  // Without a collector both resource names stay empty, and the update methods then create no
  // markers or rows.
  if (auto* refs = GetComponent<engine::ReferenceCollector>()) {
    lineItem_ = refs->GetResource("lineItem");
    taskItem_ = refs->GetResource("taskItem");
  }
  UpdateView();
  SDKExtendsReport::Report("daily_task_page_show");
}

void QXDailyTaskView::UpdateView() {
  if (engine::Text* t = remainDaysText_.get()) t->SetText(std::to_string(_taskInfo.remainDays));
  UpdateProgress();
  UpdateTasks();
}

void QXDailyTaskView::UpdateProgress() {
  engine::GameObject* content = lineItemContent_.get();
  // Markers are rebuilt on each call, so the old ones go first; otherwise every claim would add
  // another set.
  DestroyRowsAfterFirst(content);
  std::vector<DailyWithdrawAmount>& steps = _taskInfo.withdrawAmounts;
  if (engine::Image* bar = progress_.get())
    bar->SetFillAmount(static_cast<float>(TaskProgress::DailyFill(steps, _taskInfo.totalScore)));
  // Has to precede the loop, which reads each step's status and hands it to the marker.
  TaskProgress::MarkReached(steps, _taskInfo.totalScore);
  const size_t n = steps.size();
  engine::Ref<QXDailyTaskView> self(this);
  bool cashedOut = false;
  for (size_t i = 0; i < n; ++i) {
    // Checked before the marker is created, so a cashed-out step still counts towards the card
    // button when its marker cannot be built.
    cashedOut = cashedOut || steps[i].status == 2;
    engine::GameObject* marker = content && !lineItem_.empty() ? engine::Template::Instantiate(lineItem_, content) : nullptr;
    if (!marker) continue;
    marker->SetActive(true);
    // Steps are spaced evenly whatever their amounts, with the last at the end of the bar: five
    // steps stand at 110, 220, 330, 440 and 550. Inside the loop n is at least 1, so the division
    // is defined.
    marker->transform().SetAnchoredPosition({kBarWidth / static_cast<float>(n) * static_cast<float>(i + 1), 0});
    // The second argument is false only for the last step.
    if (auto* item = marker->GetComponent<LineItem>())
      item->ShowContent(steps[i], i + 1 != n, [self](const DailyWithdrawAmount& step) {
        if (QXDailyTaskView* v = self.get()) v->OnWithdrawClick(step);
      });
  }
  std::string currency = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.currency : "";
  for (char& c : currency) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  engine::Button* card = btnCredit_.get();
  // The card button needs a USD account and at least one step already cashed out. UpdateProgress
  // runs again after a cash-out, so the button can appear while the page is open.
  if (!card || !cashedOut || currency != "USD") return;
  card->gameObject()->SetActive(true);
  if (engine::KeyValueStore::GetInt(kGuideKey, 0) == 0) {
    // Written before the guide opens, so later redraws find 1 and do not show it again.
    engine::KeyValueStore::SetInt(kGuideKey, 1);
    core::QXGuideView_ButtonClick::ShowView(card, true);
  }
}

void QXDailyTaskView::UpdateTasks() {
  engine::GameObject* content = taskItemContent_.get();
  if (!content) return;
  DestroyRowsAfterFirst(content);
  // The references point at the rows just removed, so they are dropped before new ones are
  // collected.
  items_.clear();
  for (size_t i = 0; i < _taskInfo.tasks.size() && !taskItem_.empty(); ++i) {
    engine::GameObject* row = engine::Template::Instantiate(taskItem_, content);
    if (!row) continue;
    row->SetActive(true);
    auto* item = row->GetComponent<TaskItem>();
    if (item) item->ShowContent(this, _taskInfo.tasks[i], i);
    // A row lacking a TaskItem still takes a slot, so that the entries after it keep their
    // positions for OnTaskClaimed.
    items_.emplace_back(item);
  }
  engine::Ref<QXDailyTaskView> self(this);
  // The layout is rebuilt 0.15 seconds later, when the page may already be closed, hence the check
  // through the Ref.
  engine::tween::DelayedCall(0.15f, [self] {
    if (QXDailyTaskView* v = self.get()) v->RefreshTaskItemContent();
  });
}

void QXDailyTaskView::RefreshTaskItemContent() {
  if (engine::GameObject* content = taskItemContent_.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

// Updates the local record after a payment and redraws just the claimed row and the bar, not the
// whole list. An index beyond the tasks is ignored. The score must be raised before
// UpdateProgress, which derives the fill and the reached steps from it: 30 plus a task worth 20 is
// drawn as 50.
void QXDailyTaskView::OnTaskClaimed(size_t index) {
  if (index >= _taskInfo.tasks.size()) return;
  TaskInfo& task = _taskInfo.tasks[index];
  task.taked = 1;
  _taskInfo.totalScore += task.amount;
  if (index < items_.size())
    if (TaskItem* item = items_[index].get()) item->ShowContent(this, task, index);
  UpdateProgress();
}

void QXDailyTaskView::OnWithdrawClick(const DailyWithdrawAmount& step) {
  // Only status 1 can be cashed out. Status 2 is set below after a cash-out, which is what stops a
  // step from being paid twice.
  if (step.status != 1) {
    engine::log::Debug("已兑现或积分不够");
    return;
  }
  auto request = std::make_shared<core::QXWithdrawInfo>();
  request->amount = step.amount;
  request->type = core::QXWithdrawType::daily_task;
  request->id = step.id;
  request->withdrawType = _taskInfo.withdrawType;
  request->payIcon = _taskInfo.withdrawTypeIcon;
  engine::Ref<QXDailyTaskView> self(this);
  // The id is captured by value and the step looked up again, because the reference passed in need
  // not last until the callback runs. UpdateProgress then redraws the markers with the new status.
  core::QXWithdrawView::ShowView(request, [self, id = step.id] {
    QXDailyTaskView* v = self.get();
    if (!v) return;
    for (DailyWithdrawAmount& s : v->_taskInfo.withdrawAmounts)
      if (s.id == id) s.status = 2;
    v->UpdateProgress();
  });
  // Sent when the cash-out page is opened, whether or not the cash-out is completed.
  SDKExtendsReport::Report("daily_task_withdraw_click",
                           SDKExtendsReport::Values{{"amount", core::DoubleExtensions::ToCurrencyString(step.amount, true)},
                                                    {"withdraw_id", std::to_string(step.id)}});
}

void QXDailyTaskView::OnCreditClick() { core::QXCreditCardView::ShowView(); }

void QXDailyTaskView::CloseView() {
  if (isLockView) return;
  Destroy();
  SDKExtendsReport::Report("page_quit_click");
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
