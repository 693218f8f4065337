/*
 * Opens the points mall in stages and serves its sign-in request. Show checks the entrance,
 * ReqStar loads the page data into commonData, and OnPage settles the new-user reward before the
 * view appears. Each stage starts from the reply to the one before, and a failure on the way
 * normally ends in FailListener. Replies may arrive after the model is gone, so callbacks carry a
 * weak copy of alive_ and give up once it has expired.
 */
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/extensions/malls/QXMallRules.h"
#include "reward_sdk/extensions/malls/QXPointsMallView.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"

namespace Drelmo::Sorvik::QXSDKExtends {
namespace {

namespace core = Drelmo::Sorvik::QXSDK;
using engine::KeyValueStore;
using T = ExtendsSceneType;

// A request on the game service: the envelope's data on code 0, else the log line with msg or the error.
void GetGame(const std::string& path, const std::string& failLog, std::function<void(const engine::json::Json&)> ok,
             std::function<void()> failed) {
  // Transport errors, unreadable replies and non-zero codes all end here. The strings are captured
  // by value because the reply comes after GetGame has returned, and failed may be empty, as it is
  // for Sign.
  auto fail = [failLog, failed](const std::string& text) {
    engine::log::Debug(failLog + text);
    if (failed) failed();
  };
  core::SDKTool::Start(core::SDKTool::SendGetRequest(
      core::FrameConst::ServerHost() + path, std::nullopt,
      [ok, fail](const std::string& body) {
        auto envelope = core::SDKTool::ParseEnvelope(body);
        if (!envelope) return fail("unreadable reply");
        if (envelope->code != 0) return fail(envelope->msg);
        ok(envelope->data);
      },
      fail));
}

}  // namespace

// The token lives as long as the model, which is what lets weak copies of it tell whether the
// model still exists.
QXPointsMallModel::QXPointsMallModel() : alive_(std::make_shared<bool>(true)) { QXPointsMallView::Install(); }

void QXPointsMallModel::Show(ViewListener newListener) {
  // The refusal goes to the new caller's listener before the stored one is replaced, so the
  // listener of a page already shown is kept.
  if (!QXSDKExtends::SceneEntrance(T::PointsMall) || ViewIsShow(T::PointsMall)) {
    if (newListener) newListener->OnFail("");
    return;
  }
  listener = std::move(newListener);
  sceneType = T::PointsMall;
  ReqStar([this] { OnPage(); }, [this] { FailListener(); });
}

void QXPointsMallModel::Show(int level) {
  // The level is stored first and stays stored even when the page is then refused.
  SetGameLevel(level);
  Show(ViewListener{});
}

void QXPointsMallModel::SetGameLevel(int level) { core::PlayerInfo::SetGameLevel(level); }

void QXPointsMallModel::FailListener() {
  if (listener) listener->OnFail("");
}

// The callback may use this because ReqAdRebateInfo runs it only while the token is alive.
// commonData is filled before success, since that step leads to the page.
void QXPointsMallModel::ReqStar(Action success, Action fail) {
  QXSDKExtends::ShowLoading();
  ReqAdRebateInfo([this, success, fail](const std::optional<QXWithdrawPage>& page) {
    QXSDKExtends::HideLoading();
    if (!page) {
      if (fail) fail();
      return;
    }
    commonData = *page;
    if (success) success();
  });
}

// finish receives the page, or nullopt for any failure: a transport error, an unreadable envelope,
// a non-zero code, or data that is not an object.
void QXPointsMallModel::ReqAdRebateInfo(std::function<void(const std::optional<QXWithdrawPage>&)> finish) {
  std::weak_ptr<bool> alive = alive_;
  auto done = [alive, finish](const std::optional<QXWithdrawPage>& page) {
    if (!alive.expired() && finish) finish(page);
  };
  core::SDKTool::Start(core::SDKTool::SendGetRequest(
      core::FrameConst::ServerHost() + "/api/ad_rebate/V1", std::nullopt,
      [done](const std::string& body) {
        auto envelope = core::SDKTool::ParseEnvelope(body);
        if (!envelope || envelope->code != 0 || !envelope->data.is_object()) {
          engine::log::Debug(std::string("<color=#FF0000>查询提现页界面配置失败</color> 返回结果=") +
                             (envelope ? envelope->msg : std::string("unreadable reply")));
          return done(std::nullopt);
        }
        QXWithdrawPage page = engine::json::FromJson<QXWithdrawPage>(envelope->data);
        // The player's coin score is updated before finish runs, and also when the model has gone,
        // because it is kept in PlayerInfo.
        core::PlayerInfo::UpdateScore(page.coin);
        done(page);
      },
      [done](const std::string& error) {
        engine::log::Debug("<color=#FF0000>查询提现页主界面配置失败</color> 返回结果=" + error);
        done(std::nullopt);
      }));
}

// Looks for an existing new-user withdrawal first and asks for the envelope only when there is
// none. An amount already received, or the stored flag, skips both requests.
void QXPointsMallModel::OnPage() {
  if (newUserAmount || KeyValueStore::GetInt(kHadNewUserRewardKey, 0) == 1) return ShowView();
  std::weak_ptr<bool> alive = alive_;
  core::QXWithdrawUtils::GetWithdrawRecord(
      core::QXWithdrawType::new_user_envelope,
      [this, alive](const core::QXInvitationAdWithdrawRecord& records) {
        if (alive.expired()) return;
        if (records.beanList && !records.beanList->empty()) {
          newUserRecord = records.beanList->front();
          // Only a final status is remembered in the store; a record still in progress is read
          // again on a later opening.
          if (QXMallRules::IsFinal(newUserRecord->transferStatus)) KeyValueStore::SetInt(kHadNewUserRewardKey, 1);
          return ShowView();
        }
        QXSDKExtends::ShowLoading();
        NoviceTaskModel::ReqNewUserEnvelope(
            [this, alive](const QXNewUserAmount& envelope) {
              QXSDKExtends::HideLoading();
              if (alive.expired()) return;
              newUserAmount = envelope;
              // The envelope's cash goes through CashOfCoins when a coin rate is known; without
              // one the received value stays as it is.
              if (const auto& coins = core::PlayerInfo::PlayerWithdrawInfo)
                newUserAmount->cash = QXMallRules::CashOfCoins(envelope.cash, coins->rate);
              ShowView();
            },
            [this, alive](int code, const std::string&) {
              QXSDKExtends::HideLoading();
              if (alive.expired()) return;
              // Code -1 still opens the page, just without a new-user amount; other codes are
              // reported to the listener as a failure.
              if (code == -1) return ShowView();
              FailListener();
            });
      },
      // The records could not be read: the page does not open, and the caller hears so.
      [this, alive] {
        if (!alive.expired()) FailListener();
      });
}

// A failed sign-in is only logged and success is not called, so a caller cannot wait for it to
// learn of a failure.
void QXPointsMallModel::Sign(std::function<void(int, bool)> success) {
  std::weak_ptr<bool> alive = alive_;
  GetGame("/api/ad_rebate/sign", "<color=#FF0000>签到失败</color> 返回结果=",
          [alive, success](const engine::json::Json& data) {
            RebateSign reply = engine::json::FromJson<RebateSign>(data);
            if (!alive.expired() && success) success(reply.day, reply.signResult);
          },
          nullptr);
}

int QXPointsMallModel::showTime() const { return KeyValueStore::GetInt(kShowTimeKey, 0); }
void QXPointsMallModel::setShowTime(int value) { KeyValueStore::SetInt(kShowTimeKey, value); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
