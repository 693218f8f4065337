#pragma once
#include <optional>
#include <string>
#include <vector>

#include "reward_sdk/extensions/malls/QXWithdrawPage.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The outcome of a claim's checks. An item is named by its index in the page's withdrawItems.
struct ClaimCheck {
  enum class Result { Ok, BalanceShort, UsedUp, VideosShort, TaskUnmet };
  Result result = Result::Ok;
  int videosLeft = 0;  // VideosShort: videos still to watch
  int adTask = -1;     // the adNumDaily task the claim consumes (index in the item's tasks), -1 for none
  // The language key of the toast: "WithdrawToast2", "WithdrawToast1", "Watch_Ad_Withdraw", "WithdrawToast"; ""
  // for Ok.
  std::string ToastKey() const;
};

// The mall's rules over its page record, shared by the points mall and the currency mall.
class QXMallRules {
 public:
  // Progress of a task: the game level for "level", else currentLevel.
  static int TaskProgress(const Tasks& task, int gameLevel);
  static bool BalanceShort(const QXWithdrawPage& page, const WithdrawItems& item);
  // Writes the page's progress into the item's tasks as the panel draws them (level: gameLevel; adNumDaily: the
  // page-wide counter, which the first such task sets while it is -1) and returns how many rows the panel shows:
  // the done tasks up to and including the first unmet one, only the first while the balance is short.
  static int PrepareTaskRows(const QXWithdrawPage& page, WithdrawItems& item, int gameLevel, int& adNumDaily);
  // The checks of a claim, in order: balance (unless unCheck 1), times, then each task.
  static ClaimCheck CheckClaim(const QXWithdrawPage& page, const WithdrawItems& item, int gameLevel);
  // What a successful claim changes: the consumed videos (the counter takes the rest), the item's times and, when
  // charged, the balances. A balance never goes below 0 (an unCheck item may cost more than the player holds).
  static void ApplyClaim(QXWithdrawPage& page, WithdrawItems& item, int adTask, int& adNumDaily, bool charged = true);
  // A sign-in reply: every sign task gets the days; only a counted sign-in marks the page signed.
  static void ApplySign(QXWithdrawPage& page, const RebateSign& reply);

  // Indices of the items that get tiles, in order (used-up items are skipped).
  static std::vector<int> PlaceTiles(const std::vector<WithdrawItems>& items);
  // After a claim of items[infoIndex]: when it is used up, the first item that still has claims (infoIndex when
  // none).
  static int NextSelection(const std::vector<WithdrawItems>& items, int infoIndex);
  // Novice items that can still be claimed.
  static std::vector<WithdrawItems> NoviceItems(const QXWithdrawPage& page);
  // coins / rate; the coins unchanged without a rate above 0.
  static double CashOfCoins(double coins, int rate);

  // The novice block: an envelope offered, a withdrawal pending (with its status key), or nothing.
  enum class Novice { Offered, Pending, Hidden };
  static Novice NoviceState(bool cashEnvelope, std::optional<int> recordStatus);
  static std::string NoviceStatusKey(int transferStatus);
  // A final withdrawal: paid or failed.
  static bool IsFinal(int transferStatus);

  // A record row's state: the language key and its colour text ("" in "#FFFFFF" outside 0..5).
  struct RecordState {
    std::string key;
    std::string color;
    bool operator==(const RecordState&) const = default;
  };
  static RecordState RecordStateOf(const std::string& withdrawType, int transferStatus);
  // The language key of a record's kind: "Gift card", "Goods" or "Money".
  static std::string RecordTypeKey(const std::string& withdrawType);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
