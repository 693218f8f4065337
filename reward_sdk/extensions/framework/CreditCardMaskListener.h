#pragma once
#include <functional>

#include "reward_sdk/core/records/SDKViewLifeListener.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The credit-card icon's helper: a callback run when a guide-mode card view of the icon goes (empty unless a
// caller sets it).
class QXCreaditCardEntranceModle {
 public:
  static QXCreaditCardEntranceModle& Instance();
  std::function<void()> QXCreaditCardEntranceGuide;
};

// The listener of the card's gift and mask views opened by the icon: on destroy, in guide mode, it runs the
// helper's callback when one is set; the other outcomes do nothing.
class CreditCardMaskListener : public QXSDK::SDKViewLifeListener {
 public:
  explicit CreditCardMaskListener(bool isGuide) : _isGuide(isGuide) {}
  void OnDestroy() override;
  bool isGuide() const { return _isGuide; }

 private:
  bool _isGuide;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
