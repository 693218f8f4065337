#pragma once
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/json/Json.h"
#include "platform/scene/Routine.h"

namespace engine {
class Image;
}

namespace Drelmo::Sorvik::QXSDK {

// One HTTP exchange as the SDK's transport sees it.
struct SdkHttpRequest {
  std::string method;  // "GET" or "POST"
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;  // empty: no body
  double timeoutSeconds = 0;
};
struct SdkHttpResult {
  int status = 0;          // 0 when no reply arrived
  std::string body;        // reply text
  std::string error;       // transport error text; empty when none
};

// The reward-server reply envelope {code, msg, data}.
struct ReplyEnvelope {
  int code = 0;
  std::string msg;
  engine::json::Json data;
};

// The SDK's HTTP client and helpers. Request routines are started on the host object (Start).
class SDKTool {
 public:
  using TextAction = std::function<void(const std::string&)>;
  using Query = std::vector<std::pair<std::string, std::string>>;
  // Sends one request and calls back on the main thread with the outcome.
  using Sender = std::function<void(const SdkHttpRequest&, std::function<void(const SdkHttpResult&)>)>;

  static constexpr double kPostTimeout = 20;
  static constexpr double kGetTimeout = 10;
  static constexpr double kPingTimeout = 10;

  static engine::Routine SendPostRequest(std::string url, std::string bodyStr, TextAction success, TextAction fail);
  // Query values (and keys) are percent-encoded.
  static engine::Routine SendGetRequest(std::string url, std::optional<Query> data, TextAction success,
                                        TextAction fail);
  static void PingUrl(std::string fullUrl);
  // The remote client configuration: success gets the parsed data.config object.
  static engine::Routine GetConfig(std::function<void(const engine::json::Json&)> success, TextAction fail);
  static engine::Routine Invoke(double delayTime, std::function<void()> action);
  // Starts a routine on the host object SDKGaming; false (and a warning) when the host is missing.
  static bool Start(engine::Routine routine);

  // Envelope of a reply body; none for a body that is not a JSON object with an integer code.
  static std::optional<ReplyEnvelope> ParseEnvelope(const std::string& body);
  // Every JSON null that is an object member's value becomes "" (GET replies); text that is not JSON stays.
  static std::string RewriteNulls(const std::string& body);
  // url?k=v&... with percent-encoded keys and values; an empty query gives url?.
  static std::string BuildQueryUrl(const std::string& url, const std::optional<Query>& data);
  // A body or message for the log: members whose names carry secrets, card, account or payee data read "***"; in
  // other texts and free text, e-mail addresses and runs of 7+ digits read "***"; text with braces: length and head only.
  static std::string MaskBody(const std::string& body);
  // Replies of URLs ending in `path` are logged with every member of their data as "***" (card data).
  static void MaskWholeReply(const std::string& path);
  // A reply body for the log line of a request to url; one that does not parse: "not JSON (N bytes): <masked head>".
  static std::string MaskReply(const std::string& url, const std::string& body);

  static bool IsPhone(int screenWidth, int screenHeight);
  // The packed sprite configured for the currency sysCode (aspect kept), else the picture of url when one is given.
  static void SetCurrencyIcon(engine::Image* image, const std::string& sysCode, const std::string& url);
  // RRGGBBAA; none for a text that is not eight hex digits.
  static std::optional<std::array<float, 4>> HexToColor(const std::string& hex);

  // The transport in use (platform HTTP by default; tests may replace it). Reset puts the default back.
  static void SetSender(Sender sender);
  static void ResetSender();
  static const Sender& sender();
};

}  // namespace Drelmo::Sorvik::QXSDK
