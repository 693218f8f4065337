/*
 * Shows one invited friend as a list of game lines and passes avatar taps to the page. ShowContent
 * binds the template references if Awake has not yet done so, stores the friend, then rebuilds the
 * lines from the stored copy.
 */
#include "reward_sdk/extensions/tasks/InviteItem.h"

#include "frame/utils/StringUtils.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "reward_sdk/extensions/tasks/QXInviteTaskView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void InviteItem::Awake() { Bind(); }

// Rows made while their page is being built are filled before their own Awake runs.
void InviteItem::Bind() {
  if (bound_) return;
  // Set before the lookups, so Awake and ShowContent together add the tap listener only once.
  bound_ = true;
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) return;
  content_ = refs->GetObject("task_content");
  lineTemplate_ = refs->GetResource("taskItem");
  engine::Ref<InviteItem> self(this);
  if (auto* avatar = refs->Get<engine::Button>("avatar_btn"))
    avatar->onClick.AddListener([self] {
      InviteItem* item = self.get();
      if (!item) return;
      // Reads the friend at tap time, so a refilled row shows its current id; an empty id does
      // nothing.
      if (QXInviteTaskView* view = item->_taskView.get(); view && !item->_info.userId.empty())
        view->ShowUserId(item->_info.userId);
    });
}

void InviteItem::ShowContent(QXInviteTaskView* view, const FriendInvited& info) {
  Bind();
  _taskView = view;
  _info = info;
  engine::GameObject* content = content_.get();
  if (!content) return;
  // Old lines go before new ones are added, so filling the row again does not pile them up.
  QXExtendsView::DestroyRowsAfterFirst(content);
  if (lineTemplate_.empty()) return;
  for (const TaskInfo& game : _info.games) {
    engine::GameObject* line = engine::Template::Instantiate(lineTemplate_, content);
    if (!line) continue;
    line->SetActive(true);
    QXExtendsView::SetRowText(line, "des", engine::EscapeRichText(game.title));
    // Level 3 of 10 shows as a green 3 followed by /10.
    QXExtendsView::SetRowText(line, "progress",
                              StringUtils::Format("<color=#03AE07>{0}</color>/{1}", {game.currentLevel, game.levels}));
  }
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
