/*
 * Talks to the payout services: it lists withdraw options, reads accounts and records, binds
 * accounts and applies cash-outs. Read turns each reply into a Reply, on which the operations
 * branch. An apply is a coroutine that reads the records before sending and, when the outcome is
 * unknown, again afterwards to see whether it was booked. Two static containers keyed by the
 * request's address hold what is in flight and what is unsettled, so a retry must pass the same
 * request object to be recognised.
 */
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/log/Log.h"
#include "platform/scene/Routine.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::json::Json;

// Indexed by the enum's value, so the order must follow QXWithdrawType: ad_rebate is 3 and
// therefore the fourth entry.
constexpr std::array<const char*, kWithdrawTypeCount> kTypeNames = {
    "invitation",  "daily_task",  "new_user_envelope", "ad_rebate", "bonus_pool",     "newcomer_task",
    "daily_bonus", "old_invited", "new_lucky_wheel",   "coin_wall", "custom_withdraw"};

// Addresses only, without ownership; the shared_ptr held by the apply routine keeps each one valid
// until ApplyingMark has erased it.
std::set<const QXWithdrawInfo*>& Applying() {
  static std::set<const QXWithdrawInfo*> applying;
  return applying;
}

// A red failure line; the appended text is masked (it may echo payee data).
void LogFailure(const char* headline, const std::string& text) {
  engine::log::Debug(std::string("<color=#FF0000>") + headline + "</color> 返回结果=" + SDKTool::MaskBody(text));
}

// The envelope's data mapped onto T; false when it does not fit.
template <class T>
bool ReadData(const ReplyEnvelope& envelope, T& out) {
  return engine::json::ReadValue(envelope.data, out);
}

// One reply as the operations read it.
struct Reply {
  std::optional<ReplyEnvelope> envelope;
  std::string failure;  // msg of a non-zero code, the raw text of a reply that is no envelope, or the error
  bool transport = false;
};

Reply Read(bool transportOk, const std::string& text) {
  Reply r;
  if (!transportOk) {
    r.transport = true;
    r.failure = text;
    return r;
  }
  r.envelope = SDKTool::ParseEnvelope(text);
  // A refusal keeps its envelope beside the failure text, while a lost or unreadable reply has
  // none. The apply relies on that difference to tell a definite no from an unknown outcome.
  if (!r.envelope) r.failure = text;
  else if (r.envelope->code != 0) r.failure = r.envelope->msg;
  return r;
}

bool Ok(const Reply& r) { return r.envelope && r.envelope->code == 0; }

// Sends and waits; outcome and text filled in.
engine::Routine Post(std::string url, std::string body, bool& transportOk, std::string& text) {
  // The lambdas write through references into the awaiting routine's frame, which stays alive
  // because that routine is suspended until this one ends.
  co_await SDKTool::SendPostRequest(
      std::move(url), std::move(body), [&](const std::string& t) { transportOk = true, text = t; },
      [&](const std::string& t) { transportOk = false, text = t; });
}

using Records = std::vector<QXInvitationAdWithdrawRecord_beanList>;

std::optional<Records> RecordsOf(const Reply& r) {
  QXInvitationAdWithdrawRecord record;
  // Null data counts as an empty record list, not as a failure. The difference matters to the
  // apply, which sends nothing when it gets nullopt.
  if (!Ok(r) || !(r.envelope->data.is_null() || ReadData(*r.envelope, record))) {
    LogFailure("获取提现记录失败", Ok(r) ? "data is not an object" : r.failure);
    return std::nullopt;
  }
  return record.beanList.value_or(Records{});
}

// The records of one business code, or none when they could not be read.
engine::Routine ReadRecords(QXWithdrawType code, std::optional<Records>& out) {
  bool transportOk = false;
  std::string text;
  const std::vector<QXWithdrawType> codes(1, code);
  co_await Post(FrameConst::PayServerHost() + "/api/pointsWithdraw/withdrawRecord", QXWithdrawUtils::RecordsBody(codes),
                transportOk, text);
  Reply r = Read(transportOk, text);
  out = RecordsOf(r);
}

// What an apply books: its amount on its channel.
struct Booking {
  double amount = 0;
  std::string channel;
};

Booking BookingOf(const QXWithdrawInfo& info) { return {info.amount, info.withdrawType.value_or("")}; }

