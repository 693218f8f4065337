/*
 * Turns finished levels into tree shakes and supplies the Christmas page with its configuration.
 * Counters live in the key-value store and so survive a restart, while Config is held in memory.
 * AddChristmasTaskLevel counts a level and, once the required number is known, EarnShakes trades
 * the count for a shake; ReqStar fetches the configuration anew for the page. Both go through
 * ReqConfig, which saves the required level before it calls success.
 */
#include "reward_sdk/extensions/tasks/QXChristmasTaskModel.h"

#include <cctype>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Font.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using engine::KeyValueStore;
using engine::json::Json;

namespace {

void LogFailure(const std::string& text) {
  // Server text is escaped so that tags in it cannot upset the log line's own colour markup.
  engine::log::Debug("<color=#FF0000>请求圣诞配置失败</color> 返回结果=" + engine::EscapeRichText(text));
}

}  // namespace

QXChristmasTaskModel::QXChristmasTaskModel() { QXChristmasTaskView::Install(); }

int QXChristmasTaskModel::CanShakeTimes() const { return KeyValueStore::GetInt(kCanShakeKey, 0); }
void QXChristmasTaskModel::SetCanShakeTimes(int value) {
  const int before = CanShakeTimes();
  KeyValueStore::SetInt(kCanShakeKey, value);
  // Fired only on a rise, so spending a shake does not relight the icon's badge. The value is
  // stored first because the icon's listener reads it back through CanShakeTimes.
  if (value > before) ShakeTimeUpdate.Invoke(value);
}
int QXChristmasTaskModel::HasShakeTimes() const { return KeyValueStore::GetInt(kHasShakeKey, 0); }
void QXChristmasTaskModel::SetHasShakeTimes(int value) { KeyValueStore::SetInt(kHasShakeKey, value); }
// -1 stands for a requirement not fetched yet, which AddChristmasTaskLevel tests for.
int QXChristmasTaskModel::level() const { return KeyValueStore::GetInt(kLevelKey, -1); }
void QXChristmasTaskModel::SetLevel(int value) { KeyValueStore::SetInt(kLevelKey, value); }
int QXChristmasTaskModel::currentLevel() const { return KeyValueStore::GetInt(kCurrentLevelKey, 0); }
void QXChristmasTaskModel::SetCurrentLevel(int value) { KeyValueStore::SetInt(kCurrentLevelKey, value); }

void QXChristmasTaskModel::EarnShakes() {
  // With a requirement of 3, the first two levels return here; the third resets the count to 0 and
  // adds one shake. Levels beyond the requirement are not carried over: a count of 5 also gives
  // one shake.
  if (currentLevel() < level()) return;
  SetCurrentLevel(0);
  SetCanShakeTimes(CanShakeTimes() + 1);
}

void QXChristmasTaskModel::AddChristmasTaskLevel() {
  if (!QXSDKExtends::SceneEntrance(ExtendsSceneType::ChristmasTask)) return;
  // Counted before the configuration is known, so the level is kept even if the request fails.
  SetCurrentLevel(currentLevel() + 1);
  if (level() != -1) return EarnShakes();
  // Levels finished during a request are still counted above but start no second one. A failure
  // clears the flag, and with the level still at -1 the next finished level tries again.
  if (isLoading) return;
  isLoading = true;
  std::weak_ptr<bool> alive = alive_;
  ReqConfig(
      [this, alive](const QXChristmasConfigModel&) {
        if (alive.expired()) return;
        isLoading = false;
        EarnShakes();
      },
      [this, alive](const std::string&) {
        if (!alive.expired()) isLoading = false;
      });
}

void QXChristmasTaskModel::ReqConfig(Success success, Fail fail) {
  // Runs without an alive test, so each caller checks its own token in the fail callback.
  auto failed = [fail](const std::string& text) {
    LogFailure(text);
    if (fail) fail(text);
  };
  std::weak_ptr<bool> alive = alive_;
  const std::string body = R"({"data":{"gameCode":"christmas"}})";
  core::SDKTool::Start(core::SDKTool::SendPostRequest(
      core::FrameConst::ServerHost() + "/api/game/config", body,
      [this, alive, success, failed](const std::string& reply) {
        auto envelope = core::SDKTool::ParseEnvelope(reply);
        if (!envelope) return failed(reply);
        if (envelope->code != 0) return failed(envelope->msg);
        const Json& data = envelope->data;
        const Json* text = data.is_object() && data.contains("config") ? &data["config"] : nullptr;
        // The configuration is wrapped twice: data.config is a string, and the JSON inside it must
        // hold another object named config. Text that does not parse becomes a null value and is
        // caught by the check below.
        Json parsed = text && text->is_string() ? engine::json::Parse(text->get<std::string>()).value_or(Json()) : Json();
        if (!parsed.is_object() || !parsed.contains("config") || !parsed["config"].is_object())
          return failed(reply);
        QXChristmasConfigModel config = engine::json::FromJson<QXChristmasConfigModel>(parsed["config"]);
        // When the model has gone, neither callback runs and nothing is stored.
        if (alive.expired()) return;
        SetLevel(config.level);
        Config = config;
        if (success) success(config);
      },
      failed));
}

void QXChristmasTaskModel::Show(ViewListener newListener) {
  ShowFetched(ExtendsSceneType::ChristmasTask, ExtendsSceneType::ChristmasTask, std::move(newListener));
}

void QXChristmasTaskModel::ReqStar(Action success, Action fail) {
  SetReqCallBack(std::move(success), std::move(fail));
  ShowLoading();
  std::weak_ptr<bool> alive = alive_;
  ReqConfig(
      [this, alive](const QXChristmasConfigModel& config) {
        HideLoading();
        if (alive.expired()) return;
        // The page needs kTrees entries, so a shorter list is refused here. ReqConfig has already
        // stored the configuration by then, and level counting goes on with it.
        if (config.Trees.size() < kTrees) {
          engine::log::Error("Christmas tree: the configuration has " + std::to_string(config.Trees.size()) +
                             " trees, the page needs " + std::to_string(kTrees));
          return ReqFailCallback();
        }
        ReqSuccessCallback();
      },
      [this, alive](const std::string&) {
        HideLoading();
        if (!alive.expired()) ReqFailCallback();
      });
}

int QXChristmasTaskModel::UnlockIndex(const std::vector<QXChristmasTree>& trees, int hasShakeTimes) {
  // The last tree whose unlockLevel is reached wins, so the list is expected in ascending order.
  // With levels 0, 5 and 12, 7 shakes made give index 1. If no level is reached, or the list is
  // empty, the result is 0.
  int index = 0;
  for (int i = 0; i < kTrees && i < static_cast<int>(trees.size()); ++i)
    if (trees[i].unlockLevel <= hasShakeTimes) index = i;
  return index;
}

const std::array<double, QXChristmasTaskModel::kTrees>& QXChristmasTaskModel::Prizes(const std::string& currency) {
  static const std::array<double, kTrees> idr{300000, 750000, 1500000}, brl{10, 25, 50}, thb{60, 150, 300},
      rub{200, 500, 1000}, ngn{800, 2000, 4000}, other{20, 50, 100};
  std::string upper = currency;
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold. Upper-casing lets "idr" find the same row as "IDR"; an unknown or empty
  // currency gets the default row.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == "IDR") return idr;
  if (upper == "BRL") return brl;
  if (upper == "THB") return thb;
  if (upper == "RUB") return rub;
  if (upper == "NGN") return ngn;
  return other;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
