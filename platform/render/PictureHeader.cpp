/*
 * Reads a picture's declared size straight from its bytes, without decoding, and decides whether
 * it is small enough to decode. ReadPictureHeader picks a parser by the leading bytes, and each
 * parser fills in width, height and total pixels or gives nullopt. PictureRefusal turns that
 * result into a reason, where an empty string means the picture may be decoded.
 */
#include "platform/render/PictureHeader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

namespace engine {

namespace {

// Like the two readers below, this does no bounds check, so callers test the size first. The
// unsigned char cast keeps bytes above 127 from turning negative.
std::uint32_t Be32(std::string_view b, size_t at) {
  auto u = [&](size_t k) { return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + k])); };
  return (u(0) << 24) | (u(1) << 16) | (u(2) << 8) | u(3);
}
std::uint32_t Be16(std::string_view b, size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) << 8) | static_cast<unsigned char>(b[at + 1]);
}
std::uint32_t Le16(std::string_view b, size_t at) {
  return (static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8) | static_cast<unsigned char>(b[at]);
}
unsigned char Byte(std::string_view b, size_t at) { return static_cast<unsigned char>(b[at]); }

std::optional<PictureHeader> Png(std::string_view b) {
  // signature, then the IHDR chunk: length, "IHDR", width, height
  if (b.size() < 24 || b.substr(12, 4) != "IHDR") return std::nullopt;
  PictureHeader h{PictureHeader::Format::Png, Be32(b, 16), Be32(b, 20), 0};
  h.pixels = h.width * h.height;
  return h;
}

std::optional<PictureHeader> Jpeg(std::string_view b) {
  // segments after the start marker, up to the first frame header (SOF0..SOF15 but DHT, JPG and DAC)
  size_t at = 2;
  // Four bytes are the marker and the length field that follows it.
  while (at + 4 <= b.size()) {
    if (Byte(b, at) != 0xFF) return std::nullopt;
    unsigned char marker = Byte(b, at + 1);
    if (marker == 0xFF) {
      ++at;  // fill byte
      continue;
    }
    // These markers stand alone without a length field, so only their two bytes are skipped.
    if (marker == 0xD8 || (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01) {
      at += 2;
      continue;
    }
    if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // the image data before any frame header
    size_t length = Be16(b, at + 2);
    // The length counts its own two bytes, so anything smaller is malformed.
    if (length < 2) return std::nullopt;
    if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
      // A frame header holds the marker (2 bytes), length (2), sample precision (1), height (2)
      // and width (2), nine bytes in all. Height comes first, hence width at 7 and height at 5.
      if (at + 9 > b.size()) return std::nullopt;
      PictureHeader h{PictureHeader::Format::Jpeg, Be16(b, at + 7), Be16(b, at + 5), 0};
      h.pixels = h.width * h.height;
      return h;
    }
    // The marker is not part of the length: a segment of length 16 moves on by 18.
    at += 2 + length;
  }
  return std::nullopt;
}

// Skips a run of GIF data sub-blocks from `at`; false when they run past the end.
bool SkipSubBlocks(std::string_view b, size_t& at) {
  // Each block is a length byte and that many data bytes, and a zero length ends the run. On
  // success `at` stands just after that zero.
  while (at < b.size()) {
    size_t n = Byte(b, at++);
    if (n == 0) return true;
    at += n;
  }
  return false;
}

std::optional<PictureHeader> Gif(std::string_view b) {
  // The 6-byte signature and the 7-byte screen descriptor.
  if (b.size() < 13) return std::nullopt;
  PictureHeader h{PictureHeader::Format::Gif, Le16(b, 6), Le16(b, 8), 0};
  size_t at = 13;
  // The low three bits n give a table of 2^(n+1) colours at 3 bytes each: n = 7 makes 3 << 8 = 768
  // bytes.
  if (Byte(b, 10) & 0x80) at += 3u << ((Byte(b, 10) & 7) + 1);  // the global colour table
  long long canvas = h.width * h.height, frames = 0;
  while (at < b.size()) {
    unsigned char kind = Byte(b, at++);
    if (kind == 0x3B) break;  // trailer
    if (kind == 0x21) {       // extension: its label, then sub-blocks
      ++at;
      if (!SkipSubBlocks(b, at)) break;
    } else if (kind == 0x2C) {  // an image: every frame is decoded at the larger of its own size and the canvas
      if (at + 9 > b.size()) break;
      long long w = std::max<long long>(h.width, Le16(b, at + 4)), ht = std::max<long long>(h.height, Le16(b, at + 6));
      // The size only grows, so one oversized frame raises the cost counted for all of them,
      // earlier ones included.
      h.width = w, h.height = ht;
      unsigned char flags = Byte(b, at + 8);
      at += 9;
      if (flags & 0x80) at += 3u << ((flags & 7) + 1);  // a local colour table
      ++at;                                              // the LZW code size
      // Counted before its data is skipped, so a frame whose data is cut short still adds to the
      // total.
      ++frames;
      if (!SkipSubBlocks(b, at)) break;
    } else {
      break;  // not GIF from here on: what was read stands
    }
  }
  // A 100x50 GIF with three frames counts 15000 pixels; one with no frame counts as a single
  // canvas.
  h.pixels = h.width * h.height * std::max<long long>(frames, 1);
  h.pixels = std::max(h.pixels, canvas);
  return h;
}

