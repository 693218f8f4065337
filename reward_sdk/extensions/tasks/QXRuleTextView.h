#pragma once
#include <string>
#include <vector>

#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// A rules page: texts des0, des1, ... from the language sheet and a close button (ignored while locked).
// Template references: close (button), des0 ... (texts).
class QXRuleTextView : public QXExtendsView {
 public:
  // Makes the rule pages known to templates.
  static void Install();

 protected:
  void Awake() override;
  // The texts of des0, des1, ... in order.
  virtual std::vector<std::string> Texts() const = 0;
};

// The friend rebate's rules: ActivityRule1..6, the third with the ads a friend must watch.
class QXFriendRebateRuleView : public QXRuleTextView {
 protected:
  std::vector<std::string> Texts() const override;
};

// The old-user invitation's rules.
class QXOldInvitedRuleView : public QXRuleTextView {
 protected:
  std::vector<std::string> Texts() const override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
