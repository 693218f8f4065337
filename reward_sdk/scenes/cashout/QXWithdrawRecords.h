#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDK {

// Business code of a cash-out. The name is what travels (businessCode, sysCode, report page names).
enum class QXWithdrawType : std::int32_t {
  invitation = 0, daily_task = 1, new_user_envelope = 2, ad_rebate = 3, bonus_pool = 4, newcomer_task = 5,
  daily_bonus = 6, old_invited = 7, new_lucky_wheel = 8, coin_wall = 9, custom_withdraw = 10
};
constexpr int kWithdrawTypeCount = 11;
std::string WithdrawTypeName(QXWithdrawType type);
std::optional<QXWithdrawType> ParseWithdrawType(const std::string& name);

// A cash-out request: made by the paying feature, completed by the views (channel) and read by the apply when
// its wait ends. It travels as a shared record.
struct QXWithdrawInfo {
  double amount = 0;
  QXWithdrawType type = QXWithdrawType::invitation;
  std::int32_t id = 0;
  std::optional<std::string> withdrawType;  // payout channel; none is sent as null
  std::optional<std::string> payIcon;       // channel icon URL
};

struct QXWithdrawUserInfo {
  std::string payeeName;
  std::string payeeAccount;
};
PELLORY_JSON_RECORD(QXWithdrawUserInfo, payeeName, payeeAccount)

// One bound payout account.
struct QXAccountInfo {
  std::string withdrawType;
  QXWithdrawUserInfo exts;
};
PELLORY_JSON_RECORD(QXAccountInfo, withdrawType, exts)

struct WithdrawAmount {
  double amount = 0;
  std::int32_t id = 0;
  std::int32_t status = 0;  // 1: can be cashed out now
};
PELLORY_JSON_RECORD(WithdrawAmount, amount, id, status)

// One entry of the withdraw option list.
struct YRData_WithdrawInfo {
  std::string businessCode;
  std::vector<WithdrawAmount> amounts;
};
PELLORY_JSON_RECORD(YRData_WithdrawInfo, businessCode, amounts)

// One cash-out record. transferStatus: 0, 1, 5 under review; 2 paid; 3, 4 failed.
struct QXInvitationAdWithdrawRecord_beanList {
  std::string amount;
  int autoCheckStatus = 0;
  std::string ctime;
  int manualCheckStatus = 0;
  std::string remark;
  int rewardType = 0;
  std::string transferRemark;
  int transferStatus = 0;
  std::string transferTime;
  std::string withdrawType;
};
PELLORY_JSON_RECORD(QXInvitationAdWithdrawRecord_beanList, amount, autoCheckStatus, ctime, manualCheckStatus, remark,
                    rewardType, transferRemark, transferStatus, transferTime, withdrawType)

// The record list of one or more business codes. A null beanList reads as none.
struct QXInvitationAdWithdrawRecord {
  std::string amountTotal;
  std::optional<std::vector<QXInvitationAdWithdrawRecord_beanList>> beanList;
  std::string currency;
  std::string symbol;
};
PELLORY_JSON_RECORD(QXInvitationAdWithdrawRecord, amountTotal, beanList, currency, symbol)

}  // namespace Drelmo::Sorvik::QXSDK