// Records that an apply of `b` would have added (a record that names no channel matches any).
int Matching(const Records& records, const Booking& b) {
  int n = 0;
  for (const auto& r : records) {
    char* end = nullptr;
    double amount = std::strtod(r.amount.c_str(), &end);
    // strtod leaves end at the start when it finds no number, and such a record is skipped. The
    // tolerance absorbs rounding in the text: for an amount of 10, "10.00" and "10.004" match,
    // "10.01" does not.
    if (end == r.amount.c_str() || std::abs(amount - b.amount) > 0.005) continue;
    if (!r.withdrawType.empty() && r.withdrawType != b.channel) continue;
    ++n;
  }
  return n;
}

// An apply whose outcome the records could not settle: the records before it and what it would book.
struct Unsettled {
  // Owning the request keeps its address from being reused while the entry exists; a new request
  // at the same address would otherwise inherit this one's history.
  std::shared_ptr<QXWithdrawInfo> info;
  Records before;
  Booking booking;
};

std::map<const QXWithdrawInfo*, Unsettled>& UnsettledApplies() {
  static std::map<const QXWithdrawInfo*, Unsettled> unsettled;
  return unsettled;
}

// Marks a request as in flight for the life of its apply routine.
struct ApplyingMark {
  const QXWithdrawInfo* info;
  // Runs however the routine ends, also when it is destroyed while waiting. Erasing an address
  // that is already gone does nothing.
  ~ApplyingMark() { Applying().erase(info); }
};

void Succeeded(const QXWithdrawInfo& info, const QXWithdrawUtils::Finish& finish) {
  // info stays valid even if finish destroys the view that held the request, since the apply
  // routine has its own shared_ptr.
  if (finish) finish(true);
  QXWithdrawUtils::ShowToast(QXWithdrawUtils::Toast::WithdrawSuccess);
  QXSDKExtends::SDKExtendsReport::Report("withdraw_success", QXWithdrawUtils::ReportValues(info));
}

void NotApplied(const QXWithdrawUtils::Finish& finish) {
  if (finish) finish(false);
  QXToastView::ShowNetworkError();
}

// The apply. The code's records are read while the 1 s wait runs (nothing is applied without them), so that an
// apply whose reply is lost (a time-out, an HTTP error, a text that is no envelope) is settled from the records
// before the player is told anything: booked, it is a success; not booked, a network error. When even the
// records cannot be read the apply stays unsettled, and the next apply of the same request settles it first.
engine::Routine ApplyRoutine(std::shared_ptr<QXWithdrawInfo> info, QXWithdrawUtils::Finish finish) {
  ApplyingMark mark{info.get()};
  std::optional<Unsettled> earlier;
  // The entry is taken out of the map for this run. It goes back unchanged if the records cannot
  // be read; once they are read it is settled, either as booked or as not booked, and stays out.
  if (auto it = UnsettledApplies().find(info.get()); it != UnsettledApplies().end()) {
    earlier = std::move(it->second);
    UnsettledApplies().erase(it);
  }
  struct Before {
    bool done = false;
    std::optional<Records> records;
  };
  // Shared with the reading routine, which can then still write its result if this routine is gone
  // first.
  auto before = std::make_shared<Before>();
  Booking booking;
  bool transportOk = false;
  std::string text;
  std::optional<Records> after;
  // The lambda captures nothing and takes its data as parameters: those are copied into the
  // coroutine frame, while captures would die with the temporary closure at the end of this
  // statement.
  SDKTool::Start([](QXWithdrawType code, std::shared_ptr<Before> b) -> engine::Routine {
    co_await ReadRecords(code, b->records);
    b->done = true;
  }(info->type, before));
  // The wait and the read overlap, so together they take about the longer of the two: a 0.4 s read
  // still gives 1 s, a 1.7 s read gives 1.7 s.
  co_await engine::WaitSeconds(1);
  const Before* reading = before.get();  // the frame owns it; the temporary awaitable holds no owner
  co_await engine::WaitUntil([reading] { return reading->done; });
  if (!before->records) {
    // Nothing was learned about the earlier apply, so it is kept; without it the next try could
    // pay a second time.
    if (earlier) UnsettledApplies()[info.get()] = std::move(*earlier);
    QXSDKCommon::HideLoading();
    LogFailure("提现失败", "the records could not be read; nothing applied");
    // Erased before finish runs, so that code called from there no longer sees the request as
    // applying.
    Applying().erase(info.get());
    NotApplied(finish);
    co_return;
  }
  // One matching record before the earlier apply and two now means it was booked (2 > 1); one and
  // one means it was not, and the new apply goes ahead. The earlier booking's own amount and
  // channel are used, because the request may have been given another channel since.
  if (earlier && Matching(*before->records, earlier->booking) > Matching(earlier->before, earlier->booking)) {
    // The earlier apply of this request was booked after all: nothing more is applied.
    QXSDKCommon::HideLoading();
    Applying().erase(info.get());
    Succeeded(*info, finish);
    co_return;
  }
  // Fixed before the send: the request is shared, and its channel can be changed while the reply
  // is awaited.
  booking = BookingOf(*info);
  co_await Post(FrameConst::ServerHost() + "/api/game/withdraw/apply", QXWithdrawUtils::ApplyBody(*info),
                transportOk, text);
  Reply r = Read(transportOk, text);
  if (Ok(r)) {
    QXSDKCommon::HideLoading();
    Applying().erase(info.get());
    Succeeded(*info, finish);
    co_return;
  }
  LogFailure("提现失败", r.failure);
  // Any envelope here carries a non-zero code, which is a definite refusal, so the records are not
  // asked again.
  if (r.envelope) {
    QXSDKCommon::HideLoading();
    Applying().erase(info.get());
    QXWithdrawUtils::ShowToast(QXWithdrawUtils::ApplyToast(r.envelope->code));
    if (finish) finish(false);
    co_return;
  }
  // The outcome is unknown: the records say whether it was booked.
  co_await ReadRecords(info->type, after);
  QXSDKCommon::HideLoading();
  Applying().erase(info.get());
  // The baseline is the list read just before the send, so older cash-outs of the same amount and
  // channel do not pass for this one.
  if (after && Matching(*after, booking) > Matching(*before->records, booking)) {
    Succeeded(*info, finish);
    co_return;
  }
  // Kept only when the second read failed as well. Records that were read and show no gain settle
  // the apply as not booked.
  if (!after) UnsettledApplies()[info.get()] = Unsettled{info, *before->records, booking};
  NotApplied(finish);
}

}  // namespace

