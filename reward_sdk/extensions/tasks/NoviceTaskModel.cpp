/*
 * Fetches the new-user envelope, decides whether it may be shown and opens the reward page with
 * it. ReqStar drives the chain: ReqNewUserEnvelope reads the grant, the eCPM gate can stop it, and
 * a grant whose rewardType is not 1 goes through ReqCoin before the page opens. The page takes its
 * data from commonData, which therefore has to be set before ShowView. Replies may arrive after
 * the model is gone, so callbacks hold a weak alive_ token and test it before touching members.
 */
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"

#include <cstdio>

#include "platform/log/Log.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"

namespace Drelmo::Sorvik::QXSDKExtends {
namespace {

namespace core = Drelmo::Sorvik::QXSDK;
using engine::json::Json;
using T = ExtendsSceneType;

constexpr const char* kFailLog = "<color=#FF0000>查询新人任务配置失败</color> 返回结果=";

// A number, or text that reads as one.
std::optional<double> NumberOf(const Json& v) {
  // Other JSON types, null included, give no value, which callers treat as an unreadable reply
  // rather than as zero.
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return engine::text::ParseDouble(v.get<std::string>());
  return std::nullopt;
}

// "0.######": up to six decimals, no trailing zeros.
std::string EcpmText(double e) {
  // Traced: 12.5 prints as "12.500000" and is cut to "12.5"; 10 prints as "10.000000", loses its
  // zeros up to the point and then the point itself, leaving "10". The zeros of the whole part
  // survive because the loop stops at the point. A tiny negative such as -0.0000001 ends as "-0"
  // and is returned as "0".
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.6f", e);
  std::string s = buf;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

}  // namespace

// The model holds the only strong reference, so the token expires with it.
NoviceTaskModel::NoviceTaskModel() : alive_(std::make_shared<bool>(true)) {}

std::optional<QXNewUserAmount> NoviceTaskModel::ReadEnvelope(const Json& data) {
  if (!data.is_object()) {
    engine::log::Error("NoviceTaskModel: the envelope reply holds no data object");
    return std::nullopt;
  }
  // The record is read from a copy in which a textual cash such as "1.5" has become the number
  // 1.5. A missing or null cash is passed on untouched.
  Json copy = data;
  if (auto it = copy.find("cash"); it != copy.end() && !it->is_null()) {
    std::optional<double> cash = NumberOf(*it);
    if (!cash) {
      engine::log::Error("NoviceTaskModel: the envelope's cash " + it->dump() + " is not a number");
      return std::nullopt;
    }
    *it = *cash;
  }
  return engine::json::FromJson<QXNewUserAmount>(copy);
}

void NoviceTaskModel::ReqNewUserEnvelope(std::function<void(const QXNewUserAmount&)> success,
                                         std::function<void(int, const std::string&)> fail) {
  // Common failure path: it logs and forwards the code, which is the server's own for a non-zero
  // reply and kNoReply for a transport error or unreadable body. Being static, the request has no
  // model to check, so callers must guard their own captures.
  auto failWith = [fail](int code, const std::string& msg) {
    engine::log::Debug(kFailLog + msg);
    if (fail) fail(code, msg);
  };
  core::SDKTool::Start(core::SDKTool::SendPostRequest(
      core::FrameConst::ServerHost() + "/api/new_user_envelope", "",
      [success, failWith](const std::string& body) {
        auto envelope = core::SDKTool::ParseEnvelope(body);
        if (!envelope) return failWith(kNoReply, "unreadable reply");
        if (envelope->code != 0) return failWith(envelope->code, envelope->msg);
        std::optional<QXNewUserAmount> amount = ReadEnvelope(envelope->data);
        if (!amount) return failWith(kNoReply, "unreadable reply");
        if (success) success(*amount);
      },
      [failWith](const std::string& error) { failWith(kNoReply, error); }));
}

void NoviceTaskModel::ReportShowFail(const std::string& code, const std::string& msg) {
  SDKExtendsReport::Report("novice_task_page_show_fail", SDKExtendsReport::Values{{"error_code", code}, {"error_msg", msg}});
}

void NoviceTaskModel::ReqCoin(std::function<void(double)> success) {
  if (isLoading) QXSDKExtends::ShowLoading();
  std::weak_ptr<bool> alive = alive_;
  // Hiding the overlay and logging come before the alive test, so the overlay goes even when the
  // model has gone meanwhile. Reporting and the -1 answer need the model.
  auto failWith = [this, alive, success](const std::string& code, const std::string& msg) {
    QXSDKExtends::HideLoading();
    engine::log::Debug(kFailLog + msg);
    if (alive.expired()) return;
    ReportShowFail(code, msg);
    if (success) success(-1);
  };
  core::SDKTool::Start(core::SDKTool::SendPostRequest(
      core::FrameConst::ServerHost() + "/api/new_user_envelope/take_coin", "",
      [alive, success, failWith](const std::string& body) {
        auto envelope = core::SDKTool::ParseEnvelope(body);
        if (!envelope) return failWith(std::to_string(kNoReply), "unreadable reply");
        if (envelope->code != 0) return failWith(std::to_string(envelope->code), envelope->msg);
        const Json& data = envelope->data;
        // An absent field counts as 0, while one that is present but not numeric, null included,
        // makes the whole reply a failure. An answer of 0 is still passed to success, so callers
        // have to test for more than zero.
        std::optional<double> addCoin = data.is_object() && data.contains("addCoin") ? NumberOf(data["addCoin"]) : 0.0;
        std::optional<double> coin = data.is_object() && data.contains("coin") ? NumberOf(data["coin"]) : 0.0;
        if (!addCoin || !coin) return failWith(std::to_string(kNoReply), "unreadable reply");
        QXSDKExtends::HideLoading();
        // coin is the new balance and addCoin the gain. The balance is updated before the alive
        // test, because the player's score must follow the server even if the model is gone.
        if (*addCoin > 0) core::PlayerInfo::UpdateScore(*coin);
        if (!alive.expired() && success) success(*addCoin);
      },
      [failWith](const std::string& error) { failWith(std::to_string(kNoReply), error); }));
}

void NoviceTaskModel::Show(ViewListener newListener) {
  // A refused call answers only the new listener; the stored one, which may belong to the page on
  // screen, is not replaced.
  if (!QXSDKExtends::SceneEntrance(T::NoviceTask) || ViewIsShow(T::NoviceTaskReward)) {
    if (newListener) newListener->OnFail("");
    return;
  }
  listener = std::move(newListener);
  sceneType = T::NoviceTaskReward;
  ReqStar(nullptr, [this] {
    if (listener) listener->OnFail("");
  });
}

void NoviceTaskModel::ShowWithLoading(ViewListener l) {
  // Set before Show because ReqStar and ReqCoin read it, and kept for later plain Show calls too.
  isLoading = true;
  Show(std::move(l));
}

void NoviceTaskModel::ShowWithoutLoading(ViewListener l) {
  isLoading = false;
  Show(std::move(l));
}

void NoviceTaskModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  if (isLoading) QXSDKExtends::ShowLoading();
  std::weak_ptr<bool> alive = alive_;
  ReqNewUserEnvelope(
      [this, alive](const QXNewUserAmount& received) {
        // Taken down before the alive test for the same reason as in ReqCoin, which puts the
        // overlay up again if a conversion follows.
        QXSDKExtends::HideLoading();
        if (alive.expired()) return;
        const float ecpm = core::PlatformUtil::GetInstance().GetFirstAdEcpm();
        // A reply without ecpmItems is tested against an empty list. A hidden envelope counts as a
        // failure for the caller but is reported as its own event, not as a show failure.
        if (QXNewUserEcpmItem::HidesEnvelope(received.ecpmItems.value_or(std::vector<QXNewUserEcpmItem>{}), ecpm)) {
          engine::log::Debug("<color=#FF0000>新人红包对应" + EcpmText(ecpm) + "配置为关</color>");
          ReqFailCallback();
          SDKExtendsReport::Report("novice_task_page_hide", SDKExtendsReport::Values{{"ecpm", EcpmText(ecpm)}});
          return;
        }
        if (received.rewardType == 1) {
          commonData = received;
          ShowView();
          ReqSuccessCallback();
          return;
        }
        // The envelope is copied into a mutable callback because its cash is replaced by the coins
        // added: a conversion that adds 500 shows 500.
        ReqCoin([this, alive, envelope = QXNewUserAmount(received)](double addCoin) mutable {
          if (alive.expired()) return;
          // Both the -1 of a failed conversion and a gain of 0 fall through to the failure path.
          if (addCoin > 0) {
            envelope.cash = addCoin;
            commonData = envelope;
            ShowView();
            ReqSuccessCallback();
            return;
          }
          ReportShowFail("-3", "");
          ReqFailCallback();
        });
      },
      [this, alive](int code, const std::string& error) {
        QXSDKExtends::HideLoading();
        if (alive.expired()) return;
        ReqFailCallback();
        ReportShowFail(std::to_string(code), error);
      });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
