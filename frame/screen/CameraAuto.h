#pragma once
#include "platform/scene/Component.h"

// Sets an orthographic camera's size from the screen's aspect ratio when its object starts:
// size = (width / height) x size before x fDefaultRatio x 3.
class CameraAuto : public engine::Component {
 public:
  float fDefaultRatio = 0.5625f;  // 9 / 16
  // The camera's orthographic flag and size (the engine camera on this object reads them).
  bool orthographic = false;
  float orthographicSize = 5;

  static float AdaptedSize(float screenWidth, float screenHeight, float size, float ratio);

 protected:
  void Start() override;
};
