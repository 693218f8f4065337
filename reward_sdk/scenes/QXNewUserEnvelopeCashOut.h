#pragma once
#include <memory>

#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDK {

// What every cash-out of the new-user envelope shares (the newcomer pop-up, the card's claim guide, the card mask).
struct QXNewUserEnvelopeCashOut {
  // The request: business code new_user_envelope, id 1, empty channel and icon.
  static std::shared_ptr<QXWithdrawInfo> Request(double amount);
  // After a paid envelope: `event` reported on the SDK's reporter and "novice_task_withdraw_success" on the
  // attribution reporter; the points mall's cached envelope is gone.
  static void Paid(const char* event);
  // The rewarded video that may follow the cash-out (placement NoviceTask; nothing follows it).
  static void PlayVideo();
};

}  // namespace Drelmo::Sorvik::QXSDK
