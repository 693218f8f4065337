#pragma once
#include "platform/scene/Routine.h"
#include "reward_sdk/extensions/malls/CurrencyMallGuidePage.h"
#include "reward_sdk/extensions/malls/QXMallView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The currency mall's page: the mall page over the currency model's page record, its head showing the device's
// balance (GameCoin x GameCoinShowRate). A paid claim lowers that balance and the server's copy; a claim of unknown
// outcome (a failed or lost reply, a kill) leaves the balance unsettled, and the next claim tap settles it from the
// server's total first (the head and the page's cash follow). The task panel is laid out over two frames (De).
// The game's step guide reads its first tile and its task panel.
class QXCurrencyMallView : public QXMallView, public CurrencyMallGuidePage {
 public:
  void CatatanBtnClick() override;
  engine::GameObject* GroupItem(size_t index) const override;
  engine::GameObject* TaskInfo() const override;
  // The panel layout: a frame later the panel takes its rows' height at scale 0, the layouts are rebuilt and the
  // rows' layout group is switched off for one frame.
  engine::Routine De();
  static void Install();

 protected:
  QXWithdrawPage* Page() const override;
  const char* NotchRoot() const override { return "Root/PointsMall"; }
  void KeepNoviceItems(std::vector<WithdrawItems> items) override;
  double HeadCoins() const override;
  const TaskEvents& Events() const override;
  void SendSign(std::function<void(int, bool)> success) override;
  QXSDK::QXWithdrawType ClaimType() const override { return QXSDK::QXWithdrawType::custom_withdraw; }
  void BeforeClaim(std::function<void()> go) override;
  void ClaimStarted() override;
  void AfterClaim(const WithdrawItems& item) override;
  void LayoutTaskPanel() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
