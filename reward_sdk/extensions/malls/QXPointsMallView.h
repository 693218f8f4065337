#pragma once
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

// The points mall's page: coin and cash head, three tabs of items in rows of three tiles, the task panel under the
// selected tile, the claim button, the novice (new-user envelope) block, record hands and the toast block. It works
// on the model's page record in place and applies the mall rules of QXMallRules.
class QXPointsMallView : public QXExtendsView {
 public:
  static constexpr const char* kGuideShownKey = "had_new_hand_guide_view";
  static constexpr const char* kRecordGuideKey = "PointsMall_ShowRecordGuide";
  static constexpr double kToastSeconds = 5;

  PointsMallEnum _pointsMallEnum = PointsMallEnum::None;
  int infoIndex = -1;  // index in the current tab's list of the selected item
  int _showIndex = -1;  // its tile position
  bool isShowInfo = true;
  int GameLevel = 0;
  int adNumDaily = -1;
  // Items of each tab, as indices into the page record's withdrawItems.
  std::vector<int> moneyDatas, cardDatas, goodsDatas;
  std::optional<QXSDK::QXInvitationAdWithdrawRecord> _withdrawRecord;

  void TapsBtnClick(PointsMallEnum tab);
  void InitPointsMallContent(PointsMallEnum tab);
  void TaskItemInit(int showIndex, int index);
  void RefreshTaskInfo(int showIndex);
  void RefreshTaskBtnState(int showIndex);
  void RefreshHead();
  void ShowCreditCard();
  void NoviceStart();
  void ShowNoviceObj(bool show);
  void ConvertBtnClick();
  void Withdraw();
  void SignClick();
  void CatatanBtnClick();
  void QuestionClick();
  void OnSendEmail();
  void OnLockClick();
  void CloseView();
  // After a successful claim: the tiles again, the selection moved off a used-up item.
  void RefreshConvert(int pageItem);
  void ShowToast(const std::string& text);
  void CheckShowRecordGuide();

  // The tiles of the current tab, three per group, in display order.
  const std::vector<engine::Ref<BaseMallTaskGroupItem>>& tiles() const { return GroupItemList; }
  // The page record item of the current tab's item index, or none.
  WithdrawItems* CurrentItem();
  int PageIndexOf(int tabIndex) const;
  static void Install();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  QXWithdrawPage* Page() const;
  const std::vector<int>& TabItems(PointsMallEnum tab) const;
  void Claimed(int pageItem, int adTask);
  bool ClaimUnderWay() const;
  engine::Routine HideToastLater(std::uint64_t generation);
  void Wire(const char* name, std::function<void(QXPointsMallView&)> action);
  engine::GameObject* Obj(const char* name) const;
  template <class C>
  C* Get(const char* name) const {
    engine::GameObject* o = Obj(name);
    return o ? o->GetComponent<C>() : nullptr;
  }
  void TaskAction(const Tasks& task);

  std::vector<engine::Ref<engine::GameObject>> groups_[4];
  std::vector<engine::Ref<BaseMallTaskGroupItem>> GroupItemList;
  std::vector<engine::Ref<PointsMallTaskInfoItem>> taskInfoItemList;
  std::string groupTemplate_[4];
  std::string taskTemplate_;
  std::uint64_t toastGeneration_ = 0;
  std::shared_ptr<QXSDK::QXWithdrawInfo> claimInfo_;
  bool noviceWired_ = false;
  int scoreListener_ = -1;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
