#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/tasks/InviteTaskRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

class QXInviteTaskView;

// One invited friend on the invite task's grid: a line per game with its progress; a tap on the avatar shows the
// friend's user id. Template references: avatar_btn (button), task_content (the lines; its first child stays),
// taskItem (line resource with "des" and "progress").
class InviteItem : public engine::Component {
 public:
  void ShowContent(QXInviteTaskView* view, const FriendInvited& info);
  const FriendInvited& info() const { return _info; }

 protected:
  void Awake() override;

 private:
  void Bind();

  bool bound_ = false;
  engine::Ref<QXInviteTaskView> _taskView;
  FriendInvited _info;
  engine::Ref<engine::GameObject> content_;
  std::string lineTemplate_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
