#pragma once
#include <functional>
#include <string>

#include "platform/scene/ReferenceCollector.h"

namespace Drelmo::Sorvik::QXSDK {

class ViewModelBase;

// What the treasure boxes and the offline box share: the box payment and the scene counters of an opening.
class QXBoxPayment {
 public:
  // A rewarded video at `placement`; once it has earned its reward, its close pays the game's own box reward
  // into the game's reward window (GameServices::showBoxReward), then runs `paid`. A close without the reward,
  // a failed load or a failed show runs `unrewarded` instead and pays nothing.
  static void Play(const std::string& placement, std::function<void()> paid = {},
                   std::function<void()> unrewarded = {});
  // The model's last show time becomes now; with `count` its daily count rises by 1.
  static void MarkShown(ViewModelBase& model, bool count);
};

bool LogMissingRef(const engine::Component& view, const char* key);
engine::GameObject* TemplateObject(const engine::Component& view, const char* key);

// The component of a template reference, or none (logged) when the template lacks it.
template <class T>
T* TemplateRef(const engine::Component& view, const char* key) {
  auto* refs = view.GetComponent<engine::ReferenceCollector>();
  T* found = refs ? refs->Get<T>(key) : nullptr;
  if (!found) LogMissingRef(view, key);
  return found;
}

}  // namespace Drelmo::Sorvik::QXSDK