// A length of an SVG attribute ("300", "300px", "12.5"); nullopt for other units or none.
std::optional<double> SvgLength(std::string_view v) {
  double d = 0;
  // from_chars ignores the locale and stops at the first character that is not part of the number,
  // leaving the unit: "300px" gives 300, while "50%" gives nullopt and sends Svg to the view box.
  auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), d);
  if (ec != std::errc()) return std::nullopt;
  std::string_view unit(end, static_cast<size_t>(v.data() + v.size() - end));
  if (!unit.empty() && unit != "px") return std::nullopt;
  return d;
}

std::optional<std::string_view> SvgAttribute(std::string_view tag, std::string_view name) {
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // Whitespace must come before the name, so "width" is not found inside "stroke-width".
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t eq = at + name.size();
    while (eq < tag.size() && std::isspace(static_cast<unsigned char>(tag[eq]))) ++eq;
    if (eq >= tag.size() || tag[eq] != '=') continue;
    size_t q = tag.find_first_of("\"'", eq);
    if (q == std::string_view::npos) return std::nullopt;
    // The value ends at the same kind of quote that opened it, so the other kind may appear
    // inside.
    size_t close = tag.find(tag[q], q + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return tag.substr(q + 1, close - q - 1);
  }
  return std::nullopt;
}

// The size an SVG is drawn at without one asked for: its width and height, else its view box.
std::optional<PictureHeader> Svg(std::string_view b) {
  size_t open = b.find("<svg");
  if (open == std::string_view::npos) return std::nullopt;
  size_t close = b.find('>', open);
  if (close == std::string_view::npos) return std::nullopt;
  std::string_view tag = b.substr(open, close - open);
  std::optional<double> w, h;
  if (auto a = SvgAttribute(tag, "width")) w = SvgLength(*a);
  if (auto a = SvgAttribute(tag, "height")) h = SvgLength(*a);
  if (!w || !h) {
    auto box = SvgAttribute(tag, "viewBox");
    if (!box) return std::nullopt;
    double v[4] = {};
    std::string text(*box);
    // View box numbers may be separated by commas or spaces; with spaces alone, the loop below has
    // one separator to skip.
    std::replace(text.begin(), text.end(), ',', ' ');
    const char* p = text.c_str();
    const char* end = p + text.size();
    for (double& x : v) {
      while (p < end && *p == ' ') ++p;
      auto [next, ec] = std::from_chars(p, end, x);
      if (ec != std::errc()) return std::nullopt;
      p = next;
    }
    // Only the missing side comes from the box: width="100" with viewBox "0 0 24 48" gives 100x48.
    if (!w) w = v[2];
    if (!h) h = v[3];
  }
  // Written as a negated test so that NaN, which from_chars accepts, fails it too. The upper limit
  // keeps the casts below in range.
  if (!(*w >= 0 && *h >= 0 && *w < 1e9 && *h < 1e9)) return std::nullopt;
  // Adding 0.999 before truncating rounds fractions up: 12.5 becomes 13, and 300 stays 300. Zero
  // stays zero, which PictureRefusal then turns down.
  PictureHeader out{PictureHeader::Format::Svg, static_cast<long long>(*w + 0.999), static_cast<long long>(*h + 0.999), 0};
  out.pixels = out.width * out.height;
  return out;
}

}  // namespace

std::optional<PictureHeader> ReadPictureHeader(std::string_view b) {
  if (b.size() >= 8 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n") return Png(b);
  if (b.size() >= 3 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8 && Byte(b, 2) == 0xFF) return Jpeg(b);
  if (b.size() >= 6 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a")) return Gif(b);
  // SVG has no fixed signature, so its tag is looked for near the start, after the binary formats
  // are ruled out.
  std::string_view head = b.substr(0, 4096);
  if (head.find("<svg") != std::string_view::npos) return Svg(b);
  return std::nullopt;
}

std::string PictureRefusal(std::string_view bytes) {
  auto h = ReadPictureHeader(bytes);
  if (!h) return "not a PNG, JPEG, GIF or SVG picture with a readable size";
  if (h->width <= 0 || h->height <= 0) return "it declares no size";
  // Both limits matter: 8192x2048 is exactly 16777216 pixels and passes, while 8192x4096 has
  // allowed sides but too many pixels. Zero sizes have already returned, so the frame count in the
  // message never divides by zero.
  if (h->width > kMaxPictureSide || h->height > kMaxPictureSide || h->pixels > kMaxPicturePixels)
    return "it declares " + std::to_string(h->width) + "x" + std::to_string(h->height) + " pixels" +
           (h->pixels > h->width * h->height ? " in " + std::to_string(h->pixels / (h->width * h->height)) + " frames"
                                             : std::string()) +
           ", more than the " + std::to_string(kMaxPicturePixels) + " pixels a picture may take";
  return "";
}

}  // namespace engine
