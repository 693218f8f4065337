#pragma once
#include <string>
#include <string_view>

namespace standin {

// Percent-encoding of the signed header text, one UTF-16 unit at a time: letters, digits, blank and ( ) * - . _ ~
// stay; every other unit becomes "%XX" per UTF-8 byte; a surrogate half (each half of a character beyond the BMP,
// and any byte that is not valid UTF-8) becomes %EF%BF%BD.
std::string UrlEncode(std::string_view utf8);

// 32 lower-case hex digits of the MD5 digest of `bytes`.
std::string Md5Hex(std::string_view bytes);

// The header signature: Md5Hex(UrlEncode("prdId=..&deviceId=..&timestamp=..&key=..")).
std::string HeaderSignature(std::string_view prdId, std::string_view deviceId, std::string_view timestamp,
                            std::string_view key);

// 64 upper-case hex digits of HMAC-SHA256(key, text).
std::string HmacSha256Hex(std::string_view key, std::string_view text);

// Constant-time comparison of two texts.
bool SameText(std::string_view a, std::string_view b);

}  // namespace standin
