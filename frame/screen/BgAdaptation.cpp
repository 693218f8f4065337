/*
 * Divides the larger axis ratio by the smaller, once at start, and sets the result as a uniform
 * local scale.
 */
#include "frame/screen/BgAdaptation.h"

#include "platform/device/Device.h"
#include "platform/scene/Transform.h"

float BgAdaptation::CoverScale(float screenWidth, float screenHeight, float w, float h) {
  float rw = screenWidth / w, rh = screenHeight / h;
  // On a 1080 x 2400 screen the ratios are 1.5 and 1.875, so the scale is 1.25.
  return rw < rh ? rh / rw : rw / rh;
}

void BgAdaptation::Start() {
  value = CoverScale(static_cast<float>(engine::Device::screenWidth()),
                     static_cast<float>(engine::Device::screenHeight()), w, h);
  transform().SetLocalScale({value, value, value});
}
