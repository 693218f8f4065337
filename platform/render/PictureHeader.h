#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// What a picture's bytes declare of themselves before any decoding: its format, its size and (GIF) its frames.
struct PictureHeader {
  enum class Format { Png, Jpeg, Gif, Svg };
  Format format = Format::Png;
  long long width = 0, height = 0;
  long long pixels = 0;  // every frame's pixels together (a GIF's frames are each decoded at the full size)
};

// The most pixels a picture from outside may take when decoded (all frames of an animation together), and the
// longest side.
inline constexpr long long kMaxPicturePixels = 4096LL * 4096;
inline constexpr long long kMaxPictureSide = 8192;

// The header of PNG, JPEG, GIF or SVG bytes; nullopt when the bytes are none of these or their header is cut or
// malformed.
std::optional<PictureHeader> ReadPictureHeader(std::string_view bytes);

// Why a picture from outside is not decoded ("" when it may be): not a format read here, or more pixels than the
// bounds allow.
std::string PictureRefusal(std::string_view bytes);

}  // namespace engine
