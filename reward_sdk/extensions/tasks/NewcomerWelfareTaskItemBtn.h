#pragma once
#include <functional>

#include "platform/scene/GameObject.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One day tab of the newcomer task page, bound to a tab object made from the page's tab template (a button
// with the children "lock" and "click", each with a text "dayTxt", "redPoint" and "layout/dayTxt").
class NewcomerWelfareTaskItemBtn {
 public:
  int index = 0;
  // 0 past or today, 1 the next day, 2 later.
  int state = 0;
  bool isClick = false;
  engine::Ref<engine::GameObject> go, lockGo, selectGo, redPoint;

  // clickEvent(index) on a tap, unless the tab's day is two or more days ahead (the page toast then).
  void Init(int index, engine::GameObject* go, std::function<void(int)> clickEvent);
  void SetState(int state);
  void ShowClick(bool selected);
  void SetRedPoint(bool on) { RedPoint(on); }
  void RedPoint(bool on);

 private:
  std::function<void(int)> clickEvent_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
