#pragma once
#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/tasks/QXNewcomerRecords.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDKExtends {

// One task row of the newcomer task page, bound to a row object made from the page's row template (children
// "desTxt", "coutTxt", "rewardBg/Text", "goBtn", "getBtn", "riceived", "barbg/Image").
class NewcomerWelfareTaskItem {
 public:
  static constexpr const char* kCountStr = "({0}/{1})";

  // The day tab's index (0-based) and the position in the day's list.
  int index = 0, _index = 0;
  engine::Ref<engine::GameObject> go, received;
  engine::Ref<engine::Text> desTxt, countTxt, rewardTxt;
  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Button> goBtn, getBtn;
  // The row's day is today or earlier.
  bool unlock = false;
  QXNewcomerTaskItem data;

  void Init(int index, int _index, engine::GameObject* go, const QXNewcomerTaskItem& data, bool unlock);
  void InitTask();
  void GoBtnClick();
  // The claim: on a day up to today, asks the server; on a later day, the page toast.
  void GetBtnClick();
  void SetState(int) {}

 private:
  void ClaimClick();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
