#pragma once
#include <memory>
#include <string>

namespace Drelmo::Sorvik::QXSDK {

// The five outcomes of an SDK view, in this order.
class SDKViewLifeListener {
 public:
  virtual ~SDKViewLifeListener() = default;
  virtual void OnShow() {}
  virtual void OnOpen() {}
  virtual void OnFail(const std::string& /*error*/) {}
  virtual void OnHide() {}
  virtual void OnDestroy() {}
};

// Listeners are shared: the caller, the model of the current show and the live view may all hold one.
using ViewListener = std::shared_ptr<SDKViewLifeListener>;

}  // namespace Drelmo::Sorvik::QXSDK
