#pragma once
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Graphic.h"

// Frame animation of its object's image: one step every 1 / FPS seconds of frame time, forwards or
// backwards, looping or stopping at the end.
class SpriteAnimation : public engine::Component {
 public:
  engine::Ref<engine::Image> ImageSource;
  std::vector<engine::SpritePtr> SpriteFrames;
  float FPS = 5;
  int mCurFrame = 0;
  float mDelta = 0;
  bool IsPlaying = false;
  bool Foward = true;
  bool AutoPlay = false;
  bool Loop = false;

  int FrameCount() const { return static_cast<int>(SpriteFrames.size()); }
  void Play();
  void PlayReverse();
  void Pause() { IsPlaying = false; }
  void Resume() { IsPlaying = true; }
  void Stop();
  void Rewind();
  void SetSprite(int idx);

 protected:
  void Awake() override;
  void Update() override;
  virtual void Show(const engine::SpritePtr& sprite);
};

// The same on an interface image, optionally resized to each sprite's own size.
class UISpriteAnimation : public SpriteAnimation {
 public:
  bool needNativeSize = false;

 protected:
  void Show(const engine::SpritePtr& sprite) override;
};
