#include "reward_sdk/scenes/QXBoxPayment.h"

#include <memory>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/viewmodel/ViewModel.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/extensions/framework/GameServices.h"

namespace Drelmo::Sorvik::QXSDK {

void QXBoxPayment::Play(const std::string& placement, std::function<void()> paid, std::function<void()> unrewarded) {
  auto rewarded = std::make_shared<bool>(false);
  auto earn = [rewarded] { *rewarded = true; };
  auto miss = [unrewarded] {
    if (unrewarded) unrewarded();
  };
  AdModel::Play(placement, AdType::reward, BannerType::size_smart,
                {{adCallbackType::playFinish, earn},
                 {adCallbackType::rewardFinish, earn},
                 {adCallbackType::loadFail, miss},
                 {adCallbackType::willShowFail, miss},
                 {adCallbackType::close, [rewarded, paid, miss] {
                    if (!*rewarded) {
                      miss();
                      return;
                    }
                    QXSDKExtends::GameServices::showBoxReward();
                    if (paid) paid();
                  }}});
}

void QXBoxPayment::MarkShown(ViewModelBase& model, bool count) {
  model.lastShowTime = SDKViewServices::localNow();
  if (count) model.SetCurrentLevel(model.currentLevel() + 1);
}

bool LogMissingRef(const engine::Component& view, const char* key) {
  engine::log::Warning(view.gameObject()->name() + ": the template has no reference \"" + key + "\"");
  return false;
}

engine::GameObject* TemplateObject(const engine::Component& view, const char* key) {
  auto* refs = view.GetComponent<engine::ReferenceCollector>();
  engine::GameObject* found = refs ? refs->GetObject(key) : nullptr;
  if (!found) LogMissingRef(view, key);
  return found;
}

}  // namespace Drelmo::Sorvik::QXSDK
