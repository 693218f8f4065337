#pragma once
#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/tasks/QXNewUserAmount.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDK {

// The new-user envelope's reward pop-up: the envelope's value under a turning light; a cash envelope is cashed
// out as new_user_envelope, a points envelope opens the points mall. Template references: amountText (text),
// light (the light behind the envelope), withdrawBtn and noThanksBtn (buttons), Root (the content).
class QXNoviceTaskRewardView : public QXSDKExtends::QXExtendsView {
 public:
  static std::optional<QXSDKExtends::QXNewUserAmount> withdrawAmount;

  engine::Ref<engine::Text> amountText;
  engine::Ref<engine::GameObject> light;
  engine::Ref<engine::Button> noThanksBtn;

  // Keeps the envelope and opens the page without a listener.
  static void Show(const QXSDKExtends::QXNewUserAmount& amount);
  // The value shown: a cash envelope in currency (divided by the coin rate when one above 0 is loaded) after
  // the account's symbol, a points envelope without a symbol.
  static std::string AmountText(const QXSDKExtends::QXNewUserAmount& amount);
  void OnWithdrawClick();
  void OnNoThanksBtnClick();
  void CloseView();
  // The envelope's cash-out is under way (a second claim tap then sends nothing).
  bool CashOutUnderWay() const;
  static void Install();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Withdraw();
  std::shared_ptr<QXWithdrawInfo> cashOut_;
};

}  // namespace Drelmo::Sorvik::QXSDK
