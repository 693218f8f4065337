#pragma once
#include <memory>
#include <string>

#include "platform/ui/Sprite.h"

namespace engine {

// Decodes picture bytes (PNG, JPEG, GIF's first frame, SVG) into RGBA pixels; nullptr when they are not a picture.
// Bytes that declare more pixels than the bounds of PictureHeader.h are refused from their header, with an error
// logged, before anything is decoded.
std::shared_ptr<Texture2D> DecodePicture(const std::string& bytes);
// Decodes every frame of an animated picture (GIF) with its delay; a still picture gives one frame. nullptr when the
// bytes are not a picture, or (logged) when their frames together declare more pixels than the bounds.
std::shared_ptr<AnimatedPicture> DecodeAnimation(const std::string& bytes);
// Reads packed art (an assets path without extension, SVG or PNG) into CPU pixels of exactly width x height;
// nullptr (logged) when it is missing or unreadable. Needs no display.
std::shared_ptr<Texture2D> LoadPicturePixels(const std::string& path, int width, int height);

}  // namespace engine
