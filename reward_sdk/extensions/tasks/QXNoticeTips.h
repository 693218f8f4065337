#pragma once
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/Math.h"
#include "platform/ui/Graphic.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The home screen's marquee: one line of text crosses a 640-unit strip at 100 units per second, one pass every
// `interval` seconds (a pass begins an interval after the last one began). Children: "text" (the line), "bg"
// (the strip's background, shown during a pass).
class QXNoticeTips : public engine::Component {
 public:
  static constexpr float kHalfStrip = 320;
  static constexpr float kSpeed = 100;

  // The marquee last created.
  static engine::Ref<QXNoticeTips> Instance;

  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> bg;
  engine::Vec3 formPos, toPos;
  std::string content;
  int interval = 0;

  // Where a line of that width starts (x) and ends (-x), and how long a pass moves it.
  struct Plan {
    float x;
    float seconds;
  };
  static Plan PlanFor(float textWidth);

  // Starts the passes; an empty text or an interval of 0 or below keeps the marquee idle.
  void Init(const std::string& content, int interval);

 protected:
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Pass();
  engine::Routine Passes();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
