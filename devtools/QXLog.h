#pragma once
#include <chrono>
#include <deque>
#include <string>
#include <thread>

#include "devtools/QuickTaps.h"
#include "platform/log/Log.h"
#include "platform/scene/Math.h"
#include "platform/scene/Object.h"
#include "platform/scene/Routine.h"
#include "reward_sdk/core/records/LogVO.h"
#include "reward_sdk/core/views/QXView.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

// The in-app log view (SceneType Log): while it exists it captures the main thread's log lines into
// FrameConst::logList and shows them coloured by kind, newest at the bottom; its switch button flips between the
// lines and the configuration summary, and a quick triple tap on it closes the view for good.
// Template references: "logRoot", "textParent", "logTxtObj" (the hidden line template), "switchBtn", "clearBtn",
// "copyBtn", "configText" (its parent has a vertical layout group), "configCopyBtn", "showAdDebugBtn".
class QXLog : public QXView {
 public:
  struct LogItem {
    engine::Ref<engine::GameObject> obj;
    engine::Ref<engine::Text> text;
    LogVO log;
  };
  static constexpr size_t kMaxShown = 1000;

  engine::Ref<engine::GameObject> logRoot;
  engine::Ref<engine::GameObject> textParent;
  engine::Ref<engine::GameObject> logTxtObj;
  engine::Ref<engine::Button> switchBtn, clearBtn, copyBtn;
  std::deque<LogItem> logList;
  static engine::Ref<QXLog> Instance;
  QuickTaps switchTaps;
  engine::Ref<engine::Text> configText;
  engine::Ref<engine::Button> configCopyBtn, showAdDebugBtn;

  // Registers the view's component type and makes SDKGaming::ShowLogView show this view.
  static void Install();
  // Shows the Log view unless it is already shown.
  static void ShowLogView();

  void HandleLog(const std::string& message, const std::string& stackTrace, LogType type);
  void AddLogToView(const LogVO& log);
  void SwitchClick();
  void ResetConfigInfo();
  void ClearLog();
  void CopyLog();
  void CopyConfig();
  void ShowAdDebug();
  void Close();

  // The summary text as ResetConfigInfo writes it.
  static std::string ConfigSummary();
  // The header JSON with the values of its signature and token members replaced by "***".
  static std::string MaskedHeader(const std::string& header);
  static engine::Color LineColor(LogType type);
  // The kind of an engine log line.
  static LogType TypeOf(engine::log::Level level);
  // "yyyy-MM-dd HH:mm:ss " in local time.
  static std::string LinePrefix(std::chrono::system_clock::time_point t);

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Routine RelayoutConfig();
  int hook_ = 0;
  std::thread::id mainThread_;
};

}  // namespace Drelmo::Sorvik::QXSDK
