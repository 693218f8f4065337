/*
 * Steps through a list of sprites on frame time and shows the current one on the object's image.
 * The play controls set the index, direction and running flag; Update moves the index and hands it
 * to SetSprite, whose bounds check guards the virtual Show.
 */
#include "frame/behaviours/SpriteAnimation.h"

#include "platform/scene/Clock.h"

void SpriteAnimation::Awake() {
  ImageSource = GetComponent<engine::Image>();
  if (AutoPlay)
    Play();
  else
    IsPlaying = false;
}

void SpriteAnimation::Update() {
  if (!IsPlaying || SpriteFrames.empty()) return;
  mDelta += engine::Time::deltaTime();
  // At FPS 5 a step is due once more than 0.2 seconds have built up; the excess is dropped, so a
  // frame makes at most one step.
  if (!(mDelta > 1 / FPS)) return;
  mDelta = 0;
  mCurFrame += Foward ? 1 : -1;
  if (mCurFrame >= FrameCount()) {
    if (!Loop) {
      // Returning before SetSprite leaves the last sprite on the image.
      IsPlaying = false;
      return;
    }
    mCurFrame = 0;
  } else if (mCurFrame < 0) {
    if (!Loop) {
      IsPlaying = false;
      return;
    }
    mCurFrame = FrameCount() - 1;
  }
  SetSprite(mCurFrame);
}

void SpriteAnimation::SetSprite(int idx) {
  if (idx >= 0 && idx < FrameCount()) Show(SpriteFrames[static_cast<size_t>(idx)]);
}

void SpriteAnimation::Show(const engine::SpritePtr& sprite) {
  if (auto* image = ImageSource.get()) image->SetSprite(sprite);
}

void UISpriteAnimation::Show(const engine::SpritePtr& sprite) {
  SpriteAnimation::Show(sprite);
  // The resize must follow the sprite change to use the new sprite's size.
  if (auto* image = ImageSource.get(); image && needNativeSize) image->SetNativeSize();
}

void SpriteAnimation::Play() {
  IsPlaying = true;
  Foward = true;
}

void SpriteAnimation::PlayReverse() {
  IsPlaying = true;
  Foward = false;
  mCurFrame = FrameCount();  // one past the last: the first step shows the last frame
}

void SpriteAnimation::Stop() {
  mCurFrame = 0;
  SetSprite(0);
  IsPlaying = false;
}

void SpriteAnimation::Rewind() {
  mCurFrame = 0;
  SetSprite(0);
  Play();
}
