/*
 * Computes what the task pages show from plain records: bar fills, row states, claimable steps,
 * sprites and click targets. The functions keep no state between calls, and MarkReached is the one
 * that changes its input. Invite and daily progress both end within 0 to 1, so a bar can take them
 * directly.
 */
#include "reward_sdk/extensions/tasks/TaskProgress.h"

#include <algorithm>
#include <map>

#include "platform/log/Log.h"

namespace Drelmo::Sorvik::QXSDKExtends {

bool TaskProgress::ClaimActive(bool taken, double amount) { return !taken && amount > 0; }

TaskProgress::Invite TaskProgress::InviteProgress(int inviteCompleted, int inviteTarget, int taked) {
  if (inviteTarget <= 0) {
    engine::log::Warning("invite task: inviteTarget " + std::to_string(inviteTarget) + ", no progress");
    return {};
  }
  // Each payout already taken uses up one full target. With 7 completed, a target of 5 and 1
  // taken, (7 - 5) / 5 gives 0.4; with 12 completed it is 1.4, so the fill stops at 1 and cash-out
  // is open. Working in double keeps the product from overflowing int.
  const double progress =
      (static_cast<double>(inviteCompleted) - static_cast<double>(taked) * inviteTarget) / inviteTarget;
  return {std::clamp(progress, 0.0, 1.0), progress >= 1};
}

double TaskProgress::DailyFill(const std::vector<DailyWithdrawAmount>& steps, double totalScore) {
  if (steps.empty()) return 0;
  const double w = 1.0 / static_cast<double>(steps.size());
  double fill = 0, previous = 0;
  // The steps must be in ascending order, since the loop ends at the first one not reached. For
  // steps 10, 20, 40, 80 and a score of 30, two are reached (0.5) and half of the way from 20 to
  // 40 adds 0.125, giving 0.625.
  for (const DailyWithdrawAmount& step : steps) {
    if (step.amount <= totalScore) {
      fill += w;
      previous = step.amount;
      continue;
    }
    const double span = step.amount - previous;
    if (span > 0) fill += w * std::clamp((totalScore - previous) / span, 0.0, 1.0);
    break;
  }
  return std::clamp(fill, 0.0, 1.0);
}

void TaskProgress::MarkReached(std::vector<DailyWithdrawAmount>& steps, double totalScore) {
  // A status is only raised here: a step above the score keeps the one it had.
  for (DailyWithdrawAmount& step : steps)
    if (totalScore >= step.amount && step.status != 2) step.status = 1;
}

TaskProgress::Go TaskProgress::DailyGo(const std::string& gameCode) {
  if (gameCode == "Checkin") return Go::SignIn;
  if (gameCode == "invitation") return Go::InviteTask;
  for (const char* code : {"Openbox__popup", "Openbox__float", "Openbox__bubble", "Slot", "LuckyWheel", "LuckyScratch"})
    if (gameCode == code) return Go::ClosePage;
  // Codes such as "login" or "lazada" end here: they have a sprite but no place to go.
  return Go::Nothing;
}

std::string TaskProgress::DailySprite(const std::string& gameCode) {
  static const std::map<std::string, std::string> sprites = {
      {"Openbox__offline", "box_blue"}, {"Openbox__popup", "box1"}, {"Openbox__float", "giftBox"},
      {"Openbox__bubble", "box"}, {"lazada", "lazada"}, {"Checkin", "daily_task_entrance"},
      {"login", "daily_task_entrance"}, {"invitation", "invate_icon"}, {"LuckyWheel", "turntable_entrance"},
      {"LuckyScratch", "scratch_card_entrance"}, {"Slot", "slot_entrance"}};
  auto it = sprites.find(gameCode);
  return it == sprites.end() ? std::string() : it->second;
}

TaskProgress::Row TaskProgress::DailyRow(const TaskInfo& task) {
  // Taken is tested first, so a claimed task stays Finished even if its level is below the target.
  if (task.taked == 1) return Row::Finished;
  return task.currentLevel < task.levels ? Row::Go : Row::Claim;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
