/*
 * Checks that pictures are decoded to pixels, animations to frames with delays, and that bad or
 * oversized input is refused. Real files from the assets folder cover successful decoding, while
 * small builders produce headers that claim a chosen size. PictureRefusal and ReadPictureHeader
 * are tested on those bytes directly, and then the decoders are shown to refuse the same kind of
 * input. A failed decode gives a null pointer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/render/PictureDecoder.h"
#include "platform/render/PictureHeader.h"
#include "tests/TestPaths.h"

TEST(PictureDecoder, DecodesPackedPictureBytesAndRefusesOthers) {
  std::ifstream in(SourcePath("/assets/standin/files/img/icon.png"), std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream ss;
  ss << in.rdbuf();
  auto tex = engine::DecodePicture(ss.str());
  ASSERT_NE(tex, nullptr);
  EXPECT_GT(tex->width(), 0);
  // Four bytes per pixel, with no padding between rows.
  EXPECT_EQ(tex->pixels().size(), static_cast<size_t>(tex->width() * tex->height() * 4));
  EXPECT_EQ(engine::DecodePicture("not a picture"), nullptr);
  EXPECT_EQ(engine::DecodePicture(""), nullptr);
}

namespace {
// A file that cannot be opened reads as an empty string, without an error here; the decoders turn
// that into null.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(PictureDecoder, AnimationsGiveEveryFrameWithItsDelayAndStillPicturesOneFrame) {
  // The delays are in milliseconds, one for each frame.
  auto gif = engine::DecodeAnimation(ReadFile(SourcePath("/assets/standin/files/img/home-banner.gif")));
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(gif->frames.size(), 4u);
  EXPECT_EQ(gif->delaysMs, (std::vector<int>{250, 250, 250, 250}));
  EXPECT_EQ(gif->frames[0]->width(), 640);
  EXPECT_EQ(gif->frames[0]->height(), 100);
  // The coins move between frames.
  EXPECT_NE(gif->frames[0]->pixels(), gif->frames[1]->pixels());

  auto still = engine::DecodeAnimation(ReadFile(SourcePath("/assets/standin/files/img/home-banner-1.png")));
  ASSERT_NE(still, nullptr);
  EXPECT_EQ(still->frames.size(), 1u);
  EXPECT_EQ(engine::DecodeAnimation("GIF89a broken"), nullptr);
  EXPECT_EQ(engine::DecodeAnimation(""), nullptr);
}

namespace {

// Most significant byte first, as PNG stores its sizes: 50000 gives 00 00 C3 50.
std::string Be32(std::uint32_t v) {
  return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// Least significant byte first, as GIF stores its sizes: 60000 gives 60 EA. Higher bits are lost,
// so values must stay below 65536.
std::string Le16(std::uint32_t v) { return {static_cast<char>(v), static_cast<char>(v >> 8)}; }

// A real PNG whose header claims another size (its checksum then fails, but nothing gets that far).
std::string PngClaiming(std::uint32_t w, std::uint32_t h) {
  std::string png = ReadFile(SourcePath("/assets/standin/files/img/icon.png"));
  // Width and height start at byte 16, after the 8-byte signature and the length and type of the
  // first chunk. Replacing eight bytes with eight keeps the rest in place.
  png.replace(16, 8, Be32(w) + Be32(h));
  return png;
}
// Builds only the segments up to the frame header, with no image data, which is enough for a
// header check. JPEG wants the high byte first, so the two halves of Le16 are swapped.
std::string JpegClaiming(std::uint32_t w, std::uint32_t h) {
  // The length is given because the literal contains zero bytes, at which a plain conversion to
  // std::string would stop.
  std::string app0 = std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
  std::string sof = std::string("\xFF\xC0\x00\x11\x08", 5) + Le16(h).substr(1) + Le16(h).substr(0, 1) +
                    Le16(w).substr(1) + Le16(w).substr(0, 1) + std::string(10, '\x01');
  return std::string("\xFF\xD8", 2) + app0 + sof + "\xFF\xD9";
}
// Each frame covers the full picture and carries a minimal data block, so the total pixel count is
// w * h * frames.
std::string GifOf(std::uint32_t w, std::uint32_t h, int frames) {
  std::string gif = "GIF89a" + Le16(w) + Le16(h) + std::string("\x00\x00\x00", 3);
  for (int i = 0; i < frames; ++i)
    gif += std::string("\x2C\x00\x00\x00\x00", 5) + Le16(w) + Le16(h) + std::string("\x00\x02\x01\x00\x00", 5);
  return gif + "\x3B";
}

}  // namespace

// Pictures from outside are checked against the pixel bound from their header alone, before any decoding: a small
// download claiming 50000 x 50000 is refused at once with a logged error, a picture within the bound is decoded.
TEST(PictureDecoder, OversizedPicturesAreRefusedFromTheirHeader) {
  struct Case {
    const char* name;
    std::string bytes;
    bool refused;
  };
  // The rows sit on both sides of the bound: 4096x4096 passes and one more column does not.
  // 9000x10 has few pixels but is refused for its side. 300 GIF frames of 64,000 pixels add up to
  // 19.2 million, more than 4096x4096 holds, though a single frame is small. An unknown format, a
  // zero side and an SVG without a size are refused too.
  const Case cases[] = {
      {"PNG 50000x50000", PngClaiming(50000, 50000), true},
      {"PNG 12000x12000", PngClaiming(12000, 12000), true},
      {"PNG 4097x4096", PngClaiming(4097, 4096), true},
      {"PNG 4096x4096", PngClaiming(4096, 4096), false},
      {"PNG 9000x10, a side too long", PngClaiming(9000, 10), true},
      {"PNG 0x10", PngClaiming(0, 10), true},
      {"JPEG 20000x20000", JpegClaiming(20000, 20000), true},
      {"JPEG 1024x768", JpegClaiming(1024, 768), false},
      {"GIF 640x100, 4 frames", GifOf(640, 100, 4), false},
      {"GIF 640x100, 300 frames", GifOf(640, 100, 300), true},
      {"GIF 60000x60000", GifOf(60000, 60000, 1), true},
      {"SVG 50000 wide", R"(<svg xmlns="http://www.w3.org/2000/svg" width="50000" height="50000"></svg>)", true},
      {"SVG by its view box", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 32"></svg>)", false},
      {"SVG without a size", R"(<svg xmlns="http://www.w3.org/2000/svg"></svg>)", true},
      {"not a picture", "BM not a format read here", true},
  };
  // PictureRefusal returns the reason as text; an empty string means the picture is accepted.
  for (const Case& c : cases) EXPECT_EQ(!engine::PictureRefusal(c.bytes).empty(), c.refused) << c.name;
  EXPECT_EQ(engine::ReadPictureHeader(GifOf(640, 100, 4))->pixels, 4 * 640 * 100);

  for (const std::string& huge : {PngClaiming(50000, 50000), GifOf(60000, 60000, 1)}) {
    std::vector<std::string> errors;
    // The hook writes to a vector local to this round, so it has to be removed before the round
    // ends.
    int hook = engine::log::AddHook([&](engine::log::Level l, const std::string& m, const std::string&) {
      if (l >= engine::log::Level::Error) errors.push_back(m);
    });
    EXPECT_EQ(engine::DecodePicture(huge), nullptr);
    EXPECT_EQ(engine::DecodeAnimation(huge), nullptr);
    engine::log::RemoveHook(hook);
    // One error from each decoder; the check must stop the test here, since errors[0] is read
    // next.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("picture refused"), std::string::npos) << errors[0];
    EXPECT_TRUE(errors[0].find("50000x50000") != std::string::npos || errors[0].find("60000x60000") != std::string::npos)
        << errors[0];
  }
  // A real picture still decodes, so the bound does not refuse everything.
  EXPECT_NE(engine::DecodePicture(ReadFile(SourcePath("/assets/standin/files/img/popup_a.png"))), nullptr);
}
