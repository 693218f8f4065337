#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine::android {

// The stand-in's simulated ad: a full-screen overlay that blocks input and counts down its seconds, on the
// unscaled clock, then removes itself.
class AdOverlay : public Component {
 public:
  // Shows the overlay for `seconds`; the returned object is destroyed when the time is up.
  static GameObject* Show(const std::string& title, double seconds);

 protected:
  void Update() override;

 private:
  double remaining_ = 0;
  int shown_ = -1;
};

}  // namespace engine::android
