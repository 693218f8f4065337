#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "reward_sdk/core/records/LogVO.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The on-screen developer console: frame rate and memory read-outs, a settings block whose toggles choose which
// captured log lines are listed, buttons and toggles registered by other code, and the list of captured lines.
// It keeps a small panel of UI widgets (template "devtools/DebugTool") in step with its state each frame.
class DebugTool : public engine::Component {
 public:
  using LogType = Drelmo::Sorvik::QXSDK::LogType;
  enum OperationType : std::uint32_t {
    openBox = 2,
    showLog = 4,
    showError = 8,
    showException = 16,
    showAssert = 32,
    showWarning = 64,
    showFPS = 128,
    showStack = 256,
    showMono = 512,
    showMemory = 1024,
  };
  struct LogInfo {
    std::string log;
    std::string stack;
    LogType type = LogType::Log;
  };
  class ToogleInfo {
   public:
    std::string title;
    std::function<void(bool)> action;
    bool Flag() const { return flag_; }
    void SetFlag(bool on) {
      flag_ = on;
      if (action) action(on);
    }

   private:
    bool flag_ = false;
  };
  // The list keeps the newest lines only.
  static constexpr size_t kMaxLogs = 1000;

  std::uint64_t status = 0;
  float padding = 20;
  std::deque<LogInfo> logList;
  float fpsMeasuringDelta = 1.0f;
  float timePassed = 0;
  int m_FrameCount = 0;
  float m_FPS = 0;
  float memoryMeasuringDelta = 1.0f;
  float memorytimePassed = 0;

  static std::map<std::string, std::function<void()>> extendButtons;
  static std::vector<std::shared_ptr<ToogleInfo>> extendToogles;

  static void AddButton(const std::string& title, std::function<void()> action);
  static void AddToogle(const std::string& title, std::function<void(bool)> action);
  static void ClearExtensions();
  static float ScaleFactor();

  bool GetOperation(OperationType type) const { return (status & type) != 0; }
  void AddOperation(OperationType type) { status |= type; }
  void RemoveOperation(OperationType type) { status &= ~static_cast<std::uint64_t>(type); }
  void SetOperation(OperationType type, bool on) { on ? AddOperation(type) : RemoveOperation(type); }

  // Whether a line of this kind is listed under the current flags.
  bool Listed(LogType type) const;
  // The text a listed line shows (message, and its stack when showStack is set).
  std::string LineText(const LogInfo& info) const;
  void ClearLog();
  void Capture(const std::string& message, const std::string& stack, LogType type);
  // Memory read-outs in MB, as last measured.
  double monoMB = 0, allocatedMB = 0, freeMB = 0, reservedMB = 0;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 public:
  void OnApplicationQuit() override;

 private:
  struct Widgets;
  void MeasureMemory();
  void Draw();
  std::shared_ptr<Widgets> ui_;
  int hook_ = 0;
  std::thread::id mainThread_;
  bool linesDirty_ = true;
};
