#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "reward_sdk/extensions/malls/LazadaBean.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The partner's real-time ad decision: one signed GET straight to the partner's API (no reward-server headers,
// no Authorization). Host, app key and secret, member id and the campaign table are settings under
// "partners.lazada" (host, appKey, appSecret, memberId, campaigns).
class LazadaUtils {
 public:
  using Params = std::vector<std::pair<std::string, std::string>>;
  using TextAction = std::function<void(const std::string&)>;

  static constexpr const char* kPath = "/rest/marketing/rta/adrequest";
  static constexpr const char* kApiName = "/marketing/rta/adrequest";
  static constexpr double kTimeout = 30;

  static std::string url();
  static std::string app_key();
  static std::string member_id();
  // The campaign table in its configured order; rows without a campaign id are dropped with an error.
  static std::vector<LazadaCampaign> campaigns();

  // Asks for the decision with the advertising id and country; finish runs exactly once, with show false on
  // every failure (transport, HTTP status, refusing code, invalid JSON, no or an unknown targeted campaign).
  static void RatRequest(const std::string& gaid, const std::string& countryCode,
                         std::function<void(const LazadaBean&)> finish);
  // Sends the request; success gets the body (object members that are null read ""), fail the error text.
  static void SendGetRequest(const std::string& gaid, const std::string& idfa, const std::string& countryCode,
                             TextAction success, TextAction fail);

  // The parameters in sending order, "sign" last; timestampMs is the UTC time in ms.
  static Params BuildParams(const std::string& gaid, const std::string& idfa, const std::string& countryCode,
                            std::int64_t timestampMs);
  // Upper-case hex HMAC-SHA256 (keyed by appSecret) over apiName + key + value of every pair with both non-empty,
  // keys in UTF-16 code-unit order.
  static std::string SignRequest(const Params& parameters, const std::string& appSecret, const std::string& apiName);
  // The offer from a reply body.
  static LazadaBean ParseReply(const std::string& body);
  // The URL as logged: advertising ids and the sign read "***".
  static std::string MaskedUrl(const Params& parameters);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
