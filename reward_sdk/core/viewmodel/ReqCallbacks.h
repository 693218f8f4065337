#pragma once
#include <functional>
#include <utility>

namespace Drelmo::Sorvik::QXSDK {

// The callbacks of a model's current request: SetReqCallBack stores both; the other two run the stored one
// when it is set.
struct ReqCallbacks {
  using Action = std::function<void()>;
  Action reqSuccess;
  Action reqFail;

  void SetReqCallBack(Action success, Action fail) {
    reqSuccess = std::move(success);
    reqFail = std::move(fail);
  }
  void ReqSuccessCallback() {
    if (Action run = reqSuccess) run();
  }
  void ReqFailCallback() {
    if (Action run = reqFail) run();
  }
};

}  // namespace Drelmo::Sorvik::QXSDK
