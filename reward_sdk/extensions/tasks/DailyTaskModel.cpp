/*
 * Requests the daily task and its claims from the server and keeps the last good reply in
 * commonData. A reply has its score made numeric, is parsed into the record and stored, and only
 * then is the caller's success called, so the caller can read commonData there.
 */
#include "reward_sdk/extensions/tasks/DailyTaskModel.h"

#include <cmath>

#include "platform/log/Log.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/tasks/TaskRequest.h"
#include "reward_sdk/extensions/tasks/TaskShow.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using Json = engine::json::Json;

void DailyTaskModel::Show(ViewListener l) {
  TaskShow::Fetched(*this, ExtendsSceneType::DailyTask, false, std::move(l));
}

void DailyTaskModel::ReqStar(Action success, Action fail) {
  TaskRequest::Post<Json>(
      core::FrameConst::ServerHost() + "/api/game/daily_task/start", "", true,
      "<color=#FF0000>每日任务请求失败</color> 返回结果=",
      TaskRequest::While<Json>(alive_,
                               [this, success](Json data) {
                                 // Has to happen before FromJson, because the record's totalScore
                                 // is a double and the reply may hold text. A missing key becomes
                                 // null and so 0.
                                 if (data.is_object()) data["totalScore"] = Score(data.value("totalScore", Json()));
                                 commonData = engine::json::FromJson<YRData_DailyTask>(data);
                                 if (success) success();
                               }),
      [fail](const std::string&) {
        if (fail) fail();
      });
}

void DailyTaskModel::ShowGuideView(ViewListener l) {
  TaskShow::AtOnce(*this, ExtendsSceneType::DailyTaskGuide, std::move(l));
}

void DailyTaskModel::ReqClaim(const std::string& gameCode, std::function<void()> success, Fail fail) {
  TaskRequest::Post<Json>(core::FrameConst::ServerHost() + "/api/game/daily_task/finished",
                          TaskRequest::Body({{"gameCode", gameCode}}), true,
                          "<color=#FF0000>领取日常任务奖励失败</color> 返回结果=",
                          [success = std::move(success)](const Json&) {
                            if (success) success();
                          },
                          std::move(fail));
}

double DailyTaskModel::Score(const Json& value) {
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    try {
      size_t used = 0;
      const double v = std::stod(text, &used);
      // The whole text must be used: "12.5" gives 12.5, while "12abc" stops after 2 of 5
      // characters and falls through to 0. stod throws on empty or out-of-range text, which also
      // ends in 0; "inf" and "nan" parse but are not finite.
      if (used == text.size() && std::isfinite(v)) return v;
    } catch (const std::exception&) {
    }
  }
  // Null counts as no score and gives 0 without a warning.
  if (!value.is_null())
    engine::log::Warning("daily task: totalScore " + engine::json::Dump(value) + " is not a number");
  return 0;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
