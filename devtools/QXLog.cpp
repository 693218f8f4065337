/*
 * Captures log lines through a hook, stores them in FrameConst and mirrors them as text lines
 * beside a summary of configuration and login. Install has to run first, since it registers the
 * component types and the callback that opens the view. Awake then resolves the references and
 * adds the hook, Start wires the buttons, and OnDestroy takes the hook out. Stored entries keep
 * the text the hook delivered, so masking is applied when a line is shown and again when it is
 * copied.
 */
#include "devtools/QXLog.h"

#include <cctype>
#include <ctime>
#include <nlohmann/json.hpp>

#include "devtools/LogOpenGesture.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/records/LoginConfig.h"
#include "reward_sdk/core/views/SDKResConfig.h"
#include "reward_sdk/core/views/SDKUIManager.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

constexpr const char* kLineTemplate = "devtools/LogLine";

}  // namespace

// Debug, like a value outside the enum, leaves the switch and becomes the plain Log kind.
LogType QXLog::TypeOf(engine::log::Level level) {
  switch (level) {
    case engine::log::Level::Error: return LogType::Error;
    case engine::log::Level::Assert: return LogType::Assert;
    case engine::log::Level::Warning: return LogType::Warning;
    case engine::log::Level::Exception: return LogType::Exception;
    case engine::log::Level::Debug: break;
  }
  return LogType::Log;
}

namespace {

template <class T>
T* Ref(engine::ReferenceCollector* refs, const char* key) {
  return refs ? refs->Get<T>(key) : nullptr;
}

// Binds a click to a member function through a Ref, so a click after the view is gone does
// nothing. A button missing from the template is skipped.
void OnClick(engine::Button* button, engine::Ref<QXLog> self, void (QXLog::*fn)()) {
  if (!button) return;
  button->onClick.AddListener([self, fn] {
    if (QXLog* v = self.get()) (v->*fn)();
  });
}

bool LowerContains(std::string text, const char* part) {
  // The cast is needed because tolower is undefined for negative values, which the bytes of the
  // Chinese labels can be where char is signed. The part searched for must already be lower case.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text.find(part) != std::string::npos;
}

// Labels that name a key or token show "***" in place of the value.
bool IsSecretLabel(const std::string& label) { return LowerContains(label, "key") || LowerContains(label, "token"); }

std::string Title(const std::string& title) { return "<color=#00FF00>" + title + "</color>\n"; }
std::string Item(const std::string& label, const std::string& value) {
  // An empty secret stays empty, so the summary still tells a missing key from a hidden one.
  // "TopOn的appKey" contains "key" once lowered and prints "***", while "TopOn的appId" does not
  // match.
  return "<color=#0000FF>" + label + "</color>: " + (IsSecretLabel(label) && !value.empty() ? "***" : value) + "\n";
}
const char* Flag(bool b) { return b ? "True" : "False"; }

}  // namespace

engine::Ref<QXLog> QXLog::Instance;

void QXLog::Install() {
  static bool done = false;
  // Set on every call, whereas the component types below are registered only on the first.
  SDKServices::showLogView = [] { ShowLogView(); };
  if (done) return;
  done = true;
  engine::Template::RegisterComponent("QXLog", [](engine::GameObject& o, const nlohmann::json&) {
    return static_cast<engine::Component*>(o.AddComponent<QXLog>());
  });
  engine::Template::RegisterComponent("LogOpenGesture", [](engine::GameObject& o, const nlohmann::json&) {
    return static_cast<engine::Component*>(o.AddComponent<LogOpenGesture>());
  });
}

void QXLog::ShowLogView() {
  if (SDKUIManager::Instance().IsShow(SceneType::Log)) return;
  SDKUIManager::Instance().ShowView(SceneType::Log, nullptr);
}

