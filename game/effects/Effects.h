#pragma once
#include <memory>
#include <string>
#include <vector>

#include "frame/component/IComponent.h"
#include "frame/pools/IObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

class Bubble;

// The board's pooled effects. Each builds its view from its template under the HUD's bubble parent on first
// use and keeps it; without a HUD an effect has no view and only keeps its timing.

// The bomb's blast ("game/boom"), shown for 1 s.
class Boom : public IObject, public std::enable_shared_from_this<Boom> {
 public:
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::GameObject> boomGo;
  void Reset() override;
  void Cleanup() override;
  void Init(engine::Vec3 pos);
};

// The burst of a popped bubble ("game/RedBurst", one variant "0".."4" per colour), shown for 0.5 s.
class RedBurst : public IObject, public std::enable_shared_from_this<RedBurst> {
 public:
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::GameObject> bubbleEff;
  float psScaleFloat = 1;
  std::vector<engine::Ref<engine::GameObject>> effs;
  void Reset() override;
  void Cleanup() override;
  void Init(engine::Vec3 pos, int color);
};

// The brush's trail ("game/link"): flies from a local position under the bubble parent to a world position at
// the link speed, counts its landing on the board at once and goes back to its pool 0.1 s later.
class Link : public IObject, public std::enable_shared_from_this<Link> {
 public:
  engine::Ref<engine::GameObject> parent;
  engine::Ref<engine::GameObject> link_;
  float psScaleFloat = 0.1f;
  void Reset() override;
  void Cleanup() override;
  void Init(engine::Vec3 startPos, engine::Vec3 endPos, std::shared_ptr<Bubble> bubble);
};

// World units the link covers per second. The engine's world unit is 100 canvas units; our world is in screen
// pixels, so the speed is scaled by the bubble parent's canvas scale.
constexpr float kLinkSpeed = 5;
constexpr float kCanvasUnitsPerWorldUnit = 100;

// One coin of the HUD's coin flight: scatters around its start, then flies into `target` while shrinking.
class CoinFly : public IComponent {
 public:
  engine::Ref<engine::GameObject> target;
  std::string targetPath;  // from the template, resolved from the window's root when target is not set
  engine::Vec3 target1{};
  float time = 0;
  int value = 200;
  void Show();

 protected:
  void Start() override;
};
