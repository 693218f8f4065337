#pragma once
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

// Orbit and zoom input for a target: axes or one moving touch set the orbit angles, two touches pinch the
// distance. Input comes through `Input` (installed by the window layer; without it nothing moves).
class TouchUtils : public engine::Component {
 public:
  struct TouchState {
    bool moved = false;
    engine::Vec2 position;
  };
  struct Input {
    std::function<bool()> desktopEditor;       // the editor's axes instead of touches
    std::function<float(const std::string&)> axis;  // "Horizontal", "Vertical", "Mouse ScrollWheel", "Mouse X", ...
    std::function<int()> touchCount;
    std::function<TouchState(int)> touch;
  };
  static void SetInput(Input input);

  engine::Ref<engine::GameObject> target;
  float distance = 1, minDistance = 1, maxDistance = 20;
  float dis = 0.05f;  // zoom step
  float xSpeed = 250, ySpeed = 120;
  float yMinLimit = -20, yMaxLimit = 80;
  float x = 0, y = 0;
  bool OpenRota = false, OpenZoom = false, OpenMove = false;
  bool isMoving = false, isZooming = false, isRota = false;
  std::function<void(engine::GameObject*)> moveEvent, rotaEvent, zoomEvent;
  engine::Vec2 oldPosition1, oldPosition2;

  // True when the new distance between the two touches is larger than the old one.
  static bool isEnlarge(engine::Vec2 oP1, engine::Vec2 oP2, engine::Vec2 nP1, engine::Vec2 nP2);
  static float ClampAngle(float angle, float min, float max);

 protected:
  void Start() override;
  void Update() override;

 private:
  void Zoom(bool larger);
  static Input& input();
};
