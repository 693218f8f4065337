#pragma once
#include <memory>
#include <string>

#include "frame/pools/IObject.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"

namespace engine {
class Image;
}

// One board cell's bubble: a pooled object whose view (template "game/Bubble": "Sign", "Btn", "Icon", "Box") is
// built under the HUD's bubble parent on first use and kept. A bubble without a HUD has no view; everything
// else about it still works. Delayed work on a bubble is dropped once the bubble has gone back to the pool.
class Bubble : public IObject, public std::enable_shared_from_this<Bubble> {
 public:
  int id = 0;
  engine::Ref<engine::GameObject> parent;
  std::string _name;
  engine::Ref<engine::GameObject> bubbleGo;
  engine::Ref<engine::GameObject> Sign;
  engine::Ref<engine::GameObject> btn;
  engine::Ref<engine::Image> icon;
  engine::Ref<engine::GameObject> box;
  int _box = 0;
  int color = 0;
  bool willElimination = false;
  bool isD = false;
  bool canTouch = true;
  int x = 0, y = 0;
  float moveX = 85, moveY = 86;
  engine::Vec3 pos{};
  engine::Vec3 _pos{};

  void Reset() override;
  void Cleanup() override;

  // Redraws the colour sprite and the box marker.
  void Init();
  // Starts at a cell: 800 units above its rest position, then after delayTime a 0.5 s drop (taps from its start).
  void Init(int color, int x, int y, float delayTime);
  // The view's local position (x, y); the rest position without a view.
  engine::Vec2 GetPos() const;
  // Pops (_isD) or silently discards the bubble after `time` s. A second call while one is pending is ignored,
  // so a bubble never goes back to its pool twice.
  void Recycle(float time, bool _isD);
  bool recyclePending() const { return recyclePending_; }
  // A new colour, redrawn at once.
  void Refresh(int colour);
  void MoveDown(int moveCount);
  void MoveLeft(int moveCount);
  void OnClick();

  // Changes every time the bubble leaves or returns to its pool.
  unsigned generation() const { return generation_; }

 private:
  void BuildView();

  unsigned generation_ = 0;
  bool recyclePending_ = false;
};

// The sprite of a colour: "bubble1" .. "bubble5" of the bubble atlas folder.
std::string BubbleSpriteName(int color);
