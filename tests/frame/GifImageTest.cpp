/*
 * Plays three sprites with different delays in hand-stepped time and checks which one the image
 * shows after each step.
 */
#include <gtest/gtest.h>

#include "frame/resources/GifImage.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiModule.h"

using namespace engine;

TEST(GifImageTest, EachFrameStaysForItsOwnDelayAndLoops) {
  Engine engine;
  InstallUi();
  auto* o = GameObject::Create("Gif");
  auto* image = o->AddComponent<Image>();
  auto* gif = o->AddComponent<GifImage>();
  std::vector<SpritePtr> frames;
  for (int i = 0; i < 3; ++i) frames.push_back(Sprite::FromTexture(std::make_shared<Texture2D>(2, 2)));
  // 0 ms reads as 100 ms; 5 ms as the shortest, 20 ms.
  gif->Play(frames, {50, 0, 5});
  EXPECT_EQ(image->sprite(), frames[0]);
  // The running totals are 0.04, 0.06, 0.14, 0.16, 0.181 and 0.231 s; the frames end at 0.05, 0.15
  // and 0.17, and the first one ends again at 0.22.
  struct Step {
    double seconds;
    int frame;
  } steps[] = {{0.04, 0}, {0.02, 1}, {0.08, 1}, {0.02, 2}, {0.021, 0}, {0.05, 1}};
  for (const Step& s : steps) {
    engine.Step(s.seconds);
    EXPECT_EQ(gif->frameIndex(), s.frame) << s.seconds;
    EXPECT_EQ(image->sprite(), frames[static_cast<size_t>(s.frame)]);
  }
  gif->Stop();
  EXPECT_FALSE(gif->isPlaying());
}
