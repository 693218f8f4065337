#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/scene/Routine.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/malls/BaseMallTaskGroupItem.h"
#include "reward_sdk/extensions/malls/PointsMallTaskInfoItem.h"
#include "reward_sdk/extensions/malls/QXWithdrawPage.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The page of both malls: coin and cash head, three tabs of items in rows of three tiles, the task panel under the
// selected tile, the claim button and the toast block. It works on its model's page record in place and applies
// the mall rules of QXMallRules; what differs between the malls (the page record, the head's coins, events, the
// sign-in request, the claim type, the record button, the panel's layout) is asked of the derived page.
class QXMallView : public QXExtendsView {
 public:
  static constexpr double kToastSeconds = 5;

  // The reports of the task rows and the sign-in.
  struct TaskEvents {
    const char* clockin;
    const char* invite;
    const char* level;
    const char* adNumDaily;
    const char* other;
  };

  PointsMallEnum _pointsMallEnum = PointsMallEnum::None;
  int infoIndex = -1;  // index in the current tab's list of the selected item
  int _showIndex = -1;  // its tile position
  bool isShowInfo = true;
  int GameLevel = 0;
  int adNumDaily = -1;
  // Items of each tab, as indices into the page record's withdrawItems.
  std::vector<int> moneyDatas, cardDatas, goodsDatas;

  void TapsBtnClick(PointsMallEnum tab);
  void InitPointsMallContent(PointsMallEnum tab);
  void TaskItemInit(int showIndex, int index);
  void RefreshTaskInfo(int showIndex);
  void RefreshTaskBtnState(int showIndex);
  void RefreshHead();
  void ShowCreditCard();
  void ConvertBtnClick();
  void SignClick();
  virtual void CatatanBtnClick() = 0;
  virtual void OnCreditClick();
  void QuestionClick();
  void OnSendEmail();
  void CloseView();
  // After a successful claim: the tiles again, the selection moved off a used-up item.
  void RefreshConvert(int pageItem);
  void ShowToast(const std::string& text);

  // The tiles of the current tab, three per group, in display order.
  const std::vector<engine::Ref<BaseMallTaskGroupItem>>& tiles() const { return GroupItemList; }
  // The page record item of the current tab's item index, or none.
  WithdrawItems* CurrentItem();
  int PageIndexOf(int tabIndex) const;

 protected:
  void Awake() override;

  // Runs first when the page starts.
  virtual void Prepare() {}
  virtual QXWithdrawPage* Page() const = 0;
  // Where the page keeps below a notch.
  virtual const char* NotchRoot() const = 0;
  // The model's list of novice items that can still be claimed.
  virtual void KeepNoviceItems(std::vector<WithdrawItems> items) = 0;
  // The head's coin figure.
  virtual double HeadCoins() const = 0;
  virtual const TaskEvents& Events() const = 0;
  virtual void SendSign(std::function<void(int, bool)> success) = 0;
  virtual QXSDK::QXWithdrawType ClaimType() const = 0;
  // Runs a claim tap's checks (`go`); a page whose balance may be out of step settles it first.
  virtual void BeforeClaim(std::function<void()> go) { go(); }
  // A claim is handed to the cash-out road: its outcome is unknown until the success action runs.
  virtual void ClaimStarted() {}
  // Whether a successful claim of the item lowers the page's balances by its cost.
  virtual bool ChargesClaim(const WithdrawItems&) const { return true; }
  // The claim's bookkeeping beyond the page record's.
  virtual void AfterClaim(const WithdrawItems&) {}
  // Gives the task panel the height of its rows; at once unless a page lays it out later.
  virtual void LayoutTaskPanel();
  // The height of the shown task rows as laid out (their preferred heights, the group's spacing and padding).
  float TaskRowsHeight();
  // Gives the rows' holder and the panel that height, then rebuilds the page's content layout.
  void ApplyTaskPanelHeight(float height);

  void Wire(const char* name, std::function<void(QXMallView&)> action);
  engine::GameObject* Obj(const char* name) const;
  template <class C>
  C* Get(const char* name) const {
    engine::GameObject* o = Obj(name);
    return o ? o->GetComponent<C>() : nullptr;
  }
  bool ClaimUnderWay() const;

  std::vector<engine::Ref<BaseMallTaskGroupItem>> GroupItemList;
  std::shared_ptr<QXSDK::QXWithdrawInfo> claimInfo_;

 private:
  const std::vector<int>& TabItems(PointsMallEnum tab) const;
  void CheckAndClaim();
  void Claimed(int pageItem, int adTask);
  engine::Routine HideToastLater(std::uint64_t generation);
  void TaskAction(const Tasks& task);

  std::vector<engine::Ref<engine::GameObject>> groups_[4];
  std::vector<engine::Ref<PointsMallTaskInfoItem>> taskInfoItemList;
  std::string groupTemplate_[4];
  std::string taskTemplate_;
  std::uint64_t toastGeneration_ = 0;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
