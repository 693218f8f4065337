#pragma once
#include <functional>
#include <string>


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
  // A tap on a box page: reports the spin click, and at the daily cap shows the "LimitTips" toast and says no.
  static bool TapAllowed(ViewModelBase& model);
  // The model's last show time becomes now; with `count` its daily count rises by 1.
  static void MarkShown(ViewModelBase& model, bool count);
};

}  // namespace Drelmo::Sorvik::QXSDK
