#include "reward_sdk/core/net/HeaderUtils.h"

#include <chrono>
#include <cstring>
#include <vector>

#include "platform/crypto/Digest.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/net/FrameConst.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// UTF-8 to UTF-16 units; malformed bytes become U+FFFD.
std::vector<char16_t> ToUtf16(std::string_view s) {
  std::vector<char16_t> out;
  size_t i = 0;
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t cp = kReplacement;
    if (len == 1) {
      cp = b;
    } else if (len > 1 && i + len <= s.size()) {
      cp = b & (0xFF >> (len + 1));
      bool ok = true;
      for (int k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80) ok = false;
        cp = (cp << 6) | (c & 0x3F);
      }
      if (!ok || cp > 0x10FFFF) cp = kReplacement, len = 1;
    } else {
      len = 1;
    }
    i += len;
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string Utf8Of(char32_t cp) {
  std::string s;
  if (cp < 0x80) {
    s += static_cast<char>(cp);
  } else if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return s;
}

bool Unreserved(char16_t u) {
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
  for (char16_t u : ToUtf16(text)) {
    if (Unreserved(u)) {
      out += static_cast<char>(u);
      continue;
    }
    // Each unit stands alone, so either half of a surrogate pair is a lone half.
    char32_t cp = (u >= 0xD800 && u <= 0xDFFF) ? kReplacement : u;
    for (unsigned char b : Utf8Of(cp)) {
      out += '%';
      out += hex[b >> 4];
      out += hex[b & 0xF];
    }
  }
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
  auto now = std::chrono::duration_cast<std::chrono::seconds>(
                 std::chrono::system_clock::now().time_since_epoch())
                 .count();
  FrameConst::SetAdHeader(SignHeader(header, now, SigningKey()));
}

}  // namespace Drelmo::Sorvik::QXSDK
