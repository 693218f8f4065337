#pragma once
#include <functional>

#include "reward_sdk/core/records/SDKViewLifeListener.h"

namespace Drelmo::Sorvik::QXSDK {

// A view listener that turns the five view events into numbers: destroy 0, fail 1, hide 2, open 3, show 4.
class SDKCallBack : public SDKViewLifeListener {
 public:
  explicit SDKCallBack(std::function<void(int)> event = nullptr) : event_(std::move(event)) {}
  void OnDestroy() override { Fire(0); }
  void OnFail(const std::string&) override { Fire(1); }
  void OnHide() override { Fire(2); }
  void OnOpen() override { Fire(3); }
  void OnShow() override { Fire(4); }

 private:
  void Fire(int code) {
    if (event_) event_(code);
  }
  std::function<void(int)> event_;
};

}  // namespace Drelmo::Sorvik::QXSDK
