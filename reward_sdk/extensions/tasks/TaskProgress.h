#pragma once
#include <string>
#include <vector>

#include "reward_sdk/extensions/tasks/DailyTaskRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The rules of the task pages as plain functions over their records.
struct TaskProgress {
  // A claim button of the friend rebate: active unless taken or the amount is not positive.
  static bool ClaimActive(bool taken, double amount);

  struct Invite {
    double fill = 0;  // 0..1
    bool canWithdraw = false;
  };
  // (completed - taked x target) / target, within 0..1 for the fill; cashable at 1. A target of 0 or less gives
  // 0 and no cash-out (logged).
  static Invite InviteProgress(int inviteCompleted, int inviteTarget, int taked);

  // The daily task's bar: 1/n for each step reached, plus the part of the next one; 0 with no steps. Steps of
  // equal amounts give no division by zero; the result stays within 0..1.
  static double DailyFill(const std::vector<DailyWithdrawAmount>& steps, double totalScore);
  // Steps reached by the score become 1 unless cashed out (2).
  static void MarkReached(std::vector<DailyWithdrawAmount>& steps, double totalScore);

  enum class Go { Nothing, SignIn, InviteTask, ClosePage };
  // What GO on a daily task does, by its gameCode.
  static Go DailyGo(const std::string& gameCode);
  // The sprite of "UI/Atlas/DailyTask" for a task's gameCode; empty keeps the template's icon.
  static std::string DailySprite(const std::string& gameCode);
  enum class Row { Finished, Go, Claim };
  static Row DailyRow(const TaskInfo& task);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
