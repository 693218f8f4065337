/*
 * Sends the SDK's HTTP requests as coroutine routines and prepares their texts for the log. POST
 * and GET requests check the login record and header, build an SdkHttpRequest and await Send,
 * which turns the sender's callback into a Future. A transport error or a status other than 200
 * goes to fail, anything else to success, with the reply's envelope left for the caller to read
 * through ParseEnvelope; GetConfig uses the POST path in that way. The masking helpers work on
 * copies, so the callbacks get the text unmasked.
 */
#include "reward_sdk/core/net/SDKTool.h"

#include <algorithm>
#include <cctype>
#include <set>

#include "frame/resources/LoadUtils.h"
#include "platform/log/Log.h"
#include "platform/net/Url.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/host/SDKGaming.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/HttpSender.h"
#include "reward_sdk/core/views/SDKResConfig.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::json::Json;

SDKTool::Sender& SenderRef() {
  static SDKTool::Sender sender = DefaultHttpSender();
  return sender;
}

engine::Future<SdkHttpResult> Send(const SdkHttpRequest& request) {
  engine::Future<SdkHttpResult> future;
  const auto& sender = SenderRef();
  // SetSender accepts an empty function. Status 0 with an error text then sends the waiting
  // routine down its normal failure path.
  if (!sender) {
    future.Resolve(SdkHttpResult{0, "", "no HTTP client"});
    return future;
  }
  sender(request, [future](const SdkHttpResult& result) mutable { future.Resolve(result); });
  return future;
}

// Looks for the words anywhere in the lower-cased name, so "accessToken" matches through "token",
// and an unrelated name such as "monkey" matches through "key".
bool IsMaskedName(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"token", "secret", "password", "key", "signature", "authorization", "card", "cvv", "cvc", "expiry",
                           "account", "email", "phone", "iban", "bank", "payee"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}

bool IsLocalChar(unsigned char c) { return std::isalnum(c) || c == '.' || c == '_' || c == '-' || c == '+' || c == '%'; }
bool IsDomainChar(unsigned char c) { return std::isalnum(c) || c == '.' || c == '-'; }

// Free text with e-mail addresses and runs of seven or more digits (phone and wallet numbers) as "***".
std::string MaskFreeText(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The whole digit run is taken at once: "tel 5551234" becomes "tel ***", while "id 123456"
    // stays, having six digits.
    if (std::isdigit(c)) {
      size_t end = i;
      while (end < s.size() && std::isdigit(static_cast<unsigned char>(s[end]))) ++end;
      // Digits before "@" belong to an address, masked with it below.
      if (end - i >= 7 && (end >= s.size() || s[end] != '@')) out += "***";
      else out.append(s, i, end - i);
      i = end;
      continue;
    }
    // The part before "@" has already been copied to out, so it is found by walking back over out
    // and cut off there. Without a local part, or without a dot in the domain, the "@" is copied
    // as plain text.
    if (c == '@') {
      size_t left = out.size();
      while (left > 0 && IsLocalChar(static_cast<unsigned char>(out[left - 1]))) --left;
      size_t right = i + 1;
      while (right < s.size() && IsDomainChar(static_cast<unsigned char>(s[right]))) ++right;
      std::string domain = s.substr(i + 1, right - i - 1);
      if (left < out.size() && domain.find('.') != std::string::npos) {
        out.resize(left);
        out += "***";
        i = right;
        continue;
      }
    }
    out += s[i];
    ++i;
  }
  return out;
}

// Every container inside root, root included, visited with a stack of our own (a reply may nest as deep as the JSON
// entry allows, so nothing here recurses per level).
template <class Visit>
void ForEachValue(Json& root, Visit visit) {
  // visit returns true to have a value's own children walked, and gets a null key for array
  // elements. It may replace the value it is given but must not add or remove siblings, because
  // the loop and the stacked pointers refer into their container.
  std::vector<Json*> stack{&root};
  while (!stack.empty()) {
    Json& j = *stack.back();
    stack.pop_back();
    if (j.is_object()) {
      for (auto& [k, v] : j.items())
        if (visit(&k, v)) stack.push_back(&v);
    } else if (j.is_array()) {
      for (auto& e : j)
        if (visit(nullptr, e)) stack.push_back(&e);
    }
  }
}

// JSON carried inside a text (client configurations) is masked the same way, up to this many texts deep.
constexpr int kMaxTextNesting = 3;

