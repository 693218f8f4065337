#pragma once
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

}  // namespace Drelmo::Sorvik::QXSDK
