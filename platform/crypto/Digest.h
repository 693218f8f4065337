#pragma once
#include <optional>
#include <string>
#include <string_view>

// Digests and encodings. Byte strings are std::string (any bytes).
namespace engine::crypto {

std::string Md5(std::string_view data);     // 16 raw bytes
std::string Sha256(std::string_view data);  // 32 raw bytes
std::string HmacSha256(std::string_view key, std::string_view data);  // 32 raw bytes

std::string Md5Hex(std::string_view data);     // 32 lower-case hex digits
std::string Sha256Hex(std::string_view data);  // 64 lower-case hex digits
std::string HmacSha256Hex(std::string_view key, std::string_view data);

std::string HexLower(std::string_view bytes);
std::string HexUpper(std::string_view bytes);
// Accepts either case; nullopt on an odd length or a non-hex digit.
std::optional<std::string> FromHex(std::string_view hex);

// A random (version 4) GUID as 32 lower-case hex digits without dashes, from the system's secure source.
std::string NewGuidHex();

// Standard alphabet with "=" padding.
std::string Base64Encode(std::string_view bytes);
// nullopt on characters outside the alphabet or a bad length; white space is skipped.
std::optional<std::string> Base64Decode(std::string_view text);

}  // namespace engine::crypto