void MaskJson(Json& root, int textNesting = 0) {
  auto maskText = [textNesting](Json& j) {
    const auto& s = j.get_ref<const std::string&>();
    // With a limit of 3, texts are parsed at depths 0, 1 and 2; one found at depth 3 is masked as
    // free text.
    if (textNesting < kMaxTextNesting && !s.empty() && (s.front() == '{' || s.front() == '[')) {
      if (auto inner = engine::json::Parse(s)) {
        MaskJson(*inner, textNesting + 1);
        j = engine::json::Dump(*inner);
        return;
      }
    }
    j = MaskFreeText(s);
  };
  if (root.is_string()) return maskText(root);
  ForEachValue(root, [&](const std::string* key, Json& v) {
    if (v.is_object() || v.is_array()) return true;
    if (key && IsMaskedName(*key))
      v = "***";
    else if (v.is_string())
      maskText(v);
    return false;
  });
}

// Every scalar inside j as "***".
void MaskAll(Json& j) {
  if (!j.is_object() && !j.is_array()) {
    // A null stays null, so the log still shows that there was no value.
    if (!j.is_null()) j = "***";
    return;
  }
  ForEachValue(j, [](const std::string*, Json& v) {
    if (v.is_object() || v.is_array()) return true;
    if (!v.is_null()) v = "***";
    return false;
  });
}

std::set<std::string>& WholeReplies() {
  static std::set<std::string> paths;
  return paths;
}

void NullsToText(Json& j) {
  ForEachValue(j, [](const std::string* key, Json& v) {
    // Array elements have no key, so {"a":null,"b":[null]} becomes {"a":"","b":[null]}.
    if (key && v.is_null()) v = "";
    return v.is_object() || v.is_array();
  });
}

// Bytes of a text that is not JSON shown in its log line.
constexpr size_t kUnreadableHead = 24;

// A body that does not parse, for the log: its length and its first bytes with every digit and every byte outside
// printable ASCII masked, so that a damaged reply never shows card or account numbers.
std::string UnreadableSummary(const std::string& body) {
  std::string head;
  for (size_t i = 0; i < body.size() && i < kUnreadableHead; ++i) {
    unsigned char c = static_cast<unsigned char>(body[i]);
    head += std::isdigit(c) ? '*' : (c < 0x20 || c > 0x7E) ? '?' : static_cast<char>(c);
  }
  if (body.size() > kUnreadableHead) head += "...";
  // The body {"n":12 has 7 bytes and reads: not JSON (7 bytes): {"n":**. MaskFreeText is still
  // needed for e-mail addresses, since only digits and unprintable bytes are masked so far.
  return "not JSON (" + std::to_string(body.size()) + " bytes): " + MaskFreeText(head);
}

// A text with a brace or bracket is taken for a damaged JSON body, whatever else it holds.
bool LooksLikeJson(const std::string& body) { return body.find_first_of("{[") != std::string::npos; }

std::vector<std::pair<std::string, std::string>> Headers(const std::string& url) {
  std::vector<std::pair<std::string, std::string>> headers;
  // Needs the final URL, because the address requested decides whether the header is sent. The
  // header is copied at this moment, so a later re-signing does not alter a request already built.
  if (FrameConst::IsRewardServerUrl(url)) headers.emplace_back("Authorization", FrameConst::AdHeader());
  headers.emplace_back("Content-Type", "application/json");
  return headers;
}

void Call(const SDKTool::TextAction& action, const std::string& text) {
  if (action) action(text);
}

}  // namespace

void SDKTool::SetSender(Sender sender) { SenderRef() = std::move(sender); }
void SDKTool::ResetSender() { SenderRef() = DefaultHttpSender(); }
const SDKTool::Sender& SDKTool::sender() { return SenderRef(); }

bool SDKTool::Start(engine::Routine routine) {
  SDKGaming* host = SDKGaming::instance.get();
  if (!host) {
    engine::log::Warning("SDKGaming is missing; request not started");
    return false;
  }
  host->StartRoutine(std::move(routine));
  return true;
}

// Parameters are taken by value because the coroutine keeps its own copies across co_await; a
// reference could point at a string the caller has already destroyed.
engine::Routine SDKTool::SendPostRequest(std::string url, std::string bodyStr, TextAction success, TextAction fail) {
  if (!FrameConst::loginInfo || FrameConst::AdHeader().empty()) {
    Call(fail, "login info is null");
    co_return;
  }
  SdkHttpRequest request{"POST", url, Headers(url), bodyStr, kPostTimeout};
  SdkHttpResult result = co_await Send(request);
  std::string status = std::to_string(result.status);
  if (!result.error.empty() || result.status != 200) {
    engine::log::Debug("<color=#00FF00>POST</color> " + url + " ,参数=" + engine::EscapeRichText(MaskBody(bodyStr)) + ", 返回结果=" +
                       result.error + ", 服务器返回结果=" + MaskReply(url, result.body) + ",结果码=" + status);
    Call(fail, !result.body.empty() ? result.body : result.error);
    co_return;
  }
  engine::log::Debug("<color=#00FF00>POST</color> " + url + " ,参数=" + engine::EscapeRichText(MaskBody(bodyStr)) + ", 返回结果=" +
                     MaskReply(url, result.body) + ",结果码=" + status);
  Call(success, result.body);
}

