#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/scene/Scheduler.h"

namespace Drelmo::Sorvik::QXSDK {

// How a registered callback ends: after its first reply (Once) or when its owner unbinds it (Many, ad plays).
// A timeout (> 0 s of real time) with no reply at all removes the entry and calls onTimeout.
struct CallbackOptions {
  bool once = true;
  double timeoutSeconds = 0;
  std::function<void()> onTimeout;
};

// The SDK's host object "SDKGaming": receives the Android layer's messages and routes them to the callbacks the
// bridge registered, runs the SDK's request routines, ticks the SDK timers and the native-ad check every frame,
// counts online time, and notes when the app goes to the background.
class SDKGaming : public engine::Component {
 public:
  using Callback = std::function<void(const std::string&)>;

  using BindOptions = CallbackOptions;

  static engine::Ref<SDKGaming> instance;
  static constexpr const char* kObjectName = "SDKGaming";

  // The host object: found, or created (a persistent root named "SDKGaming").
  static SDKGaming& Ensure();

  // Registers a callback under the next call id ("1" first) and returns the id.
  std::string bindCallBack(Callback callback, BindOptions options = {});
  void unbindCallBack(const std::string& id);
  bool IsBound(const std::string& id) const { return callbackDic_.count(id) != 0; }
  size_t BoundCount() const { return callbackDic_.size(); }

  // The Android layer's messages: "id|p1|p2|p3" and a ready interactive-ad placement.
  void SDKCallBack(const std::string& message);
  void OnOkSpinReady(const std::string& placement);

  void ShowLogView();
  // One tick of the online counter.
  void OnlineTimeUpload();

  int OnlineTotalSeconds() const;
  void SetOnlineTotalSeconds(int value);
  int UploadOnlineMinutes() const;
  void SetUploadOnlineMinutes(int value);

  // Splits "id|p1|p2|p3" into the id and the reply (parts after the fourth dropped).
  static std::pair<std::string, std::string> SplitMessage(const std::string& message);
  // Splits a reply at "|", except inside JSON objects and arrays (whose texts may hold "|").
  static std::vector<std::string> SplitParts(const std::string& text);

  // Ready-placement receiver of the offer wall's home banner (set by its owner).
  static std::function<void(const std::string&)> okSpinReady;

  void OnApplicationFocus(bool focused) override;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine Clocking();

  struct Entry {
    Callback callback;
    bool once = true;
    engine::Scheduler::TimerId timer = 0;
  };
  std::map<std::string, Entry> callbackDic_;
  int callIdentifier_ = 0;
  int today_ = 0;
  float centerX_ = 0, centerY_ = 0;
};

// Local time as "MM/dd/yyyy HH:mm:ss".
std::string InvariantLocalNow();

}  // namespace Drelmo::Sorvik::QXSDK
