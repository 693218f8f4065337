/*
 * Draws one daily task row and carries out its button. ShowContent stores the task, its index and
 * the page, asks TaskProgress which of three states the row is in, and attaches a click that leads
 * to OnGoClick or OnClaimClick. Going opens another scene or closes the page; claiming sends a
 * request and reports the index back to the page on success. The page is held through a Ref that
 * is checked before use, since a click or an answer can come after it has gone.
 */
#include "reward_sdk/extensions/tasks/TaskItem.h"

#include <memory>

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/DailyTaskListener.h"
#include "reward_sdk/extensions/tasks/DailyTaskModel.h"
#include "reward_sdk/extensions/tasks/InviteTaskModel.h"
#include "reward_sdk/extensions/tasks/QXDailyTaskView.h"
#include "reward_sdk/extensions/tasks/TaskProgress.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {
void SetAtlasSprite(engine::Image* image, const std::string& name, bool nativeSize) {
  // An empty name, or one the atlas does not have, leaves the image with its present sprite and
  // size.
  if (!image || name.empty()) return;
  if (auto sprite = engine::Sprites::FromAtlas(TaskItem::kAtlas, name)) {
    image->SetSprite(sprite);
    if (nativeSize) image->SetNativeSize();
  }
}
}  // namespace

void TaskItem::Awake() { Bind(); }

// Rows made while their page is being built are filled before their own Awake runs.
void TaskItem::Bind() {
  // Awake and ShowContent both call this, and whichever comes first does the lookups.
  if (bound_) return;
  bound_ = true;
  claimBtn_ = core::TemplateRef<engine::Button>(*this, "claimBtn");
  claimBtnBg_ = core::TemplateRef<engine::Image>(*this, "claimBtnBg");
  icon_ = core::TemplateRef<engine::Image>(*this, "icon");
  taskTitle_ = core::TemplateRef<engine::Text>(*this, "taskTitle");
  taskProgress_ = core::TemplateRef<engine::Text>(*this, "taskProgress");
  taskBtnText_ = core::TemplateRef<engine::Image>(*this, "taskBtnText");
  moneyText_ = core::TemplateRef<engine::Text>(*this, "moneyText");
}

void TaskItem::ShowContent(QXDailyTaskView* view, const TaskInfo& task, size_t index) {
  Bind();
  _taskView = view;
  _info = task;
  index_ = index;
  // Before a login the amount is shown without a currency symbol.
  const std::string symbol = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.symbol : "";
  if (engine::Text* t = moneyText_.get()) t->SetText(symbol + core::DoubleExtensions::ToCurrencyString(task.amount, true));
  engine::Button* button = claimBtn_.get();
  // The same row can be filled again; without this each fill would add one more listener, and a
  // single click would send several claims.
  if (button) button->onClick.RemoveAllListeners();
  SetAtlasSprite(icon_.get(), TaskProgress::DailySprite(task.gameCode), false);

  engine::Ref<TaskItem> self(this);
  engine::Image* label = taskBtnText_.get();
  engine::Text* progress = taskProgress_.get();
  // An untaken task at level 2 of 5 is Go: the "GO" text, no label image, a yellow button. At 5 of
  // 5 it is Claim: the text is emptied and the "Claim" label shown. Once taken it is Finished,
  // with the grey button and the "Finished" label.
  const TaskProgress::Row row = TaskProgress::DailyRow(task);
  if (progress) progress->SetText(row == TaskProgress::Row::Go ? "GO" : "");
  if (label) label->gameObject()->SetActive(row != TaskProgress::Row::Go);
  SetAtlasSprite(claimBtnBg_.get(), row == TaskProgress::Row::Finished ? "btn_grey" : "btn_yellow", true);
  if (row != TaskProgress::Row::Go) SetAtlasSprite(label, row == TaskProgress::Row::Finished ? "Finished" : "Claim", true);
  // A finished row gets no listener, and the earlier ones were removed above, so a click on it
  // starts nothing. The row state is captured by value and stays the one drawn by this fill.
  if (button && row != TaskProgress::Row::Finished)
    button->onClick.AddListener([self, row] {
      TaskItem* item = self.get();
      if (!item) return;
      if (row == TaskProgress::Row::Go) item->OnGoClick();
      else item->OnClaimClick();
    });
  // The title is escaped because the text is rich text, where a tag inside it would be read as
  // markup. Level 2 of 5 shows as the title, a green 2, then /5.
  if (engine::Text* t = taskTitle_.get())
    t->SetText(StringUtils::Format("{0} <color=\"#19D71E\">{1}</color>/{2}", {engine::EscapeRichText(task.title), task.currentLevel, task.levels}));
}

void TaskItem::OnGoClick() {
  QXDailyTaskView* view = _taskView.get();
  if (!view) return;
  switch (TaskProgress::DailyGo(_info.gameCode)) {
    case TaskProgress::Go::SignIn:
      // The listener is given the page, so the opened scene can answer to it.
      core::SignInModel::Instance().Show(std::make_shared<DailyTaskListener>(view));
      break;
    case TaskProgress::Go::InviteTask:
      InviteTaskModel::Instance().Show(std::make_shared<DailyTaskListener>(view));
      break;
    case TaskProgress::Go::ClosePage: view->CloseView(); break;
    case TaskProgress::Go::Nothing: break;
  }
}

void TaskItem::OnClaimClick() {
  engine::Ref<TaskItem> self(this);
  // The answer comes later, when the row may have been refilled or destroyed, so the callback gets
  // copies of the task and index and does not touch the row.
  engine::Ref<QXDailyTaskView> view = _taskView;
  const TaskInfo task = _info;
  const size_t index = index_;
  // The loading view is the request's own: it comes down on every answer.
  DailyTaskModel::Instance().ReqClaim(
      task.gameCode,
      [view, task, index] {
        core::QXToastView::Show(LanguagesTool::Ins().GetTextByKey("Success"), false, 2);
        // Only this step needs the page; the toast and the report also happen when it has closed
        // meanwhile.
        if (QXDailyTaskView* v = view.get()) v->OnTaskClaimed(index);
        SDKExtendsReport::Report("daily_task_click_claim",
                                 SDKExtendsReport::Values{{"gameCode", task.gameCode}, {"levels", std::to_string(task.levels)}});
      },
      [](const std::string&) { core::QXToastView::ShowNetworkError(); });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