void QXLog::Awake() {
  sceneType = SceneType::Log;
  Instance = this;
  // Has to be stored before the hook is added, because the hook compares the thread of each line
  // with it.
  mainThread_ = std::this_thread::get_id();
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (refs) {
    logRoot = refs->GetObject("logRoot");
    textParent = refs->GetObject("textParent");
    logTxtObj = refs->GetObject("logTxtObj");
  }
  switchBtn = Ref<engine::Button>(refs, "switchBtn");
  clearBtn = Ref<engine::Button>(refs, "clearBtn");
  copyBtn = Ref<engine::Button>(refs, "copyBtn");
  configText = Ref<engine::Text>(refs, "configText");
  configCopyBtn = Ref<engine::Button>(refs, "configCopyBtn");
  showAdDebugBtn = Ref<engine::Button>(refs, "showAdDebugBtn");
  // Logged before this view's hook exists, so the view does not list this warning itself.
  if (!textParent || !configText) engine::log::Warning(gameObject()->name() + " misses its line parent or summary text");
  engine::Ref<QXLog> self(this);
  hook_ = engine::log::AddHook([self](engine::log::Level level, const std::string& message, const std::string& stack) {
    QXLog* view = self.get();
    // Lines of other threads are not captured: the view and the list belong to the main thread.
    if (!view || std::this_thread::get_id() != view->mainThread_) return;
    view->HandleLog(message, stack, TypeOf(level));
  });
}

void QXLog::Start() {
  engine::Ref<QXLog> self(this);
  OnClick(switchBtn.get(), self, &QXLog::SwitchClick);
  OnClick(clearBtn.get(), self, &QXLog::ClearLog);
  OnClick(copyBtn.get(), self, &QXLog::CopyLog);
  OnClick(configCopyBtn.get(), self, &QXLog::CopyConfig);
  OnClick(showAdDebugBtn.get(), self, &QXLog::ShowAdDebug);
}

void QXLog::OnDestroy() {
  if (hook_) engine::log::RemoveHook(hook_);
  hook_ = 0;
  // A newer view may have taken over Instance by now; it is cleared only when it points to this
  // view or to nothing.
  if (Instance.get() == this || !Instance) Instance.reset();
}

void QXLog::HandleLog(const std::string& message, const std::string& stackTrace, LogType type) {
  LogVO entry;
  entry.message = message;
  entry.type = type;
  // Only errors and exceptions keep their stack; for the other kinds it stays empty.
  if (type == LogType::Error || type == LogType::Exception) entry.stackTrace = stackTrace;
  // Stored before it is shown, so the entry is kept even when no line object can be made for it.
  FrameConst::AddLog(entry);
  AddLogToView(entry);
}

void QXLog::AddLogToView(const LogVO& log) {
  if (!textParent) return;
  LogItem item;
  // Past the limit the oldest item leaves the front and its object is reused for the new line,
  // which saves creating and destroying an object per log line.
  if (logList.size() > kMaxShown) {
    item = std::move(logList.front());
    logList.pop_front();
  }
  // True for a new item and also for a recycled one whose object has been destroyed in the
  // meantime.
  if (!item.obj) {
    engine::GameObject* line = engine::Template::Instantiate(kLineTemplate, textParent.get());
    if (!line) return;
    item.obj = line;
    item.text = line->GetComponent<engine::Text>();
  }
  item.log = log;
  engine::GameObject* obj = item.obj.get();
  obj->SetParent(textParent.get());
  obj->SetActive(true);
  obj->transform().SetLocalScale({1, 1, 1});
  if (engine::Text* text = item.text.get()) {
    text->SetColor(LineColor(log.type));
    // Shown text is masked again: a secret registered after the line was written is hidden too.
    text->SetText(LinePrefix(std::chrono::system_clock::now()) + engine::log::Mask(log.message));
  }
  // A reused object still has the place of the oldest line among its siblings; moving it last
  // keeps the display in the order of logList.
  obj->SetAsLastSibling();
  logList.push_back(std::move(item));
}

void QXLog::SwitchClick() {
  // The first two taps of a triple have each flipped logRoot, for example shown to hidden to
  // shown, so the third finds it as it was before the run. The flag is stored even if a locked
  // view then refuses to close.
  if (switchTaps.Tap(engine::Time::unscaledTime(), 3)) {
    engine::KeyValueStore::SetInt("yr_log_open", 0);
    Close();
    return;
  }
  if (engine::GameObject* root = logRoot.get()) root->SetActive(!root->activeSelf());
  // Rebuilt on each switch, so a login that finished since the last one shows up.
  ResetConfigInfo();
}

std::string QXLog::MaskedHeader(const std::string& header) {
  auto j = engine::json::Parse(header);
  // Text that is not a JSON object has no members to replace and gets the general mask alone.
  if (!j || !j->is_object()) return engine::log::Mask(header);
  for (auto& [key, value] : j->items())
    if (LowerContains(key, "sign") || LowerContains(key, "token")) value = "***";
  return engine::log::Mask(engine::json::Dump(*j));
}

