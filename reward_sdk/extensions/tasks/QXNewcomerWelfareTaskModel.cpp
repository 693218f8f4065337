/*
 * Fetches the newcomer task set, keeps it with its deadline, and sends claims to the server.
 * ReqConfig is the central path: it stores a good reply, announces it through infoSyncListener,
 * then calls the requester back. SecondsLeft and CountdownTick work from the stored deadline, so
 * the countdown needs no further requests.
 */
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"

#include "platform/log/Log.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareEntrance.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareRules.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {
using QXSDK::SDKTool;
}

// Passes PlayerInfo's count changes on to NewcomerWelfareDataListener, the event that drives the
// icon's AddData.
void QXNewcomerWelfareTaskModel::InstallDataHook() {
  QXSDK::PlayerInfo::newcomerDataListener = [](TaskType type, int count) {
    NewcomerWelfareDataListener.Invoke(type, count);
  };
}

// The caller does not own the result: it can dangle once a later reply replaces the stored set.
// Use SharedTaskSet to keep it.
QXnewcomerTask* QXNewcomerWelfareTaskModel::TaskSet() const { return SharedTaskSet().get(); }

QXNewcomerWelfareTaskModel::TaskSet_ QXNewcomerWelfareTaskModel::SharedTaskSet() const {
  const TaskSet_* set = CommonData<TaskSet_>();
  return set ? *set : nullptr;
}

double QXNewcomerWelfareTaskModel::SecondsLeft() const {
  // Without a deadline the plan reads as having no time left.
  return deadline ? QXNewcomerWelfareRules::SecondsLeft(*deadline) : 0;
}

bool QXNewcomerWelfareTaskModel::CountdownTick(float& time, float deltaTime, double& secondsLeft) const {
  if (!QXNewcomerWelfareModel::Instance().isStar) return false;
  time += deltaTime;
  if (time < kTickSeconds) return false;
  // Dropping the surplus frame time causes no drift, because the seconds are worked out afresh
  // from the deadline. The accumulator belongs to the caller.
  time = 0;
  secondsLeft = SecondsLeft();
  return true;
}

void QXNewcomerWelfareTaskModel::Show(ViewListener l) {
  ShowFetched(ExtendsSceneType::NewcomerWelfareTask, ExtendsSceneType::NewcomerWelfareTask, std::move(l));
}

void QXNewcomerWelfareTaskModel::ReqStar(Action success, Action fail) {
  // Stored before the request starts, since the reply handlers call them.
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  std::weak_ptr<bool> alive = token_;
  ReqConfig(
      [this, alive](const TaskSet_&) {
        if (!alive.lock()) return;
        ReqSuccessCallback();
        HideLoading();
      },
      [this, alive](const std::string&) {
        if (!alive.lock()) return;
        ReqFailCallback();
        HideLoading();
      });
}

void QXNewcomerWelfareTaskModel::ReqConfig(Success success, Fail fail) {
  std::weak_ptr<bool> alive = token_;
  SDKTool::Start(SDKTool::SendGetRequest(
      QXSDK::FrameConst::ServerHost() + "/api/newcomer_task", std::nullopt,
      [this, alive, success, fail](const std::string& body) {
        auto envelope = SDKTool::ParseEnvelope(body);
        if (!envelope) {
          if (fail) fail(body);
          return;
        }
        if (envelope->code != 0) {
          engine::log::Debug("<color=#FF0000>新人福利任务界面</color> 返回结果=" + envelope->msg);
          // Code 100 ends the plan for good: stage -1 is final, and FlushUI then keeps the icon
          // hidden.
          if (envelope->code == 100) QXNewcomerWelfareEntrance::SetNewcomerWelfareGuide(-1);
          if (fail) fail(envelope->msg);
          return;
        }
        // Kept ahead of the sync event, where RefreshData copies the local counters into the set.
        QXSDK::PlayerInfo::CheckInstalledCount();
        auto tasks = std::make_shared<QXnewcomerTask>();
        if (!engine::json::ReadValue(envelope->data, *tasks)) {
          engine::log::Error("<color=#FF0000>新人福利任务界面</color> 返回结果=unreadable task set");
          if (fail) fail("unreadable task set");
          return;
        }
        // The token guards just the member writes; the event and the callback still run without
        // the model. Both members must be set before the event, because RefreshData asks for
        // SecondsLeft.
        if (alive.lock()) {
          commonData = tasks;
          deadline = QXNewcomerWelfareRules::Deadline(tasks->leftTime);
        }
        // Listeners come first, so with the icon listening, success receives a set whose counts
        // are already merged.
        infoSyncListener.Invoke(tasks);
        if (success) success(tasks);
      },
      [fail](const std::string& error) {
        if (fail) fail(error);
      }));
}

// The stored set is not touched, so the task's taked stays as it was until the caller changes it
// or a new set is fetched. The text given to fail is the raw reply, the server's message or the
// transport error.
void QXNewcomerWelfareTaskModel::TakeNewcomerTask(int id, Action success, Fail fail) {
  std::string body = nlohmann::json{{"id", id}}.dump();
  SDKTool::Start(SDKTool::SendPostRequest(
      QXSDK::FrameConst::ServerHost() + "/api/newcomer_task/take", body,
      [success, fail](const std::string& reply) {
        auto envelope = SDKTool::ParseEnvelope(reply);
        if (!envelope) {
          if (fail) fail(reply);
          return;
        }
        if (envelope->code != 0) {
          engine::log::Debug("<color=#FF0000>新人任务领奖</color> 返回结果=" + envelope->msg);
          if (fail) fail(envelope->msg);
          return;
        }
        if (success) success();
      },
      [fail](const std::string& error) {
        if (fail) fail(error);
      }));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
