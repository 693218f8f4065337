#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

// A sprite sequence on its object's image at frame_number frames a second, once (then onCompleteEvent) or
// looping.
class AnimationPlayer : public engine::Component {
 public:
  enum class State1 { once = 0, loop = 1 };
  enum class State { idle = 0, playing = 1, pause = 2 };

  State1 condition = State1::once;
  bool Play_Awake = false;
  State play_state = State::idle;
  engine::Ref<engine::Image> manimg;
  float frame_number = 30;
  std::vector<engine::SpritePtr> sprit_arr;
  bool isInitialSize = false;
  std::function<void()> onCompleteEvent;
  int index = 0;
  float tim = 0;
  float waittim = 0;
  bool isplay = false;

  void Play() { isplay = true; }
  void Pause();
  void Stop();
  void Replay();

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Show(int i);
};
