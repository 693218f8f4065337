/*
 * Gives the stored request header a new timestamp and signature. ChangeHeader picks the second to
 * sign with, SignHeader joins prdId, deviceId, timestamp and key into one text, and ToMD5
 * percent-encodes that text before hashing it. The signing key goes only into the hashed text and
 * not into the header, while the timestamp goes into both.
 */
#include "reward_sdk/core/net/HeaderUtils.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "platform/crypto/Digest.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/net/FrameConst.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

bool Unreserved(char16_t u) {
  // The test for zero is needed because strchr also finds the terminating null of its list. A
  // space counts as unreserved and stays a space.
  return (u >= 'A' && u <= 'Z') || (u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') ||
         (u < 0x80 && u != 0 && std::strchr(" ()*-._~", static_cast<char>(u)) != nullptr);
}

std::string TextOf(const engine::json::Json& header, const char* key) {
  auto it = header.find(key);
  return it != header.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::string HeaderUtils::UrlEncode(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  // Each unit stands alone, so either half of a surrogate pair is a lone half.
  engine::text::ForEachUtf16Unit(text, [&out](char16_t u) {
    if (Unreserved(u)) {
      out += static_cast<char>(u);
      return;
    }
    // "=" (0x3D) becomes "%3D": the high four bits pick the first hex digit, the low four the
    // second.
    for (unsigned char b : engine::text::UnitToUtf8(u)) {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 0xF];
    }
  });
  return out;
}

std::string HeaderUtils::ToMD5(std::string_view text) { return engine::crypto::Md5Hex(UrlEncode(text)); }

std::string HeaderUtils::SigningKey() { return engine::Settings::GetString("keys.signingKey"); }

std::string HeaderUtils::SignHeader(const std::string& header, std::int64_t unixSeconds, std::string_view key) {
  auto parsed = engine::json::Parse(header);
  if (!parsed || !parsed->is_object()) {
    engine::log::Warning("request header is not a JSON object; left unsigned");
    return header;
  }
  engine::json::Json& map = *parsed;
  // Stored as text, and the same text is signed; a time before 1970 signs as "0".
  std::string timestamp = std::to_string(unixSeconds < 0 ? 0 : unixSeconds);
  std::string text = "prdId=" + TextOf(map, "prdId") + "&deviceId=" + TextOf(map, "deviceId") +
                     "&timestamp=" + timestamp + "&key=" + std::string(key);
  map["timestamp"] = timestamp;
  map["signature"] = ToMD5(text);
  return engine::json::Dump(map);
}

void HeaderUtils::ChangeHeader() {
  const std::string& header = FrameConst::AdHeader();
  if (header.empty()) return;
  // The server takes a signature once: a second signing within the same second takes the next second, so that
  // no two signed requests of a run carry the same header.
  static std::int64_t lastSigned = 0;
  std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
  // With lastSigned at 100, a clock at 100 gives 101 and a clock at 105 gives 105. A clock set
  // back still yields lastSigned + 1.
  lastSigned = std::max(now, lastSigned + 1);
  FrameConst::SetAdHeader(SignHeader(header, lastSigned, SigningKey()));
}

}  // namespace Drelmo::Sorvik::QXSDK
