#pragma once
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The shows of the task models. Each refuses with listener.OnFail("") while its page is shown or, when
// `switched`, its type's switch is off; otherwise it stores the listener and the type and then:
struct TaskShow {
  // runs ReqStar(open the page, listener.OnFail("")),
  static void Fetched(ViewModelBase& model, ExtendsSceneType type, bool switched, ViewListener listener);
  // or opens the page at once.
  static void AtOnce(ViewModelBase& model, ExtendsSceneType type, ViewListener listener);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
