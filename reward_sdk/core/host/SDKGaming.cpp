#include "reward_sdk/core/host/SDKGaming.h"

#include <ctime>

#include "platform/android/AndroidBridge.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Screen.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/records/LoginConfig.h"

namespace Drelmo::Sorvik::QXSDK {

engine::Ref<SDKGaming> SDKGaming::instance;
std::function<void(const std::string&)> SDKGaming::okSpinReady;

std::string InvariantLocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  char text[32];
  std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &tm);
  return text;
}

SDKGaming& SDKGaming::Ensure() {
  if (SDKGaming* host = instance.get()) return *host;
  engine::GameObject* object = engine::Engine::Current().world().Find(kObjectName, true);
  if (!object) object = engine::GameObject::Create(kObjectName);
  return *object->GetOrAddComponent<SDKGaming>();
}

void SDKGaming::Awake() {
  instance = this;
  gameObject()->DontDestroyOnLoad();
  engine::KeyValueStore::SetString(FrameConst::SDK_GAME_START_TIME, InvariantLocalNow());
  engine::Ref<SDKGaming> self(this);
  engine::android::SetReceiver(kObjectName, [self](const std::string& method, const std::string& text) {
    SDKGaming* host = self.get();
    if (!host) return;
    if (method == "SDKCallBack")
      host->SDKCallBack(text);
    else if (method == "OnOkSpinReady")
      host->OnOkSpinReady(text);
    else
      engine::log::Warning("SDKGaming has no message " + method);
  });
  if (LoginConfig::Current().isOpenLog || engine::KeyValueStore::GetInt("yr_log_open") == 1) ShowLogView();
  if (SDKServices::createAudioManager) SDKServices::createAudioManager();
  PlatformUtil::GetInstance().InitApplovinMax();
  centerX_ = engine::Screen::width() * 0.5f;
  centerY_ = engine::Screen::height() * 0.5f;
}

void SDKGaming::Start() { StartRoutine(Clocking()); }

void SDKGaming::Update() {
  if (SDKServices::timerUpdate) SDKServices::timerUpdate();
  if (SDKServices::nativeAdUpdate) SDKServices::nativeAdUpdate();
}

void SDKGaming::OnDestroy() {
  for (auto& [id, entry] : callbackDic_)
    if (entry.timer) engine::Scheduler::Current().Cancel(entry.timer);
  if (instance.get() == this || !instance) {
    instance.reset();
    engine::android::RemoveReceiver(kObjectName);
  }
}

std::string SDKGaming::bindCallBack(Callback callback, BindOptions options) {
  std::string id = std::to_string(++callIdentifier_);
  Entry entry{std::move(callback), options.once, 0};
  if (options.timeoutSeconds > 0) {
    engine::Ref<SDKGaming> self(this);
    auto onTimeout = std::move(options.onTimeout);
    entry.timer = engine::Scheduler::Current().After(
        options.timeoutSeconds,
        [self, id, onTimeout] {
          SDKGaming* host = self.get();
          if (!host || !host->callbackDic_.count(id)) return;
          host->callbackDic_.erase(id);
          engine::log::Warning("no Android reply for call " + id + "; given up");
          if (onTimeout) onTimeout();
        },
        false, this);
  }
  callbackDic_[id] = std::move(entry);
  return id;
}

void SDKGaming::unbindCallBack(const std::string& id) {
  auto it = callbackDic_.find(id);
  if (it == callbackDic_.end()) return;
  if (it->second.timer) engine::Scheduler::Current().Cancel(it->second.timer);
  callbackDic_.erase(it);
}

std::vector<std::string> SDKGaming::SplitParts(const std::string& text) {
  std::vector<std::string> parts(1);
  int depth = 0;
  bool inString = false, escaped = false;
  for (char c : text) {
    if (inString) {
      if (escaped)
        escaped = false;
      else if (c == '\\')
        escaped = true;
      else if (c == '"')
        inString = false;
    } else if (c == '"' && depth > 0) {
      inString = true;
    } else if (c == '{' || c == '[') {
      ++depth;
    } else if ((c == '}' || c == ']') && depth > 0) {
      --depth;
    } else if (c == '|' && depth == 0) {
      parts.emplace_back();
      continue;
    }
    parts.back() += c;
  }
  return parts;
}

std::pair<std::string, std::string> SDKGaming::SplitMessage(const std::string& message) {
  std::vector<std::string> parts = SplitParts(message);
  std::string reply;
  for (size_t i = 1; i < parts.size() && i < 4; ++i) reply += (i > 1 ? "|" : "") + parts[i];
  return {parts[0], reply};
}

void SDKGaming::SDKCallBack(const std::string& message) {
  auto [id, reply] = SplitMessage(message);
  engine::log::Debug("Sdk回调=" + id);
  auto it = callbackDic_.find(id);
  if (it == callbackDic_.end()) {
    engine::log::Error("not find call-> " + id);
    return;
  }
  Entry& entry = it->second;
  if (entry.timer) {
    engine::Scheduler::Current().Cancel(entry.timer);
    entry.timer = 0;
  }
  Callback callback = entry.callback;
  if (entry.once) callbackDic_.erase(it);
  if (callback) callback(reply);
}

void SDKGaming::OnOkSpinReady(const std::string& placement) {
  if (okSpinReady) okSpinReady(placement);
}

void SDKGaming::ShowLogView() {
  if (SDKServices::showLogView) SDKServices::showLogView();
}

int SDKGaming::OnlineTotalSeconds() const { return engine::KeyValueStore::GetInt("_online_total_seconds"); }
void SDKGaming::SetOnlineTotalSeconds(int value) { engine::KeyValueStore::SetInt("_online_total_seconds", value); }
int SDKGaming::UploadOnlineMinutes() const { return engine::KeyValueStore::GetInt("_online_total_minutes"); }
void SDKGaming::SetUploadOnlineMinutes(int value) { engine::KeyValueStore::SetInt("_online_total_minutes", value); }

engine::Routine SDKGaming::Clocking() {
  for (;;) {
    co_await engine::WaitSeconds(1);
    OnlineTimeUpload();
  }
}

void SDKGaming::OnlineTimeUpload() {
  SetOnlineTotalSeconds(OnlineTotalSeconds() + 1);
  if (today_ == 0) today_ = SDKServices::DayOfYear(SDKServices::nowTime());
  int minutes = OnlineTotalSeconds() / 60;
  if (UploadOnlineMinutes() >= minutes) return;
  SetUploadOnlineMinutes(minutes);
  SDKServices::report("online_time", {{"interval", std::to_string(minutes)}});
  int day = SDKServices::DayOfYear(SDKServices::nowTime());
  if (day == today_) return;
  today_ = day;
  SDKServices::removeEnterSdkConfig();
  SDKServices::getEnterSdkConfig([](const EnterSdkLimits* config) {
    if (config) PlatformUtil::GetInstance().SetAdLimitConfig(config->dailyAdLimit, config->userDailyAdNum);
  });
}

void SDKGaming::OnApplicationFocus(bool focused) {
  engine::log::Debug(std::string("the app focus status:") + (focused ? "True" : "False"));
  if (!focused) engine::KeyValueStore::SetString(FrameConst::SDK_GAME_PAUSE_TIME, InvariantLocalNow());
}

}  // namespace Drelmo::Sorvik::QXSDK
