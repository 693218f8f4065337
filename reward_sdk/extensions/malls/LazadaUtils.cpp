/*
 * Asks the partner's API for an ad decision and turns the reply into an offer built from the app's
 * own campaign table. RatRequest drives it: SendGetRequest signs and sends the parameters from
 * BuildParams, and ParseReply reads the body that comes back. The reply supplies just a campaign
 * id and a token, while the links come from the settings, so a campaign missing there gives no
 * offer.
 */
#include "reward_sdk/extensions/malls/LazadaUtils.h"

#include <algorithm>
#include <chrono>
#include <memory>

#include "platform/crypto/Digest.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "platform/text/Culture.h"
#include "reward_sdk/core/net/SDKTool.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using engine::json::Json;
using QXSDK::SDKTool;

namespace {

// UTF-16 order differs from byte order for characters above U+FFFF: their surrogates (D800 to
// DFFF) sort before U+E000 to U+FFFF, while in UTF-8 they sort after.
std::u16string Units(const std::string& text) {
  std::u16string out;
  engine::text::ForEachUtf16Unit(text, [&out](char16_t u) { out += u; });
  return out;
}

std::string FullUrl(const LazadaUtils::Params& params) {
  return SDKTool::BuildQueryUrl(LazadaUtils::url(), params);
}

}  // namespace

std::string LazadaUtils::url() { return engine::Settings::GetString("partners.lazada.host") + kPath; }
std::string LazadaUtils::app_key() { return engine::Settings::GetString("partners.lazada.appKey"); }
std::string LazadaUtils::member_id() { return engine::Settings::GetString("partners.lazada.memberId"); }

std::vector<LazadaCampaign> LazadaUtils::campaigns() {
  std::vector<LazadaCampaign> rows;
  Json table = engine::Settings::GetJson("partners.lazada.campaigns");
  if (!table.is_null() && !engine::json::ReadValue(table, rows))
    engine::log::Error("partners.lazada.campaigns is not a list");
  std::erase_if(rows, [](const LazadaCampaign& c) {
    if (!c.campaign_id.empty()) return false;
    engine::log::Error("partners.lazada.campaigns: a row without campaign_id is skipped");
    return true;
  });
  return rows;
}

LazadaUtils::Params LazadaUtils::BuildParams(const std::string& gaid, const std::string& idfa,
                                             const std::string& countryCode, std::int64_t timestampMs) {
  Params p{{"app_key", app_key()},
           {"timestamp", std::to_string(timestampMs)},
           {"sign_method", "sha256"},
           {"country", countryCode},
           {"member_id", member_id()}};
  // The gaid wins when both ids are given; with neither, the request goes out without an
  // advertising id.
  if (!gaid.empty())
    p.emplace_back("gaid", gaid);
  else if (!idfa.empty())
    p.emplace_back("idfa", idfa);
  // The ids travel as JSON text, such as ["a","b"], or [] for an empty table, and that text is
  // what gets signed.
  Json ids = Json::array();
  for (const auto& c : campaigns()) ids.push_back(c.campaign_id);
  p.emplace_back("campaign_id_list", ids.dump());
  // SignRequest runs before the pair is added, so it covers all other parameters and not the sign
  // itself. A parameter added after this line would go out unsigned.
  p.emplace_back("sign", SignRequest(p, engine::Settings::GetString("partners.lazada.appSecret"), kApiName));
  return p;
}

std::string LazadaUtils::SignRequest(const Params& parameters, const std::string& appSecret,
                                     const std::string& apiName) {
  // Sorts pointers, so the parameters keep their sending order. For b=2, a=1 the signed text is
  // apiName followed by a1b2, with no separators.
  std::vector<std::pair<std::u16string, const std::pair<std::string, std::string>*>> sorted;
  for (const auto& kv : parameters) sorted.emplace_back(Units(kv.first), &kv);
  std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string text = apiName;
  for (const auto& [units, kv] : sorted)
    if (!kv->first.empty() && !kv->second.empty()) text += kv->first + kv->second;
  return engine::crypto::HexUpper(engine::crypto::HmacSha256(appSecret, text));
}

