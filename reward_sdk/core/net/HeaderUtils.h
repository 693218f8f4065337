#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace Drelmo::Sorvik::QXSDK {

// Re-signs the stored request header with a fresh timestamp and an MD5 signature.
class HeaderUtils {
 public:
  // Re-signs FrameConst::AdHeader in place with the current UTC time (a later second than the last signing of the
  // run, so that each signed request has its own signature); nothing when no header is stored.
  static void ChangeHeader();
  // The re-signed form of `header` at `unixSeconds` with `key`. A header that is not a JSON object comes back
  // unchanged (with a warning); prdId and deviceId that are not texts sign as empty.
  static std::string SignHeader(const std::string& header, std::int64_t unixSeconds, std::string_view key);
  // Lower-case hex MD5 of the URL-encoded text.
  static std::string ToMD5(std::string_view text);
  // Character-wise URL encoding, one UTF-16 unit at a time.
  static std::string UrlEncode(std::string_view text);
  // The signing key (setting "keys.signingKey").
  static std::string SigningKey();
};

}  // namespace Drelmo::Sorvik::QXSDK
