#pragma once
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Routine.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/tasks/NewcomerWelfareTaskItem.h"
#include "reward_sdk/extensions/tasks/NewcomerWelfareTaskItemBtn.h"
#include "reward_sdk/extensions/tasks/QXNewcomerRecords.h"

namespace engine {
class Button;
class Image;
class ScrollRect;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDKExtends {

// The newcomer task page: seven day tabs, the chosen day's task rows, the collected amount against the target,
// the deadline, the cash-out (newcomer_task) and a page toast. Tab and row objects are pooled by position for
// the page's life. Template references: bar, moneyTxt, TitileMoneyTxt, timeTxt, tipsTxt, closeBtn, withDrawBtn,
// itemBtn (tab template), itemBtnsContent, item (row template), itemContent, toast, toastTxt, itemBtnSR, itemSR.
class QXNewcomerWelfareTaskView : public QXExtendsView {
 public:
  static constexpr const char* kMoneyStr = "<size=50>{0}</size>{1}";
  static constexpr float kToastSeconds = 2;

  // The open task page, or none.
  static QXNewcomerWelfareTaskView* Instance();

  engine::Ref<engine::Image> bar;
  engine::Ref<engine::Text> moneyTxt, TitileMoneyTxt, timeTxt, tipsTxt, toastTxt;
  engine::Ref<engine::Button> closeBtn, withDrawBtn;
  engine::Ref<engine::GameObject> itemBtnsContent, itemContent, toast;
  engine::Ref<engine::ScrollRect> itemBtnSR, itemSR;
  std::string itemBtn, item;

  std::map<engine::GameObject*, std::unique_ptr<NewcomerWelfareTaskItemBtn>> NewcomerWelfareTaskItemBtns;
  std::vector<engine::Ref<engine::GameObject>> _ItemBtnPools, _ItemPools, _ItemBtns, _Items;
  std::map<engine::GameObject*, std::unique_ptr<NewcomerWelfareTaskItem>> NewcomerWelfareTaskItems;
  // The model's task set (shared) and its tasks by day, in the set's order.
  std::shared_ptr<QXnewcomerTask> task;
  std::map<int, std::vector<QXNewcomerTaskItem*>> taskList;
  int nowIndex = -1;
  // The day of the plan, 1-based (0 before the plan's first day).
  int dayCount = 0;
  float _time = 0;
  double updateTime = 0;

  void Init();
  void InitData();
  void InitItemBtns();
  void CheckRedPoint();
  void TaskBtnClick(int index);
  void ClickOneItemBtn(int index);
  void CheckDay(int dayCount);
  void TimingEvent(std::int64_t seconds);
  static std::string TimeText(std::int64_t seconds, bool = false);
  void WithdrawClick();
  void ShowToast(const std::string& text);
  void RefreshData(bool netRequest);
  // A claim of the selected day's row at `position` went through: marks it claimed and redraws the rows.
  void Claimed(int tab, int position);
  void CloseView();
  // One frame of the countdown: every 0.5 s of frame time the time left is read again from the deadline.
  void Tick(float deltaTime);

  NewcomerWelfareTaskItemBtn* Tab(int index);
  NewcomerWelfareTaskItem* Row(int position);

  static void Install();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine HideToastLater();
  void InitRows();
  engine::GameObject* Pooled(std::vector<engine::Ref<engine::GameObject>>& pool, size_t at, const std::string& tmpl,
                             engine::GameObject* content);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
