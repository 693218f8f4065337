#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/render/PictureDecoder.h"
#include "tests/TestPaths.h"

TEST(PictureDecoder, DecodesPackedPictureBytesAndRefusesOthers) {
  std::ifstream in(SourcePath("/assets/standin/files/img/icon.png"), std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream ss;
  ss << in.rdbuf();
  auto tex = engine::DecodePicture(ss.str());
  ASSERT_NE(tex, nullptr);
  EXPECT_GT(tex->width(), 0);
  EXPECT_EQ(tex->pixels().size(), static_cast<size_t>(tex->width() * tex->height() * 4));
  EXPECT_EQ(engine::DecodePicture("not a picture"), nullptr);
  EXPECT_EQ(engine::DecodePicture(""), nullptr);
}

namespace {
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

TEST(PictureDecoder, AnimationsGiveEveryFrameWithItsDelayAndStillPicturesOneFrame) {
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
