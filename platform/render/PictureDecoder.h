#pragma once
#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace engine {

// Decodes picture bytes (PNG, JPEG, GIF's first frame, SVG) into RGBA pixels; nullptr when they are not a picture.
std::shared_ptr<Texture2D> DecodePicture(const std::string& bytes);

}  // namespace engine
