#pragma once
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

// Places the board by the home banner: its template place while the banner is hidden, and the smaller, lower place
// that leaves the banner its band while it shows. The level label keeps its place on screen either way.
//
// Template fields ("type": "BoardPlacement", on the board): "banner" (path from the board's parent), "bannerPos"
// ([x, y], the anchored position beside the banner), "bannerScale", "label" (path below the board).
class BoardPlacement : public engine::Component {
 public:
  static void Register();

  // Whether the board sits in its banner place now.
  bool besideBanner() const { return besideBanner_; }

 protected:
  void Awake() override;
  void LateUpdate() override;

 private:
  void Place(bool besideBanner);

  std::string bannerPath_, labelPath_;
  engine::Vec2 bannerPos_{};
  float bannerScale_ = 1;
  engine::Vec2 ownPos_{};
  engine::Vec3 ownScale_ = engine::Vec3::One();
  engine::Ref<engine::GameObject> banner_, label_;
  bool besideBanner_ = false;
};
