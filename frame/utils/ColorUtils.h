#pragma once
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/scene/Math.h"

// Colours to and from hexadecimal text, and the six quality colours (index = quality level 0 to 5).
class ColorUtils {
 public:
  static constexpr std::array<const char*, 6> quality = {"#c8c7c4", "#7cd478", "#61c2e6",
                                                          "#cb86f0", "#fddb3e", "#fb7358"};

  // "RRGGBBAA", upper case, no number sign; channels x 255 rounded half to even.
  static std::string ColorToHex(engine::Color color);
  // The first eight characters as red, green, blue, alpha bytes; nullopt (logged) when shorter or not hex.
  static std::optional<engine::Color> HexToColor(std::string_view hex);
  // An HTML colour: "#RGB", "#RGBA", "#RRGGBB", "#RRGGBBAA" or a colour name. Other text is logged and gives
  // opaque white.
  static engine::Color String2Color(std::string_view colorStr);
  // The same parse without the log: nullopt for text that is not a colour.
  static std::optional<engine::Color> TryParseHtmlColor(std::string_view text);
};