std::string LazadaUtils::MaskedUrl(const Params& parameters) {
  // Works on a copy, because the real ids and sign still have to be sent.
  Params masked = parameters;
  for (auto& [k, v] : masked)
    if (k == "gaid" || k == "idfa" || k == "sign") v = "***";
  std::string full = FullUrl(masked);
  // BuildQueryUrl encodes the stars.
  for (std::string::size_type at; (at = full.find("%2A%2A%2A")) != std::string::npos;) full.replace(at, 9, "***");
  return full;
}

void LazadaUtils::SendGetRequest(const std::string& gaid, const std::string& idfa, const std::string& countryCode,
                                 TextAction success, TextAction fail) {
  auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
      std::chrono::system_clock::now().time_since_epoch());
  Params params = BuildParams(gaid, idfa, countryCode, now.count());
  QXSDK::SdkHttpRequest request{"GET", FullUrl(params), {{"Content-Type", "application/json"}}, "", kTimeout};
  std::string logged = MaskedUrl(params);
  SDKTool::sender()(request, [logged, success, fail](const QXSDK::SdkHttpResult& result) {
    // Status 200 alone counts as success: a 204 goes to fail as "HTTP 204", while a transport
    // error passes its own text.
    bool ok = result.error.empty() && result.status == 200;
    engine::log::Debug("<color=#00FF00>Get</color> " + logged + " ,返回结果=" +
                       (ok ? SDKTool::MaskReply(logged, result.body) : result.error) +
                       ",结果码=" + std::to_string(result.status));
    if (ok) {
      if (success) success(SDKTool::RewriteNulls(result.body));
    } else if (fail) {
      fail(result.error.empty() ? "HTTP " + std::to_string(result.status) : result.error);
    }
  });
}

LazadaBean LazadaUtils::ParseReply(const std::string& body) {
  auto j = engine::json::Parse(body);
  if (!j || !j->is_object()) {
    engine::log::Error("Lazada: the reply is not a JSON object");
    return {};
  }
  auto code = j->find("code");
  // The code has to be the string "0"; a numeric 0 is read as a refusal.
  if (code == j->end() || !code->is_string() || code->get<std::string>() != "0") return {};
  LazadaResponse response;
  if (auto data = j->find("data"); data != j->end()) response = engine::json::FromJson<LazadaResponse>(*data);
  // The first entry with target true wins, and later ones are ignored.
  auto hit = std::find_if(response.target_list.begin(), response.target_list.end(),
                          [](const LazadaTaget& t) { return t.target; });
  if (hit == response.target_list.end()) return {};
  auto rows = campaigns();
  auto row = std::find_if(rows.begin(), rows.end(),
                          [&](const LazadaCampaign& c) { return c.campaign_id == hit->campaign_id; });
  if (row == rows.end()) {
    engine::log::Error("Lazada: the targeted campaign " + hit->campaign_id + " is not in the campaign table");
    return {};
  }
  // Each offer gets a newly made event id, so two parses of the same body do not compare equal.
  return LazadaBean{true,           response.token, engine::crypto::NewGuidHex(), row->campaign_id,
                    row->campaign_type, row->deeplink, row->click_url,           row->impression_tracking_url,
                    row->click_tracking_url};
}

void LazadaUtils::RatRequest(const std::string& gaid, const std::string& countryCode,
                             std::function<void(const LazadaBean&)> finish) {
  // Both callbacks share this one holder. The function is moved out and cleared before it runs, so
  // a second call, even from inside finish, finds nothing to run.
  auto once = std::make_shared<std::function<void(const LazadaBean&)>>(std::move(finish));
  auto end = [once](const LazadaBean& bean) {
    auto f = std::move(*once);
    *once = nullptr;
    if (f) f(bean);
  };
  SendGetRequest(
      gaid, "", countryCode, [end](const std::string& body) { end(ParseReply(body)); },
      [end](const std::string&) { end(LazadaBean{}); });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
