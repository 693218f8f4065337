/*
 * Decides what the mall may show and claim, as pure functions over the page record that the caller
 * passes in. PrepareTaskRows writes progress into an item before it is drawn, CheckClaim judges
 * the claim, and ApplyClaim books it with the task index that the check returned. The videos
 * counter adNumDaily belongs to the caller and is passed through PrepareTaskRows and ApplyClaim,
 * which keep it in step with the tasks.
 */
#include "reward_sdk/extensions/malls/QXMallRules.h"

#include <algorithm>

namespace Drelmo::Sorvik::QXSDKExtends {

std::string ClaimCheck::ToastKey() const {
  switch (result) {
    case Result::BalanceShort: return "WithdrawToast2";
    case Result::UsedUp: return "WithdrawToast1";
    case Result::VideosShort: return "Watch_Ad_Withdraw";
    case Result::TaskUnmet: return "WithdrawToast";
    case Result::Ok: break;
  }
  return "";
}

int QXMallRules::TaskProgress(const Tasks& task, int gameLevel) {
  return task.gameCode == "level" ? gameLevel : task.currentLevel;
}

bool QXMallRules::BalanceShort(const QXWithdrawPage& page, const WithdrawItems& item) {
  return item.unCheck != 1 && page.amount < item.amount;
}

int QXMallRules::PrepareTaskRows(const QXWithdrawPage& page, WithdrawItems& item, int gameLevel, int& adNumDaily) {
  int rows = 0;
  for (Tasks& task : item.tasks) {
    if (task.gameCode == "level") {
      task.currentLevel = gameLevel;
    } else if (task.gameCode == "adNumDaily") {
      // -1 means that the counter is not set yet. From then on the counter wins over the task's
      // own value, so videos spent on one item are gone for the others too.
      if (adNumDaily == -1)
        adNumDaily = task.currentLevel;
      else
        task.currentLevel = adNumDaily;
    }
    ++rows;
    if (BalanceShort(page, item) || task.currentLevel < task.levels) break;
  }
  return rows;
}

// Reads currentLevel of the video tasks as it stands, so PrepareTaskRows has to have written the
// counter in before.
ClaimCheck QXMallRules::CheckClaim(const QXWithdrawPage& page, const WithdrawItems& item, int gameLevel) {
  using R = ClaimCheck::Result;
  ClaimCheck out;
  if (BalanceShort(page, item)) return {R::BalanceShort};
  if (item.UsedUp()) return {R::UsedUp};
  for (size_t k = 0; k < item.tasks.size(); ++k) {
    const Tasks& task = item.tasks[k];
    if (task.gameCode == "adNumDaily") {
      out.adTask = static_cast<int>(k);
      // With 7 of 10 videos watched this returns 3 still to watch.
      if (task.currentLevel < task.levels) return {R::VideosShort, task.levels - task.currentLevel, out.adTask};
    }
    if (TaskProgress(task, gameLevel) < task.levels) return {R::TaskUnmet, 0, out.adTask};
  }
  return out;
}

void QXMallRules::ApplyClaim(QXWithdrawPage& page, WithdrawItems& item, int adTask, int& adNumDaily, bool charged) {
  if (adTask >= 0 && adTask < static_cast<int>(item.tasks.size())) {
    Tasks& task = item.tasks[static_cast<size_t>(adTask)];
    // Only the needed videos are spent: 12 watched with 10 needed leaves 2, for the task and for
    // the counter.
    task.currentLevel -= task.levels;
    adNumDaily = task.currentLevel;
  }
  item.withdrawTimes += 1;
  if (!charged) return;
  page.amount = std::max(0.0, page.amount - item.amount);
  page.coin = std::max(0.0, page.coin - item.amount * page.rate);
}

void QXMallRules::ApplySign(QXWithdrawPage& page, const RebateSign& reply) {
  for (WithdrawItems& item : page.withdrawItems)
    for (Tasks& task : item.tasks)
      if (task.gameCode == "sign") task.currentLevel = reply.day;
  // The days above are taken over even from a reply that was not counted.
  if (reply.signResult) page.sign = true;
}

std::vector<int> QXMallRules::PlaceTiles(const std::vector<WithdrawItems>& items) {
  std::vector<int> placed;
  for (size_t j = 0; j < items.size(); ++j)
    if (!items[j].UsedUp()) placed.push_back(static_cast<int>(j));
  // The values are indices in the list passed in: open, used up, open gives {0, 2}.
  return placed;
}

int QXMallRules::NextSelection(const std::vector<WithdrawItems>& items, int infoIndex) {
  // An index outside the list, such as -1 for no selection, comes back unchanged.
  if (infoIndex < 0 || infoIndex >= static_cast<int>(items.size()) || !items[static_cast<size_t>(infoIndex)].UsedUp())
    return infoIndex;
  for (size_t j = 0; j < items.size(); ++j)
    if (!items[j].UsedUp()) return static_cast<int>(j);
  return infoIndex;
}

std::vector<WithdrawItems> QXMallRules::NoviceItems(const QXWithdrawPage& page) {
  std::vector<WithdrawItems> out;
  for (const WithdrawItems& item : page.withdrawItems)
    if (item.IsNovice() && !item.UsedUp()) out.push_back(item);
  return out;
}

double QXMallRules::CashOfCoins(double coins, int rate) { return rate > 0 ? coins / rate : coins; }

QXMallRules::Novice QXMallRules::NoviceState(bool cashEnvelope, std::optional<int> recordStatus) {
  if (cashEnvelope) return Novice::Offered;
  // Any status that isn't final counts as pending, and an offered envelope goes before a record.
  if (!recordStatus || IsFinal(*recordStatus)) return Novice::Hidden;
  return Novice::Pending;
}

std::string QXMallRules::NoviceStatusKey(int transferStatus) {
  return transferStatus == 1 || transferStatus == 5 ? "sending" : "under review";
}

bool QXMallRules::IsFinal(int transferStatus) { return transferStatus >= 2 && transferStatus <= 4; }

QXMallRules::RecordState QXMallRules::RecordStateOf(const std::string& withdrawType, int s) {
  constexpr const char* kOrange = "#ff8720";
  constexpr const char* kGreen = "#01d80d";
  constexpr const char* kRed = "#fd3505";
  if (s == 0) return {"under review", kOrange};
  // Review and failure read the same for each kind, so they are settled before the kind is looked
  // at. After that, status 5 of "goods" gives "Shipped" and status 2 of "giftcard" gives "Already
  // sent".
  if (s == 3 || s == 4) return {"failed", kRed};
  const bool card = withdrawType == "giftcard", goods = withdrawType == "goods";
  if (s == 1 || s == 5) return {card ? "sending" : goods ? "Shipped" : "under review", kOrange};
  if (s == 2) return {card ? "Already sent" : goods ? "arrived" : "Success", kGreen};
  return {"", "#FFFFFF"};
}

std::string QXMallRules::RecordTypeKey(const std::string& withdrawType) {
  return withdrawType == "giftcard" ? "Gift card" : withdrawType == "goods" ? "Goods" : "Money";
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
