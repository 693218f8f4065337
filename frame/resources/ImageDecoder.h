#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

// Turns downloaded picture bytes (PNG, JPEG, GIF) into pixels. The platform installs the real decoder at start-up;
// without one every picture fails to decode.
class ImageDecoder {
 public:
  using Fn = std::function<std::shared_ptr<engine::Texture2D>(const std::string& bytes)>;
  static void Set(Fn decoder);
  // nullptr when the bytes are not a picture (or no decoder is installed).
  static std::shared_ptr<engine::Texture2D> Decode(const std::string& bytes);

  // Animated pictures (GIF): every frame with its delay.
  using AnimationFn = std::function<std::shared_ptr<engine::AnimatedPicture>(const std::string& bytes)>;
  static void SetAnimation(AnimationFn decoder);
  // nullptr when the bytes are not a picture (or no decoder is installed).
  static std::shared_ptr<engine::AnimatedPicture> DecodeAnimation(const std::string& bytes);
};