engine::Routine SDKTool::SendGetRequest(std::string url, std::optional<Query> data, TextAction success,
                                        TextAction fail) {
  // A GET without the header is refused like one without the login record.
  if (!FrameConst::loginInfo || FrameConst::AdHeader().empty()) {
    engine::log::Error("logininfo is null");
    Call(fail, "logininfo is null");
    co_return;
  }
  std::string full = BuildQueryUrl(url, data);
  SdkHttpRequest request{"GET", full, Headers(full), "", kGetTimeout};
  SdkHttpResult result = co_await Send(request);
  std::string status = std::to_string(result.status);
  if (!result.error.empty() || result.status != 200) {
    engine::log::Debug("<color=#00FF00>Get</color> " + engine::url::ForLog(full) + " ,返回结果=" + result.error + ",结果码=" + status);
    // Unlike the POST path, the reply body is not passed on: a 404 without a transport error
    // reaches fail as an empty text.
    Call(fail, result.error);
    co_return;
  }
  std::string text = RewriteNulls(result.body);
  engine::log::Debug("<color=#00FF00>Get</color> " + engine::url::ForLog(full) + " ,返回结果=" + MaskReply(full, text) + ",结果码=" + status);
  Call(success, text);
}

// Needs no login and sends no headers; the outcome is only logged, so a caller cannot learn of a
// failure.
void SDKTool::PingUrl(std::string fullUrl) {
  // The lambda takes url as a parameter because a capture would be gone with the lambda when
  // PingUrl returns, while a parameter lives on in the coroutine.
  auto ping = [](std::string url) -> engine::Routine {
    // A named request: GCC destroys a temporary in a co_await expression twice.
    SdkHttpRequest request{"GET", url, {}, "", kPingTimeout};
    SdkHttpResult result = co_await Send(request);
    bool failed = !result.error.empty() || result.status != 200;
    engine::log::Debug("<color=#00FF00>Get</color> " + engine::url::ForLog(url) + " ,返回结果=" +
                       (failed ? result.error : MaskReply(url, RewriteNulls(result.body))) +
                       ",结果码=" + std::to_string(result.status));
  };
  Start(ping(std::move(fullUrl)));
}

engine::Routine SDKTool::GetConfig(std::function<void(const Json&)> success, TextAction fail) {
  std::string outcome;
  bool transportOk = false;
  // The callbacks may refer to outcome and transportOk, because both live in this routine's frame
  // while it waits for the request to end.
  co_await SendPostRequest(
      FrameConst::ServerHost() + "/api/game/config", R"({"data": {"gameCode": "client_json"}})",
      [&](const std::string& body) { outcome = body, transportOk = true; },
      [&](const std::string& error) { outcome = error; });
  if (!transportOk) {
    engine::log::Debug("<color=#FF0000>请求通用配置失败</color> 返回结果=" + outcome);
    Call(fail, outcome);
    co_return;
  }
  auto envelope = ParseEnvelope(outcome);
  if (!envelope || envelope->code != 0) {
    std::string msg = envelope ? envelope->msg : "malformed reply";
    engine::log::Debug("<color=#FF0000>请求通用配置失败</color> 返回结果=" + msg);
    Call(fail, msg);
    co_return;
  }
  // A reply without data.config carries no configuration: the one at hand is kept, as after a failure.
  const auto it = envelope->data.is_object() ? envelope->data.find("config") : envelope->data.end();
  if (!envelope->data.is_object() || it == envelope->data.end()) {
    engine::log::Debug("<color=#FF0000>请求通用配置失败</color> 返回结果=data.config is missing");
    Call(fail, "data.config is missing");
    co_return;
  }
  // Three outcomes are possible. The text {"a":1} gives that object; a text that does not parse,
  // or a member that is not a text, leaves this empty object, which success receives; the text [1]
  // parses but is refused below.
  Json config = Json::object();
  if (it->is_string()) {
    if (auto parsed = engine::json::Parse(it->get<std::string>()))
      config = std::move(*parsed);
    else
      engine::log::Warning("client configuration: config is not JSON text; taken as empty");
  } else {
    engine::json::WarnType("client configuration", "config", *it, "JSON text");
  }
  if (!config.is_object()) {
    engine::log::Debug("<color=#FF0000>请求通用配置失败</color> 返回结果=config is not an object");
    Call(fail, "config is not an object");
    co_return;
  }
  if (success) success(config);
}

