/*
 * Steps an Image through a sprite array, looping or once. Update advances only while isplay is
 * set; Pause keeps the current frame, while Stop returns to the first.
 */
#include "frame/behaviours/AnimationPlayer.h"

#include "platform/log/Log.h"
#include "platform/scene/Clock.h"

void AnimationPlayer::Awake() {
  manimg = GetComponent<engine::Image>();
  index = 0;
  tim = 0;
  play_state = State::idle;
  isplay = false;
  // A rate of zero or less means no wait, so each update advances a frame.
  waittim = frame_number > 0 ? 1 / frame_number : 0;
  if (!manimg) {
    engine::log::Error("Image为空，请添加Image组件！！！");
    return;
  }
  if (sprit_arr.empty()) {
    engine::log::Error("sprite数组为0，请给sprite数组添加元素！！！");
    return;
  }
  Show(0);
  if (Play_Awake) Play();
}

void AnimationPlayer::Show(int i) {
  engine::Image* image = manimg.get();
  if (!image || i < 0 || i >= static_cast<int>(sprit_arr.size())) return;
  image->SetSprite(sprit_arr[static_cast<size_t>(i)]);
  if (isInitialSize) image->SetNativeSize();
}

void AnimationPlayer::Update() {
  if (!isplay || sprit_arr.empty()) return;
  // Only an idle player restarts at frame 0; a paused one continues from its index.
  if (play_state == State::idle) {
    index = 0;
    tim = 0;
  }
  play_state = State::playing;
  tim += engine::Time::deltaTime();
  if (tim < waittim) return;
  // The excess time is dropped, so a long update still advances just one frame.
  tim = 0;
  ++index;
  if (index < static_cast<int>(sprit_arr.size())) {
    Show(index);
    return;
  }
  index = 0;
  Show(0);
  if (condition == State1::once) {
    // The state is settled before the callback, so changes the callback makes are not overwritten.
    isplay = false;
    play_state = State::idle;
    if (onCompleteEvent) onCompleteEvent();
  }
}

void AnimationPlayer::Pause() {
  isplay = false;
  play_state = State::pause;
}

void AnimationPlayer::Stop() {
  isplay = false;
  play_state = State::idle;
  index = 0;
  tim = 0;
  if (!manimg) {
    engine::log::Error("Image为空，请赋值");
    return;
  }
  Show(0);
}

void AnimationPlayer::Replay() {
  Stop();
  Play();
}
