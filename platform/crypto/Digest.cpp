/*
 * Computes MD5, SHA-256 and HMAC-SHA-256 through OpenSSL, makes random identifiers, and converts
 * bytes to and from hex and Base64. Digests are raw bytes held in a std::string, and their Hex
 * variants pass them on to HexLower. Failures show in the result: an empty string from the OpenSSL
 * calls, nullopt from the two decoders.
 */
#include "platform/crypto/Digest.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

namespace engine::crypto {

namespace {

std::string EvpDigest(const EVP_MD* md, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  // A real digest is never empty (16 bytes for MD5, 32 for SHA-256), so an empty result can only
  // mean failure.
  if (EVP_Digest(data.data(), data.size(), out, &len, md, nullptr) != 1) return {};
  return std::string(reinterpret_cast<const char*>(out), len);
}

std::string Hex(std::string_view bytes, const char* digits) {
  std::string out;
  out.reserve(bytes.size() * 2);
  // Read as unsigned, since a negative char would index before the start of digits.
  for (unsigned char c : bytes) {
    out.push_back(digits[c >> 4]);
    out.push_back(digits[c & 15]);
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

}  // namespace

std::string Md5(std::string_view data) { return EvpDigest(EVP_md5(), data); }
std::string Sha256(std::string_view data) { return EvpDigest(EVP_sha256(), data); }

std::string HmacSha256(std::string_view key, std::string_view data) {
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
            data.size(), out, &len))
    return {};
  return std::string(reinterpret_cast<const char*>(out), len);
}

std::string Md5Hex(std::string_view data) { return HexLower(Md5(data)); }
std::string Sha256Hex(std::string_view data) { return HexLower(Sha256(data)); }
std::string HmacSha256Hex(std::string_view key, std::string_view data) { return HexLower(HmacSha256(key, data)); }

std::string HexLower(std::string_view bytes) { return Hex(bytes, "0123456789abcdef"); }
std::string HexUpper(std::string_view bytes) { return Hex(bytes, "0123456789ABCDEF"); }

std::string NewGuidHex() {
  unsigned char b[16] = {};
  if (RAND_bytes(b, sizeof b) != 1) return {};
  // Only the top bits are replaced: 0xAB becomes 0x4B here, and 0xFF in b[8] becomes 0xBF, which
  // leaves 122 random bits.
  b[6] = static_cast<unsigned char>((b[6] & 0x0F) | 0x40);  // version 4
  b[8] = static_cast<unsigned char>((b[8] & 0x3F) | 0x80);  // RFC 4122 variant
  return HexLower(std::string_view(reinterpret_cast<const char*>(b), sizeof b));
}

std::optional<std::string> FromHex(std::string_view hex) {
  // Two digits make one byte, so "4a" gives "J". Empty input is valid and gives an empty string,
  // not nullopt.
  if (hex.size() % 2) return std::nullopt;
  std::string out;
  out.reserve(hex.size() / 2);
  for (size_t i = 0; i < hex.size(); i += 2) {
    int hi = HexDigit(hex[i]), lo = HexDigit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out.push_back(static_cast<char>(hi << 4 | lo));
  }
  return out;
}

std::string Base64Encode(std::string_view bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  size_t i = 0;
  // Written as i + 2 < size because size - 2 would wrap round for inputs shorter than 2 bytes.
  for (; i + 2 < bytes.size(); i += 3) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16 | static_cast<unsigned char>(bytes[i + 1]) << 8 |
                 static_cast<unsigned char>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out.push_back(kBase64[(v >> s) & 63]);
  }
  size_t rest = bytes.size() - i;
  if (rest) {
    // "Ma" leaves two bytes: v is 0x4D6100, its first three 6-bit groups are 19, 22 and 4, and the
    // result is "TWE=".
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (rest == 2) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out.push_back(kBase64[(v >> 18) & 63]);
    out.push_back(kBase64[(v >> 12) & 63]);
    out.push_back(rest == 2 ? kBase64[(v >> 6) & 63] : '=');
    out.push_back('=');
  }
  return out;
}

std::optional<std::string> Base64Decode(std::string_view text) {
  std::string out;
  unsigned v = 0;
  int bits = 0, count = 0, padding = 0;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    if (c == '=') {
      ++padding;
      ++count;
      continue;
    }
    if (padding) return std::nullopt;  // data after padding
    const char* p = nullptr;
    for (const char* q = kBase64; *q; ++q)
      if (*q == c) p = q;
    if (!p) return std::nullopt;
    // Old bits shifted off the top of v do no harm: fewer than 14 bits are pending at a time, and
    // only those are read.
    v = v << 6 | static_cast<unsigned>(p - kBase64);
    bits += 6;
    ++count;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<char>((v >> bits) & 0xFF));
    }
  }
  // "TWE=" passes with a count of 4 and one pad, giving "Ma"; its 2 leftover bits are dropped.
  // Unpadded "TWE" is refused.
  if (count % 4 || padding > 2) return std::nullopt;
  return out;
}

}  // namespace engine::crypto
