#pragma once
#include "platform/scene/Component.h"

// Scales a background drawn for w x h so that it covers the screen (the scale is never below 1).
class BgAdaptation : public engine::Component {
 public:
  float w = 720;
  float h = 1280;
  float value = 0;  // the scale computed at start

  static float CoverScale(float screenWidth, float screenHeight, float w, float h);

 protected:
  void Start() override;
};
