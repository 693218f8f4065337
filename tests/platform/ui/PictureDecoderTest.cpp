#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/render/PictureDecoder.h"

TEST(PictureDecoder, DecodesPackedPictureBytesAndRefusesOthers) {
  std::ifstream in(PELLORY_SOURCE_DIR "/assets/standin/files/img/icon.png", std::ios::binary);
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