std::string WithdrawTypeName(QXWithdrawType type) {
  auto i = static_cast<size_t>(type);
  // A value outside the table becomes its number as text: 11 gives "11". A negative one turns into
  // a huge size_t and takes the same path, so -1 gives "-1".
  return i < kTypeNames.size() ? kTypeNames[i] : std::to_string(static_cast<int>(type));
}

std::optional<QXWithdrawType> ParseWithdrawType(const std::string& name) {
  for (size_t i = 0; i < kTypeNames.size(); ++i)
    if (name == kTypeNames[i]) return static_cast<QXWithdrawType>(i);
  return std::nullopt;
}

std::vector<YRData_WithdrawInfo> QXWithdrawUtils::withdrawList;

std::string QXWithdrawUtils::ApplyBody(const QXWithdrawInfo& info) {
  Json j = Json::object();
  j["amount"] = info.amount;
  j["businessCode"] = WithdrawTypeName(info.type);
  j["id"] = info.id;
  if (info.withdrawType) j["withdrawType"] = *info.withdrawType;
  else j["withdrawType"] = nullptr;
  return engine::json::Dump(j);
}

std::string QXWithdrawUtils::BindBody(const Payee& payee, const std::string& withdrawType) {
  Json exts = Json::object();
  for (const auto& [k, v] : payee) exts[k] = v;
  Json j = Json::object();
  j["exts"] = exts;
  j["withdrawType"] = withdrawType;
  return engine::json::Dump(j);
}

std::string QXWithdrawUtils::RecordsBody(const std::vector<QXWithdrawType>& sysCodes) {
  std::string joined;
  // The comma is added only once something is joined: invitation and daily_task give
  // "invitation,daily_task", and an empty list gives an empty string.
  for (QXWithdrawType t : sysCodes) joined += (joined.empty() ? "" : ",") + WithdrawTypeName(t);
  return engine::json::Dump(Json{{"data", Json{{"sysCode", joined}}}});
}

std::string QXWithdrawUtils::BindEmailBody(const std::string& email) {
  // Dump adds the quotes and escapes around the address, so a quote inside it cannot break the
  // surrounding text written by hand.
  return "{\"data\": {\"email\": " + engine::json::Dump(Json(email)) + "}}";
}

QXWithdrawUtils::Toast QXWithdrawUtils::ApplyToast(int code) {
  switch (code) {
    case 0: return Toast::WithdrawSuccess;
    case 103: case 105: case 106: return Toast::WithdrawLimit;
    case 104: return Toast::WithdrawTotalLimit;
    default: return Toast::WithdrawFailed;
  }
}

