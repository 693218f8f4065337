#pragma once
#include <optional>

#include "reward_sdk/extensions/malls/QXMallView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The points mall's page: the mall page over the points page record, with the novice (new-user envelope) block,
// its guides, the record hands and the coin listener.
class QXPointsMallView : public QXMallView {
 public:
  static constexpr const char* kGuideShownKey = "had_new_hand_guide_view";
  static constexpr const char* kRecordGuideKey = "PointsMall_ShowRecordGuide";

  std::optional<QXSDK::QXInvitationAdWithdrawRecord> _withdrawRecord;

  void NoviceStart();
  void ShowNoviceObj(bool show);
  void Withdraw();
  void OnLockClick();
  void CatatanBtnClick() override;
  void OnCreditClick() override;
  void CheckShowRecordGuide();
  static void Install();

 protected:
  void Prepare() override { NoviceStart(); }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

  QXWithdrawPage* Page() const override;
  const char* NotchRoot() const override { return "Root"; }
  void KeepNoviceItems(std::vector<WithdrawItems> items) override;
  double HeadCoins() const override;
  const TaskEvents& Events() const override;
  void SendSign(std::function<void(int, bool)> success) override;
  QXSDK::QXWithdrawType ClaimType() const override { return QXSDK::QXWithdrawType::ad_rebate; }
  // The server charges nothing for an unCheck item.
  bool ChargesClaim(const WithdrawItems& item) const override { return item.unCheck != 1; }
  // The page coin goes to the player's coin record, then both follow the server's balance.
  void AfterClaim(const WithdrawItems&) override;

 private:
  bool noviceWired_ = false;
  int scoreListener_ = -1;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
