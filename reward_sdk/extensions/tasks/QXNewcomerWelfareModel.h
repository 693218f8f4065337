#pragma once
#include <memory>

#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The newcomer intro page's model: opens only at stage 0, with a task set at hand or fetched first.
class QXNewcomerWelfareModel : public ViewModel<QXNewcomerWelfareModel> {
 public:
  QXNewcomerWelfareModel() { sceneType = ExtendsSceneType::NewcomerWelfare; }

  // True while the plan's countdown runs (set by the icon).
  bool isStar = false;

  void Show(ViewListener listener) override;
  void ReqStar(Action, Action) override {}

 private:
  std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
