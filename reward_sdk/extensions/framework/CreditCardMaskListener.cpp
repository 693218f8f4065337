#include "reward_sdk/extensions/framework/CreditCardMaskListener.h"

namespace Drelmo::Sorvik::QXSDKExtends {

QXCreaditCardEntranceModle& QXCreaditCardEntranceModle::Instance() {
  static QXCreaditCardEntranceModle instance;
  return instance;
}

void CreditCardMaskListener::OnDestroy() {
  if (!_isGuide) return;
  // A copy: the callback may set another one.
  if (auto guide = QXCreaditCardEntranceModle::Instance().QXCreaditCardEntranceGuide) guide();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