void QXWithdrawUtils::ShowToast(Toast toast) {
  switch (toast) {
    case Toast::None: break;
    case Toast::WithdrawSuccess: QXToastView::ShowWithdrawSuccess(); break;
    case Toast::WithdrawLimit: QXToastView::ShowWithdrawLimit(); break;
    case Toast::WithdrawTotalLimit: QXToastView::ShowWithdrawTotalLimit(); break;
    case Toast::WithdrawFailed: QXToastView::ShowWithdrawFailed(); break;
    case Toast::EmailFail: QXToastView::ShowEmailFail(); break;
  }
}

void QXWithdrawUtils::ShowRefusal(const std::string& msg, Toast fallback) {
  if (msg.empty()) ShowToast(fallback);
  else QXToastView::Show(msg, false, 2);
}

void QXWithdrawUtils::SortNewestFirst(std::vector<QXInvitationAdWithdrawRecord_beanList>& list) {
  // ctime is compared as text, which gives time order only for stamps of one fixed-width format
  // with the largest unit first: "10:05" comes before "09:40", but "9:40" would come before
  // "10:05". Equal stamps may end up in either order.
  std::sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.ctime.compare(b.ctime) > 0; });
}

std::map<std::string, std::string> QXWithdrawUtils::ReportValues(const QXWithdrawInfo& info) {
  return {{"pageName", WithdrawTypeName(info.type)},
          {"withdrawAmount", DoubleExtensions::ToCurrencyString(info.amount, true)},
          {"withdrawNum", std::to_string(info.id)},
          {"withdrawType", info.withdrawType.value_or("")}};
}

bool QXWithdrawUtils::IsApplying(const QXWithdrawInfo* info) { return Applying().count(info) != 0; }

bool QXWithdrawUtils::CashOutUnderWay(const QXWithdrawInfo* info) {
  return info && (IsApplying(info) || CashOutViewOpen());
}

bool QXWithdrawUtils::CashOutViewOpen() {
  auto& ui = SDKUIManager::Instance();
  // The loading overlay counts too, which covers a send that is still waiting for its reply.
  if (ui.IsShow(SceneType::Loading)) return true;
  for (SceneCommonType view : {SceneCommonType::Withdraw, SceneCommonType::Withdraw_IDR, SceneCommonType::Withdraw_BRL,
                               SceneCommonType::Withdraw_THB, SceneCommonType::Withdraw_RUB, SceneCommonType::Withdraw_NGN,
                               SceneCommonType::Withdraw_PHP, SceneCommonType::CreditCardGiftView})
    if (ui.GetCommonView(view)) return true;
  return false;
}

bool QXWithdrawUtils::IsUnsettled(const QXWithdrawInfo* info) { return UnsettledApplies().count(info) != 0; }

void QXWithdrawUtils::ResetForTest() {
  Applying().clear();
  UnsettledApplies().clear();
  withdrawList.clear();
}

void QXWithdrawUtils::GetWithDrawList(std::function<void(const std::vector<YRData_WithdrawInfo>&)> success,
                                      TextAction fail, bool isShowLoading) {
  if (isShowLoading) QXSDKCommon::ShowLoading();
  SDKTool::Start(SDKTool::SendGetRequest(
      FrameConst::ServerHost() + "/api/game/withdraw/list", std::nullopt,
      [success, fail, isShowLoading](const std::string& text) {
        if (isShowLoading) QXSDKCommon::HideLoading();
        Reply r = Read(true, text);
        std::vector<YRData_WithdrawInfo> list;
        if (Ok(r) && ReadData(*r.envelope, list)) {
          // Replaced only by a reply that could be read, so a failed fetch keeps the previous
          // list. success receives this shared list itself, which the next good fetch overwrites.
          withdrawList = list;
          if (success) success(withdrawList);
          return;
        }
        if (Ok(r)) r.failure = "data is not a list";
        LogFailure("查询提现列表失败", r.failure);
        if (fail) fail(r.failure);
      },
      [fail, isShowLoading](const std::string& error) {
        if (isShowLoading) QXSDKCommon::HideLoading();
        LogFailure("查询提现列表失败", error);
        if (fail) fail(error);
      }));
}

