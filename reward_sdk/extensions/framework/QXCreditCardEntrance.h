#pragma once
#include <nlohmann/json.hpp>

#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDK {
struct LoginInfo;
}

namespace Drelmo::Sorvik::QXSDKExtends {

// The home screen's credit-card icon: shown to US-dollar players whose Balance switch is 1. A tap opens the card
// when the account has an e-mail address, else the card's gift view (e-mail binding). Being a feature view, it
// hides the bottom banner while shown (under its template's sceneType). The button is its first child, else the
// icon itself.
class QXCreditCardEntrance : public QXExtendsView {
 public:
  // Whether the icon shows for this login (none: not logged in).
  static bool Visible(const QXSDK::LoginInfo* login);

  void FlushUI();
  void OpenCreditCardGift();
  // Opens the card, or for a player without one the card's mask (no caller in the game; for a template's control).
  void OpenCreditCardMask();
  void ReadFields(const nlohmann::json& fields);

 protected:
  void Awake() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
