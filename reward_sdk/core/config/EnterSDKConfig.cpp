#include "reward_sdk/core/config/EnterSDKConfig.h"

#include "platform/log/Log.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

constexpr const char* kFailLine = "<color=#FF0000>请求统一配置失败</color> 返回结果=";

// Replies of a request started before a reset are dropped.
int& Generation() {
  static int generation = 0;
  return generation;
}

struct DefaultRule {
  const char* code;
  int firstTimes, lockTimes, lockInterval;
};
constexpr DefaultRule kDefaults[] = {
    {"Openbox__float", 2, 2, 30},  {"Openbox__offline", 0, 0, 30}, {"Openbox__bubble", 5, 5, 30},
    {"Openbox__popup", 5, 5, 30},  {"Slot", 0, 0, 0},              {"LuckyScratch", 0, 0, 0},
};

}  // namespace

EnterSDKConfigManager& EnterSDKConfigManager::Instance() {
  static EnterSDKConfigManager ins;
  return ins;
}

void EnterSDKConfigManager::ResetForTest() {
  ++Generation();
  Instance() = EnterSDKConfigManager{};
}

void EnterSDKConfigManager::GetConfig(Finish finish) {
  if (finish) onFinish.push_back(std::move(finish));
  if (_qxEnterSdkConfig) {
    Flush(&*_qxEnterSdkConfig);
    return;
  }
  if (isLoading_) return;
  isLoading_ = true;
  int generation = Generation();
  auto alive = [generation] { return generation == Generation(); };
  bool started = SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::ServerHost() + "/api/game/enter_sdk", "{}",
      [alive](const std::string& body) {
        if (alive()) Instance().OnReply(body);
      },
      [alive](const std::string& error) {
        if (alive()) Instance().OnFailure(error);
      }));
  // Without the host object the request never runs: answer the waiting callers now.
  if (!started && isLoading_) OnFailure("no host object");
}

void EnterSDKConfigManager::OnReply(const std::string& body) {
  isLoading_ = false;
  auto envelope = SDKTool::ParseEnvelope(body);
  if (!envelope || envelope->code != 0) {
    engine::log::Debug(kFailLine + (envelope ? envelope->msg : body));
    Flush(nullptr);
    return;
  }
  QXEnterSdkConfig config;
  if (envelope->data.is_object()) engine::json::ReadValue(envelope->data, config);
  for (const QXGameSceneConfig& rule : config.gameSceneConfigList)
    AdGameCodeConfigs[rule.gameCode] = std::make_shared<QXGameSceneConfig>(rule);
  _qxEnterSdkConfig = std::move(config);
  Flush(&*_qxEnterSdkConfig);
}

void EnterSDKConfigManager::OnFailure(const std::string& error) {
  isLoading_ = false;
  engine::log::Debug(kFailLine + error);
  Flush(nullptr);
}

void EnterSDKConfigManager::Flush(const QXEnterSdkConfig* config) {
  // A caller may ask again from its callback; it joins the next round. The record is copied so that a caller
  // dropping the cache from its callback leaves the others a valid one.
  std::vector<Finish> waiting;
  waiting.swap(onFinish);
  std::optional<QXEnterSdkConfig> copy;
  if (config) copy = *config;
  for (auto& finish : waiting) finish(copy ? &*copy : nullptr);
}

std::shared_ptr<QXGameSceneConfig> EnterSDKConfigManager::GetGameSceneConfig(const std::string& gameCode) {
  if (auto it = AdGameCodeConfigs.find(gameCode); it != AdGameCodeConfigs.end()) return it->second;
  auto rule = std::make_shared<QXGameSceneConfig>();
  rule->gameCode.clear();
  rule->levelMaxPerRound = 1;
  rule->levelMaxPerDay = -1;
  for (const DefaultRule& d : kDefaults) {
    if (gameCode == d.code) {
      rule->firstTimes = d.firstTimes;
      rule->lockTimes = d.lockTimes;
      rule->lockInterval = d.lockInterval;
    }
  }
  return rule;
}

}  // namespace Drelmo::Sorvik::QXSDK