void QXWithdrawUtils::GetAccountInfo(std::function<void(const std::vector<QXAccountInfo>&)> success) {
  QXSDKCommon::ShowLoading();
  auto done = [success](bool transportOk, const std::string& text) {
    QXSDKCommon::HideLoading();
    Reply r = Read(transportOk, text);
    std::vector<QXAccountInfo> accounts;
    // Null data means no bound accounts and reaches success as an empty list. A failure is only
    // logged, and success is not called.
    if (Ok(r) && (r.envelope->data.is_null() || ReadData(*r.envelope, accounts))) {
      if (success) success(accounts);
      return;
    }
    LogFailure("获取账号信息失败", Ok(r) ? "data is not a list" : r.failure);
  };
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::PayServerHost() + "/api/withdraw_account", "",
      [done](const std::string& t) { done(true, t); }, [done](const std::string& t) { done(false, t); }));
}

void QXWithdrawUtils::Withdraw(std::shared_ptr<QXWithdrawInfo> info, Finish finish) {
  if (!info) {
    engine::log::Error("withdraw without a request");
    return;
  }
  // A refused call does not run finish, so a caller that has locked itself must ask IsApplying
  // first, as QXWithdrawPanelView::Apply does.
  if (IsApplying(info.get())) {
    engine::log::Debug("<color=#FF0000>提现失败</color> 返回结果=an apply of this request is in flight; refused");
    return;
  }
  Applying().insert(info.get());
  // The routine clears the mark only once its body has begun, so a start that fails has to be
  // undone here, or the request would be refused from then on.
  if (!SDKTool::Start(ApplyRoutine(info, std::move(finish)))) Applying().erase(info.get());
}

void QXWithdrawUtils::BindAccount(const QXAccountInfo& account, TextAction finish, Action bindLimit, Action failed) {
  BindAccount(Payee{{"payeeAccount", account.exts.payeeAccount}, {"payeeName", account.exts.payeeName}},
              account.withdrawType, std::move(finish), std::move(bindLimit), std::move(failed));
}

void QXWithdrawUtils::BindAccount(const Payee& payee, const std::string& withdrawType, TextAction finish,
                                  Action bindLimit, Action failed) {
  auto done = [withdrawType, finish, bindLimit, failed](bool transportOk, const std::string& text) {
    Reply r = Read(transportOk, text);
    if (Ok(r)) {
      // The loading overlay stays up on success: BindThenApply goes straight on to the apply,
      // which hides it. A caller that stops after the bind has to hide it itself.
      if (finish) finish(withdrawType);
      return;
    }
    QXSDKCommon::HideLoading();
    LogFailure("绑定提现信息失败", r.failure);
    if (r.envelope && r.envelope->code == 101) {
      QXToastView::ShowBindLimit();
      if (bindLimit) bindLimit();
      return;
    }
    // The server's own message is preferred, with the general failure toast for an empty one. No
    // envelope means the request got no usable answer, hence the network error.
    if (r.envelope) ShowRefusal(r.envelope->msg, QXWithdrawUtils::Toast::WithdrawFailed);
    else QXToastView::ShowNetworkError();
    if (failed) failed();
  };
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::PayServerHost() + "/api/withdraw_account/bind", BindBody(payee, withdrawType),
      [done](const std::string& t) { done(true, t); }, [done](const std::string& t) { done(false, t); }));
}

void QXWithdrawUtils::GetWithdrawRecord(QXWithdrawType sysCode, RecordAction finish, Action fail) {
  GetWithdrawRecords({sysCode}, std::move(finish), std::move(fail), true);
}

void QXWithdrawUtils::GetWithdrawRecords(const std::vector<QXWithdrawType>& sysCodes, RecordAction finish,
                                         Action fail, bool isShowLoading) {
  if (isShowLoading) QXSDKCommon::ShowLoading();
  bool several = sysCodes.size() > 1;
  auto done = [several, finish, fail](bool transportOk, const std::string& text) {
    QXSDKCommon::HideLoading();
    Reply r = Read(transportOk, text);
    QXInvitationAdWithdrawRecord record;
    if (Ok(r) && (r.envelope->data.is_null() || ReadData(*r.envelope, record))) {
      // Only a request for several codes is sorted, to mix their records by time; the records of a
      // single code keep the order they arrived in.
      if (several && record.beanList) SortNewestFirst(*record.beanList);
      if (finish) finish(record);
      return;
    }
    LogFailure("获取提现记录失败", Ok(r) ? "data is not an object" : r.failure);
    if (fail) fail();
  };
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::PayServerHost() + "/api/pointsWithdraw/withdrawRecord", RecordsBody(sysCodes),
      [done](const std::string& t) { done(true, t); }, [done](const std::string& t) { done(false, t); }));
}

}  // namespace Drelmo::Sorvik::QXSDK
