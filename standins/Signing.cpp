/*
 * Builds signature texts and compares them: an MD5 signature over percent-encoded fields and an
 * HMAC-SHA256 digest, both as hex. UrlEncode walks its input through NextCodePoint, which moves
 * the caller's index itself, then copies what Unreserved lets through and sends the rest through
 * Utf8 and AppendPercent. HeaderSignature joins its fields, encodes the whole text and hashes the
 * result, so a change to the encoding changes the signature as well. No state is kept between
 * calls.
 */
#include "standins/Signing.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cstdint>

namespace standin {
namespace {

// Upper case matters beyond the HMAC text: the percent escapes use it too, and they are hashed for
// the header signature.
const char* const kHex = "0123456789ABCDEF";

void AppendPercent(std::string& out, std::string_view bytes) {
  // Read as unsigned: a signed 0xE4 would be negative and index outside the table. Here it gives
  // "%E4".
  for (unsigned char b : bytes) {
    out += '%';
    out += kHex[b >> 4];
    out += kHex[b & 0xF];
  }
}

bool Unreserved(char32_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case ' ': case '(': case ')': case '*': case '-': case '.': case '_': case '~': return true;
    default: return false;
  }
}

// Decodes one code point at `i`; returns U+FFFD (and advances one byte) for malformed input.
char32_t NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char b0 = byte(i);
  // The lead byte's high bits give the length: 0xE2 >> 4 is 0xE, so three bytes. A stray
  // continuation byte such as 0x80 gives 0.
  int len = b0 < 0x80 ? 1 : (b0 >> 5) == 0x6 ? 2 : (b0 >> 4) == 0xE ? 3 : (b0 >> 3) == 0x1E ? 4 : 0;
  if (len == 0 || i + len > s.size()) {
    ++i;
    return 0xFFFD;
  }
  char32_t cp = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : len == 3 ? (b0 & 0x0F) : (b0 & 0x07);
  for (int k = 1; k < len; ++k) {
    unsigned char b = byte(i + k);
    // Only the lead byte is skipped, so the byte that broke the sequence is read afresh: C3 41
    // gives U+FFFD, then 'A'.
    if ((b >> 6) != 0x2) {
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  // Smallest code point allowed per length, which rejects overlong forms: C0 80 decodes to 0,
  // below 0x80.
  static const char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
  i += len;
  if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0xFFFD;
  return cp;
}

// Has no four-byte form, so `cp` must not exceed 0xFFFF; UrlEncode handles larger ones before
// calling.
std::string Utf8(char32_t cp) {
  std::string out;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace

std::string UrlEncode(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size() * 3);
  size_t i = 0;
  while (i < utf8.size()) {
    char32_t cp = NextCodePoint(utf8, i);
    if (cp > 0xFFFF) {
      // Two UTF-16 units, each encoded on its own as a lone surrogate.
      AppendPercent(out, "\xEF\xBF\xBD\xEF\xBF\xBD");
    } else if (Unreserved(cp)) {
      out += static_cast<char>(cp);
    } else {
      AppendPercent(out, Utf8(cp));
    }
  }
  return out;
}

std::string Md5Hex(std::string_view bytes) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_md5(), nullptr);
  static const char* const kLower = "0123456789abcdef";
  std::string out;
  for (unsigned int k = 0; k < size; ++k) {
    out += kLower[digest[k] >> 4];
    out += kLower[digest[k] & 0xF];
  }
  return out;
}

std::string HeaderSignature(std::string_view prdId, std::string_view deviceId, std::string_view timestamp,
                            std::string_view key) {
  std::string text = "prdId=";
  text.append(prdId).append("&deviceId=").append(deviceId).append("&timestamp=").append(timestamp);
  text.append("&key=").append(key);
  // The separators are encoded with the values, so "prdId=7" is hashed as "prdId%3D7".
  return Md5Hex(UrlEncode(text));
}

std::string HmacSha256Hex(std::string_view key, std::string_view text) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(text.data()),
       text.size(), digest, &size);
  std::string out;
  for (unsigned int k = 0; k < size; ++k) {
    out += kHex[digest[k] >> 4];
    out += kHex[digest[k] & 0xF];
  }
  return out;
}

bool SameText(std::string_view a, std::string_view b) {
  // Every byte of the longer text is looked at, whatever differs first.
  const size_t n = std::max(a.size(), b.size());
  // Starting from the lengths keeps "a" and "a" plus a zero byte apart, since the loop pads the
  // shorter text with zeros.
  size_t diff = a.size() ^ b.size();
  for (size_t k = 0; k < n; ++k) {
    auto x = static_cast<unsigned char>(k < a.size() ? a[k] : 0);
    auto y = static_cast<unsigned char>(k < b.size() ? b[k] : 0);
    diff |= static_cast<size_t>(x ^ y);
  }
  return diff == 0;
}

}  // namespace standin
