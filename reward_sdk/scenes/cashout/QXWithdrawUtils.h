#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace Drelmo::Sorvik::QXSDK {

// The cash-out protocol: withdraw options, bound payout accounts, binding, the apply and the records. Requests
// run on the SDK host object, so they finish after the page that started them is gone. Empty callbacks are
// skipped.
class QXWithdrawUtils {
 public:
  using Action = std::function<void()>;
  using TextAction = std::function<void(const std::string&)>;
  using Finish = std::function<void(bool)>;
  using RecordAction = std::function<void(const QXInvitationAdWithdrawRecord&)>;
  // Payee members in the order they are sent.
  using Payee = std::vector<std::pair<std::string, std::string>>;

  // The last option list received.
  static std::vector<YRData_WithdrawInfo> withdrawList;

  // Loading shown (unless isShowLoading is false); fail gets the server's msg ("" without one) or the transport
  // error.
  static void GetWithDrawList(std::function<void(const std::vector<YRData_WithdrawInfo>&)> success, TextAction fail,
                              bool isShowLoading = true);
  // Loading shown; failures are only logged.
  static void GetAccountInfo(std::function<void(const std::vector<QXAccountInfo>&)> success);
  // Waits 1 s of scaled time, then applies with the request as it is then. A request whose apply is still in
  // flight is refused (logged; its first apply answers). The business code's records are read during the wait
  // and again when the outcome is unknown (no envelope came back), so that a booked apply whose reply was lost
  // finishes as a success and one that was not booked as a network error; nothing is applied without them.
  static void Withdraw(std::shared_ptr<QXWithdrawInfo> info, Finish finish);
  // Binds the account's payee (payeeAccount, payeeName). finish gets the bound channel; bindLimit runs on 101;
  // failed runs on any other failure, so a view can take taps again. A refusal shows the server's msg (else the
  // WithdrawFailed toast), a transport failure the NetworkError toast.
  static void BindAccount(const QXAccountInfo& account, TextAction finish, Action bindLimit, Action failed = nullptr);
  static void BindAccount(const Payee& payee, const std::string& withdrawType, TextAction finish, Action bindLimit,
                          Action failed = nullptr);
  // Loading shown; records of one code in the server's order.
  static void GetWithdrawRecord(QXWithdrawType sysCode, RecordAction finish, Action fail);
  // Loading shown only with isShowLoading and hidden on every reply; several codes come newest first.
  static void GetWithdrawRecords(const std::vector<QXWithdrawType>& sysCodes, RecordAction finish, Action fail,
                                 bool isShowLoading);

  // Request bodies, compact and in member order.
  static std::string ApplyBody(const QXWithdrawInfo& info);
  static std::string BindBody(const Payee& payee, const std::string& withdrawType);
  static std::string RecordsBody(const std::vector<QXWithdrawType>& sysCodes);
  // The e-mail binding body, one blank after each colon.
  static std::string BindEmailBody(const std::string& email);

  enum class Toast { None, WithdrawSuccess, WithdrawLimit, WithdrawTotalLimit, WithdrawFailed, EmailFail };
  // The toast an apply reply code shows.
  static Toast ApplyToast(int code);
  static void ShowToast(Toast toast);
  // A refusal the server explains: its msg as the toast, else the fallback toast.
  static void ShowRefusal(const std::string& msg, Toast fallback);
  // By ctime, newest first (ordinal text comparison).
  static void SortNewestFirst(std::vector<QXInvitationAdWithdrawRecord_beanList>& list);
  // The four values of "withdraw_show", "withdraw_quit" and "withdraw_success".
  static std::map<std::string, std::string> ReportValues(const QXWithdrawInfo& info);

  static bool IsApplying(const QXWithdrawInfo* info);
  // Whether an apply of `info` ended with an outcome that not even the records could settle; its next apply
  // settles it first and applies nothing when it was booked.
  static bool IsUnsettled(const QXWithdrawInfo* info);
  // Whether the cash-out of `info` is still under way: its apply in flight, or the loading view or a withdraw view
  // (e-mail, e-wallet, the card's gift view) open. A cash-out the player abandoned is not.
  static bool CashOutUnderWay(const QXWithdrawInfo* info);
  // Whether any cash-out is under way on screen: the loading view or a withdraw view open.
  static bool CashOutViewOpen();
  static void ResetForTest();
};

}  // namespace Drelmo::Sorvik::QXSDK