engine::Routine SDKTool::Invoke(double delayTime, std::function<void()> action) {
  co_await engine::WaitSeconds(delayTime);
  if (action) action();
}

std::optional<ReplyEnvelope> SDKTool::ParseEnvelope(const std::string& body) {
  auto j = engine::json::Parse(body);
  if (!j || !j->is_object()) return std::nullopt;
  auto code = j->find("code");
  // A code of "0" or 0.5 gives no envelope, so a missing or odd code is not taken for the success
  // value 0.
  if (code == j->end() || !code->is_number_integer()) return std::nullopt;
  ReplyEnvelope e;
  e.code = code->get<int>();
  auto msg = j->find("msg");
  if (msg != j->end() && msg->is_string()) e.msg = msg->get<std::string>();
  auto data = j->find("data");
  // Without data the member stays a null Json, so callers must test its type before looking
  // inside.
  if (data != j->end()) e.data = *data;
  return e;
}

std::string SDKTool::RewriteNulls(const std::string& body) {
  auto j = engine::json::Parse(body);
  if (!j) return body;
  NullsToText(*j);
  return engine::json::Dump(*j);
}

std::string SDKTool::BuildQueryUrl(const std::string& url, const std::optional<Query>& data) {
  if (!data) return url;
  return engine::url::WithQuery(url, *data);
}

std::string SDKTool::MaskBody(const std::string& body) {
  auto j = engine::json::Parse(body);
  if (!j) return LooksLikeJson(body) ? UnreadableSummary(body) : MaskFreeText(body);
  MaskJson(*j);
  return engine::json::Dump(*j);
}

void SDKTool::MaskWholeReply(const std::string& path) { WholeReplies().insert(path); }

std::string SDKTool::MaskReply(const std::string& url, const std::string& body) {
  auto j = engine::json::Parse(body);
  if (!j) return body.empty() ? "" : UnreadableSummary(body);
  // The size test comes first, because the subtraction would wrap for a URL shorter than the path.
  for (const std::string& path : WholeReplies())
    if (url.size() >= path.size() && url.compare(url.size() - path.size(), path.size(), path) == 0) {
      if (j->is_object() && j->contains("data")) MaskAll((*j)["data"]);
      break;
    }
  // Still needed after MaskAll, which covers data alone; msg and the other members are masked
  // here.
  MaskJson(*j);
  return engine::json::Dump(*j);
}

bool SDKTool::IsPhone(int screenWidth, int screenHeight) {
  // The cast keeps the fraction: 1080 x 1920 gives 1.78 and is a phone, where integer division
  // would give 1. Exactly 1.5, as with 1000 x 1500, is not, and a width of 0 is refused before
  // dividing.
  return screenWidth > 0 && static_cast<double>(screenHeight) / screenWidth > 1.5;
}

std::optional<std::array<float, 4>> SDKTool::HexToColor(const std::string& hex) {
  if (hex.size() != 8 || !std::all_of(hex.begin(), hex.end(), [](unsigned char c) { return std::isxdigit(c); }))
    return std::nullopt;
  std::array<float, 4> rgba{};
  // "FF8000FF" gives 1, about 0.502 (128 / 255), 0 and 1. The digit test above keeps stoi from
  // throwing.
  for (int i = 0; i < 4; ++i) rgba[i] = std::stoi(hex.substr(i * 2, 2), nullptr, 16) / 255.0f;
  return rgba;
}

void SDKTool::SetCurrencyIcon(engine::Image* image, const std::string& sysCode, const std::string& url) {
  if (!image) return;
  if (const SDKConfig* config = SDKConfig::Instance())
    for (const CoinCodes& row : config->currencyConfig) {
      if (row.sysCode != sysCode || row.image.empty()) continue;
      // A sprite that fails to load does not end the search: the next row with the same sysCode is
      // tried, and url is used only when none has loaded.
      if (engine::SpritePtr sprite = engine::Sprites::Load(row.image)) {
        image->SetSprite(std::move(sprite));
        image->SetPreserveAspect(true);
        return;
      }
    }
  if (!url.empty()) LoadUtils::SetImage(url, image);
}

}  // namespace Drelmo::Sorvik::QXSDK
