/*
 * Sends the achievement scene's start, finish and double requests and hands each reply's record to
 * the caller. All three go through Post, which handles the loading view, checks the reply's
 * envelope and turns every failure into one call of `fail`. Finish and double also update the
 * cached score, while start only reads.
 */
#include "reward_sdk/core/models/AchievementModel.h"

#include "reward_sdk/core/ads/SDKViewSeam.h"
#include "reward_sdk/core/coins/ScoreSysModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/report/SDKReport.h"

namespace Drelmo::Sorvik::QXSDK {

using engine::json::Json;

AchievementModel& AchievementModel::Instance() {
  static AchievementModel instance;
  return instance;
}

void AchievementModel::ShowLoading() { SDKViewSeam::Show(SceneType::Loading); }
void AchievementModel::HideLoading() { SDKViewSeam::Hide(SceneType::Loading); }

void AchievementModel::Post(const std::string& path, std::string body, bool showLoading,
                            std::function<void(const Json&)> onData, Fail fail) {
  if (showLoading) ShowLoading();
  // Serves failed requests and refused replies alike. Loading is hidden before `fail` runs, so
  // `fail` can open a view of its own. Capturing `this` holds because the only instance is a
  // static.
  auto failed = [this, showLoading, fail](const std::string& text) {
    if (showLoading) HideLoading();
    if (fail) fail(text);
  };
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::ServerHost() + path, std::move(body),
      [this, showLoading, onData, failed](const std::string& reply) {
        auto envelope = SDKTool::ParseEnvelope(reply);
        if (!envelope) return failed("malformed reply");
        if (envelope->code != 0) return failed(envelope->msg);
        // Data that is null or an array becomes {}, so the record readers are always given an
        // object.
        onData(envelope->data.is_object() ? envelope->data : Json::object());
        // Hidden only after onData returns, so the success callback still runs under the loading
        // view.
        if (showLoading) HideLoading();
      },
      failed));
}

void AchievementModel::GetData(bool showLoading, Success success, Fail fail) {
  Post("/api/game/achievement/start", "", showLoading,
       [success](const Json& d) {
         auto record = engine::json::FromJson<YRData_Achievement>(d);
         if (success) success(record);
       },
       std::move(fail));
}

void AchievementModel::ReachReward(bool showLoading, Success success, Fail fail) {
  Post("/api/game/achievement/finished", "", showLoading,
       [success](const Json& d) {
         auto record = engine::json::FromJson<YRData_Achievement>(d);
         // Updated before `success`, so the callback already finds the new balance in the cache.
         ScoreInfoSys::UpdateScore(record.userCoin.sysCode, record.userCoin.coin);
         if (success) success(record);
       },
       std::move(fail));
}

void AchievementModel::DoubleReward(bool showLoading, YRData_Achievement data, Success success, Fail fail) {
  Post("/api/game/doubles", R"({"data": {"gameCode": "Achievement"}})", showLoading,
       [data, success](const Json& d) mutable {
         auto reply = engine::json::FromJson<YRDataDouble>(d);
         // The reply carries just the extra award, so it is added: 50 shown plus 50 doubled gives
         // 100. The account's coin is replaced instead. `data` is a copy, and the caller's record
         // does not change.
         data.award.amount += reply.award.amount;
         data.award.doubles = 0;
         data.userCoin = reply.userCoin;
         ScoreInfoSys::UpdateScore(data.userCoin.sysCode, data.userCoin.coin);
         if (success) success(data);
       },
       std::move(fail));
}

void AchievementModel::AdClick() { SDKReport::AchievementAdClick(); }
void AchievementModel::AdShow() { SDKReport::AchievementAdShow(); }
void AchievementModel::AdSuccess() { SDKReport::AchievementAdSuccess(); }
void AchievementModel::AdFailed() { SDKReport::AchievementAdFailed(); }

}  // namespace Drelmo::Sorvik::QXSDK
