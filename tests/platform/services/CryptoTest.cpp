/*
 * Compares the digest, encoding and GUID helpers with known results. The decoders' results test
 * false on malformed input, which keeps a failure distinct from the empty string that empty input
 * decodes to.
 */
#include <gtest/gtest.h>

#include "platform/crypto/Digest.h"

namespace crypto = engine::crypto;

// RFC 1321, FIPS 180-2 and RFC 4231 test vectors.
TEST(Digest, PublishedVectors) {
  EXPECT_EQ(crypto::Md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
  EXPECT_EQ(crypto::Md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
  // 80 bytes exceed one 64-byte block, so the state has to carry over between blocks.
  EXPECT_EQ(crypto::Md5Hex("12345678901234567890123456789012345678901234567890123456789012345678901234567890"),
            "57edf4a22be3c955ac49da2e2107b67a");
  EXPECT_EQ(crypto::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(crypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes fill less than a block, but the padding byte and 8-byte length make 65, which forces
  // a second one.
  EXPECT_EQ(crypto::Sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  EXPECT_EQ(crypto::HmacSha256Hex(std::string(20, '\x0b'), "Hi There"),
            "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7");
  EXPECT_EQ(crypto::HmacSha256Hex("Jefe", "what do ya want for nothing?"),
            "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
  EXPECT_EQ(crypto::HmacSha256Hex(std::string(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First"),
            "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54");
}

// RFC 4648 section 10.
TEST(Encoding, Base64AndHex) {
  const std::pair<const char*, const char*> vectors[] = {{"", ""},         {"f", "Zg=="},     {"fo", "Zm8="},
                                                         {"foo", "Zm9v"},  {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="},
                                                         {"foobar", "Zm9vYmFy"}};
  for (auto [plain, coded] : vectors) {
    EXPECT_EQ(crypto::Base64Encode(plain), coded);
    EXPECT_EQ(crypto::Base64Decode(coded), plain);
  }
  EXPECT_EQ(crypto::Base64Decode("Zm9v\nYmFy"), "foobar");
  // In turn: a length that is no multiple of four, a stray character, data after padding, and too
  // much padding.
  for (const char* bad : {"Zm9", "Zm9v!", "Zg==Zg==", "Z==="}) EXPECT_FALSE(crypto::Base64Decode(bad)) << bad;
  // The explicit length is needed because the first byte is zero, which would otherwise end the
  // string at once.
  std::string bytes("\x00\xff\x10", 3);
  EXPECT_EQ(crypto::HexLower(bytes), "00ff10");
  EXPECT_EQ(crypto::HexUpper(bytes), "00FF10");
  EXPECT_EQ(crypto::FromHex("00Ff10"), bytes);
  // Three digits cannot form whole bytes.
  EXPECT_FALSE(crypto::FromHex("abc"));
  EXPECT_FALSE(crypto::FromHex("zz"));
}

TEST(Crypto, GuidsAreThirtyTwoLowerHexDigitsOfVersionFourAndDiffer) {
  std::string a = crypto::NewGuidHex(), b = crypto::NewGuidHex();
  for (const std::string& g : {a, b}) {
    ASSERT_EQ(g.size(), 32u);
    EXPECT_EQ(g.find_first_not_of("0123456789abcdef"), std::string::npos) << g;
    // Index 12 holds the version digit. Index 16 holds the variant, whose top two bits are 10, so
    // its digit lies between 8 and b.
    EXPECT_EQ(g[12], '4') << g;
    EXPECT_NE(std::string("89ab").find(g[16]), std::string::npos) << g;
  }
  EXPECT_NE(a, b);
}