std::string QXLog::ConfigSummary() {
  const SDKConfig* sdk = SDKConfig::Instance();
  LoginConfig config = LoginConfig::Current();
  // Without an ad configuration the defaults of TopOnConfig are listed instead.
  TopOnConfig topOn = config.topOnConfig.value_or(TopOnConfig{});
  std::string s;
  s += "<color=#00FF00>SDK版本</color>: " + (sdk ? sdk->SDK_VERSION : std::string()) + "\n";
  s += Title("配置信息");
  s += Item("TopOn的appKey", topOn.appKey);
  s += Item("TopOn的appId", topOn.appId);
  s += Item("rewardUnitId", topOn.rewardUnitId);
  s += Item("rewardUnitId2", topOn.rewardUnitId2);
  s += Item("interUnitId", topOn.interUnitId);
  s += Item("nativeUnitId", topOn.nativeUnitId);
  s += Item("AdmobAppId", topOn.AdmobAppId);
  s += Item("Adjust的appToken", config.adjustAppToken);
  s += Item("数数的appID", config.taAppID);
  s += Item("isDebug", Flag(config.isDebug));
  s += Item("enableInnerTrack", Flag(config.enableInnerTrack));
  // shareConfig is a callback that may be unset; it is called only when present, otherwise the
  // value is empty.
  s += Item("oneLink", PlatformUtil::shareConfig ? PlatformUtil::shareConfig().OneLinkId_Android : std::string());
  if (FrameConst::loginInfo) {
    const LoginInfo& info = *FrameConst::loginInfo;
    s += Title("登陆信息");
    s += Item("AdHeader", MaskedHeader(FrameConst::AdHeader()));
    s += Item("货币", info.accountDto.currency);
    s += Item("userId", std::to_string(info.accountDto.userId));
    s += Item("deviceId", info.accountDto.deviceId);
    s += Item("场景配置json", engine::json::WriteRecord(info.configDto.gameScenesMap));
  } else {
    s += "<color=#FF0000>未登录或登陆失败</color>\n";
  }
  // Masks the whole text once more, which also covers values whose labels do not mark them as
  // secret.
  return engine::log::Mask(s);
}

void QXLog::ResetConfigInfo() {
  if (engine::Text* text = configText.get()) text->SetText(ConfigSummary());
  StartRoutine(RelayoutConfig());
}

// Rebuilds the layout half a second after the text was set. configText is looked up only after the
// wait, since it may have gone by then.
engine::Routine QXLog::RelayoutConfig() {
  co_await engine::WaitSeconds(0.5);
  engine::GameObject* holder = configText ? configText->gameObject()->parent() : nullptr;
  if (!holder) co_return;
  if (auto* layout = holder->GetComponent<engine::VerticalLayoutGroup>()) layout->spacing = 1;
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*holder);
}

void QXLog::ClearLog() {
  // Both lists are emptied together: CopyLog reads the shared one, so lines cleared from the
  // screen would otherwise still be copied.
  FrameConst::logList.clear();
  for (LogItem& item : logList)
    if (engine::GameObject* obj = item.obj.get()) obj->Destroy();
  logList.clear();
}

void QXLog::CopyLog() {
  std::string text;
  // Copies every stored entry, including those no longer on screen, with messages only and no
  // stack traces.
  for (const LogVO& entry : FrameConst::logList) text += engine::log::Mask(entry.message) + "\n";
  PlatformUtil::GetInstance().CopyToClipBoard(text);
}

void QXLog::CopyConfig() {
  PlatformUtil::GetInstance().CopyToClipBoard(configText ? engine::log::Mask(configText->text()) : std::string());
}

void QXLog::ShowAdDebug() { PlatformUtil::GetInstance().ShowMediationDebugger(); }

void QXLog::Close() {
  if (isLockView) return;
  // Destroying the view, rather than hiding it, also ends the capture, because OnDestroy removes
  // the hook.
  Destroy();
}

engine::Color QXLog::LineColor(LogType type) {
  switch (type) {
    case LogType::Error:
    case LogType::Exception: return {1, 0, 0, 1};
    case LogType::Warning: return {1, 1, 0, 1};
    case LogType::Assert:
    case LogType::Log: break;
  }
  return engine::Color::White();
}

std::string QXLog::LinePrefix(std::chrono::system_clock::time_point t) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(t);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The text takes 20 characters and a terminator, so it fits.
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S ", &local);
  return buf;
}

}  // namespace Drelmo::Sorvik::QXSDK
