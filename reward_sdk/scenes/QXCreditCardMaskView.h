#pragma once
#include <optional>
#include <vector>

#include "platform/scene/GameObject.h"
#include "reward_sdk/core/views/QXView.h"
#include "reward_sdk/extensions/tasks/QXNewUserAmount.h"

namespace engine {
class Button;
}

namespace Drelmo::Sorvik::QXSDK {

// The credit card's mask (common view CreditCardMask) for a player without a card: in guide mode it offers the
// new-user envelope once; otherwise it explains the card a line a second, and the close button follows the last.
// Template references: btn_close, btn_claim, btn_close_mask (buttons), txts (the lines are its children in order).
class QXCreditCardMaskView : public QXCommonView {
 public:
  static bool _isGuide;
  static std::optional<QXSDKExtends::QXNewUserAmount> _amount;

  // Reports "credit_card_novice_show" in guide mode and keeps both for the next mask view.
  static void Init(bool isGuide, const std::optional<QXSDKExtends::QXNewUserAmount>& envelope);

  engine::Ref<engine::Button> btn_close, btn_claim, btn_close_mask;
  std::vector<engine::Ref<engine::GameObject>> txts;
  float _time = 0;
  int timeIndex = 0;

  // Guide mode: cashes the envelope out to the card and closes at once.
  void Claim();
  // Unless locked: closes and saves that the mask was seen ("CreditCardEntranceGuide" 1).
  void CloseView();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void ShowLine(int index);
};

}  // namespace Drelmo::Sorvik::QXSDK
