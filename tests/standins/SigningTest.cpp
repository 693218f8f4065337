/*
 * Pins the text encoding and the hashes behind the request signature to fixed expected values, so
 * a change in either shows up here before it makes the server refuse requests. The signature test
 * relies on the encoding checked first.
 */
#include <gtest/gtest.h>

#include "standins/Signing.h"

namespace standin {
namespace {

TEST(StandinSigning, UrlEncodeKeepsUnreservedAndEncodesTheRestPerUtf16Unit) {
  struct { const char* in; const char* out; } cases[] = {
      {"a=b c&d", "a%3Db c%26d"},
      {"\xC3\xA9", "%C3%A9"},
      {"AZaz09 ()*-._~", "AZaz09 ()*-._~"},
      {"@;:<>?\"'/\\!#%+$,{}|^[]`", "%40%3B%3A%3C%3E%3F%22%27%2F%5C%21%23%25%2B%24%2C%7B%7D%7C%5E%5B%5D%60"},
      {"\n", "%0A"},
      {"\xE2\x82\xAC", "%E2%82%AC"},
      // A character beyond the BMP is two UTF-16 units, each a lone surrogate.
      {"\xF0\x9F\x98\x80", "%EF%BF%BD%EF%BF%BD"},
      // Bytes that are not UTF-8 count as replacement characters.
      {"\xFF", "%EF%BF%BD"},
  };
  for (const auto& c : cases) EXPECT_EQ(UrlEncode(c.in), c.out) << c.in;
}

TEST(StandinSigning, SignatureIsMd5OfTheEncodedText) {
  EXPECT_EQ(Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  // The expected text is encoded by hand: = becomes %3D and & becomes %26, while the space in the
  // device id stays as it is.
  EXPECT_EQ(HeaderSignature("10086", "dev 1", "1700000000", "KEY"),
            Md5Hex("prdId%3D10086%26deviceId%3Ddev 1%26timestamp%3D1700000000%26key%3DKEY"));
  EXPECT_NE(HeaderSignature("10086", "dev", "1700000000", "KEY"), HeaderSignature("10086", "dev", "1700000001", "KEY"));
  EXPECT_EQ(HmacSha256Hex("key", "The quick brown fox jumps over the lazy dog"),
            "F7BC83F430538424B13298E6AA6FB143EF4D59A14946175997479DBC2D1A3CD8");
  EXPECT_TRUE(SameText("abc", "abc"));
  EXPECT_FALSE(SameText("abc", "abd"));
  // A prefix must not count as equal.
  EXPECT_FALSE(SameText("abc", "ab"));
}

}  // namespace
}  // namespace standin
