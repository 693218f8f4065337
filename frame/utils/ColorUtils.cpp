/*
 * Converts colours to hexadecimal text and back, and reads HTML colour texts. HexDigit and HexByte
 * do the digit work for both parsers and report bad characters instead of guessing.
 * TryParseHtmlColor is the silent parser; String2Color wraps it, adding the log and the white
 * fallback.
 */
#include "frame/utils/ColorUtils.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "platform/log/Log.h"

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<int> HexByte(char hi, char lo) {
  int h = HexDigit(hi), l = HexDigit(lo);
  if (h < 0 || l < 0) return std::nullopt;
  // "7c" gives 7 * 16 + 12 = 124.
  return h * 16 + l;
}

struct NamedColor {
  const char* name;
  engine::Color color;
};

// Names must be lower case here, since the lookup lowers the text before comparing. "lime" is full
// green while "green" is half, and "clear" is the one entry with alpha 0.
constexpr NamedColor kNames[] = {
    {"red", {1, 0, 0, 1}},          {"cyan", {0, 1, 1, 1}},       {"blue", {0, 0, 1, 1}},
    {"darkblue", {0, 0, 160 / 255.f, 1}}, {"lightblue", {173 / 255.f, 216 / 255.f, 230 / 255.f, 1}},
    {"purple", {128 / 255.f, 0, 128 / 255.f, 1}}, {"yellow", {1, 1, 0, 1}}, {"lime", {0, 1, 0, 1}},
    {"fuchsia", {1, 0, 1, 1}},      {"magenta", {1, 0, 1, 1}},    {"white", {1, 1, 1, 1}},
    {"silver", {192 / 255.f, 192 / 255.f, 192 / 255.f, 1}}, {"grey", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}},
    {"gray", {128 / 255.f, 128 / 255.f, 128 / 255.f, 1}}, {"black", {0, 0, 0, 1}},
    {"orange", {1, 165 / 255.f, 0, 1}}, {"brown", {165 / 255.f, 42 / 255.f, 42 / 255.f, 1}},
    {"maroon", {128 / 255.f, 0, 0, 1}}, {"green", {0, 128 / 255.f, 0, 1}},
    {"olive", {128 / 255.f, 128 / 255.f, 0, 1}}, {"navy", {0, 0, 128 / 255.f, 1}},
    {"teal", {0, 128 / 255.f, 128 / 255.f, 1}}, {"aqua", {0, 1, 1, 1}}, {"clear", {0, 0, 0, 0}},
};

// Clamping first keeps the result in 0 to 255, so it fits two hex digits. A channel of 0.5 gives
// 127.5, which rounds to 128, written as 80.
int Channel(float v) { return static_cast<int>(std::lrint(std::clamp(v, 0.f, 1.f) * 255.f)); }

}  // namespace

std::string ColorUtils::ColorToHex(engine::Color color) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", Channel(color.r), Channel(color.g), Channel(color.b),
                Channel(color.a));
  return buf;
}

std::optional<engine::Color> ColorUtils::HexToColor(std::string_view hex) {
  // Characters after the eighth are ignored. A leading number sign is not skipped: it fails as a
  // hex digit.
  if (hex.size() >= 8) {
    auto r = HexByte(hex[0], hex[1]), g = HexByte(hex[2], hex[3]), b = HexByte(hex[4], hex[5]),
         a = HexByte(hex[6], hex[7]);
    if (r && g && b && a) return engine::Color{*r / 255.f, *g / 255.f, *b / 255.f, *a / 255.f};
  }
  engine::log::Error("HexToColor: not an eight-digit hexadecimal colour: " + std::string(hex));
  return std::nullopt;
}

std::optional<engine::Color> ColorUtils::TryParseHtmlColor(std::string_view text) {
  if (text.empty()) return std::nullopt;
  if (text[0] != '#') {
    std::string lower(text);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const auto& n : kNames)
      if (lower == n.name) return n.color;
    return std::nullopt;
  }
  std::string_view d = text.substr(1);
  // Checking each digit up front is what lets nibble and byte below use their results without a
  // test.
  for (char c : d)
    if (HexDigit(c) < 0) return std::nullopt;
  // Times 17 repeats the digit: c is 12, and 12 * 17 = 204, the same as cc.
  auto nibble = [&](size_t i) { return HexDigit(d[i]) * 17 / 255.f; };
  auto byte = [&](size_t i) { return *HexByte(d[i], d[i + 1]) / 255.f; };
  switch (d.size()) {
    case 3: return engine::Color{nibble(0), nibble(1), nibble(2), 1};
    case 4: return engine::Color{nibble(0), nibble(1), nibble(2), nibble(3)};
    case 6: return engine::Color{byte(0), byte(2), byte(4), 1};
    case 8: return engine::Color{byte(0), byte(2), byte(4), byte(6)};
    default: return std::nullopt;
  }
}

engine::Color ColorUtils::String2Color(std::string_view colorStr) {
  if (auto c = TryParseHtmlColor(colorStr)) return *c;
  engine::log::Error("String2Color: not a colour: " + std::string(colorStr));
  return engine::Color::White();
}
