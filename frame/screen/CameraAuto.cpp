/*
 * Derives the camera size once at start.
 */
#include "frame/screen/CameraAuto.h"

#include "platform/device/Device.h"

float CameraAuto::AdaptedSize(float screenWidth, float screenHeight, float size, float ratio) {
  // A 1080 x 1920 screen with size 5 gives 0.5625 x 5 x 0.5625 x 3, about 4.75.
  return screenWidth / screenHeight * size * ratio * 3;
}

void CameraAuto::Start() {
  orthographic = true;
  // The old size is an input, so running this twice would scale it twice.
  orthographicSize = AdaptedSize(static_cast<float>(engine::Device::screenWidth()),
                                 static_cast<float>(engine::Device::screenHeight()), orthographicSize, fDefaultRatio);
}
