/*
 * Holds the login state that requests are built from and works out which servers they go to. The
 * login record and the request header are stored separately, and the POST and GET senders refuse
 * to run until both are present. Both setters register their secret values with the log before
 * storing them. Addresses are worked out anew on each call, so a change of settings or login
 * configuration takes effect with the next request.
 */
#include "reward_sdk/core/net/FrameConst.h"

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/records/LoginConfig.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {
// A function-local static, so the string is built on first use. AdHeader hands out a reference to
// it, and a caller that keeps the reference sees the next SetAdHeader.
std::string& HeaderRef() {
  static std::string header;
  return header;
}

// The service paths start with a slash, so "h//" must become "h" here for Host() + "/x" to read
// "h/x". An empty setting stays empty.
std::string Trimmed(std::string host) {
  while (!host.empty() && host.back() == '/') host.pop_back();
  return host;
}

// Registers the header and the secret values inside it, so that no log line shows them. Each takes the place
// of the previous header's value of its kind, so re-signing does not grow the list.
void MaskHeader(const std::string& header) {
  if (header.empty()) return;
  engine::log::SetSecret("header", header);
  auto j = engine::json::Parse(header);
  for (const char* key : {"signature", "token", "accessToken", "Authorization"}) {
    // A key that is absent or not a text registers an empty value, which displaces the one from
    // the previous header.
    std::string value;
    if (j && j->is_object())
      if (auto it = j->find(key); it != j->end() && it->is_string()) value = it->get<std::string>();
    engine::log::SetSecret(std::string("header.") + key, std::move(value));
  }
}
}  // namespace

std::optional<LoginInfo> FrameConst::loginInfo;
std::deque<LogVO> FrameConst::logList;

const std::map<SceneType, GameCode> FrameConst::gameCodeMap = {
    {SceneType::SignIn, GameCode::Checkin},          {SceneType::Slot, GameCode::Slot},
    {SceneType::ScratchCard, GameCode::LuckyScratch}, {SceneType::Turntable, GameCode::LuckyWheel},
    {SceneType::PopupBox, GameCode::Openbox__popup},  {SceneType::BubbleBox, GameCode::Openbox__bubble},
    {SceneType::FloatBox, GameCode::Openbox__float},  {SceneType::OfflineBox, GameCode::Openbox__offline},
    {SceneType::Balance, GameCode::Balance},          {SceneType::Achievement, GameCode::Achievement}};

const std::map<SceneType, std::string> FrameConst::gameStaticMap = {
    {SceneType::SignIn, "check-in"},    {SceneType::Slot, "slot"},          {SceneType::ScratchCard, "scratchcard"},
    {SceneType::Turntable, "spin"},     {SceneType::PopupBox, "popbox"},    {SceneType::BubbleBox, "bubblebox"},
    {SceneType::FloatBox, "floatbox"},  {SceneType::OfflineBox, "offlinebox"}, {SceneType::Balance, "balance"},
    {SceneType::Achievement, "achievement"}};

const std::string& FrameConst::AdHeader() { return HeaderRef(); }

void FrameConst::SetAdHeader(std::string header) {
  // Must run before the move, after which header no longer holds the text.
  MaskHeader(header);
  HeaderRef() = std::move(header);
}

void FrameConst::SetLoginInfo(LoginInfo info) {
  if (!info.accountDto.accessToken.empty()) engine::log::SetSecret("login.accessToken", info.accountDto.accessToken);
  // The bound e-mail address identifies a payee.
  if (!info.accountDto.email.empty()) engine::log::AddSecret(info.accountDto.email);
  loginInfo = std::move(info);
}

void FrameConst::Reset() {
  loginInfo.reset();
  HeaderRef().clear();
  logList.clear();
}

void FrameConst::AddLog(LogVO entry) {
  // The oldest entry goes only when more than maxLogs are held, so the list holds up to maxLogs + 1.
  if (logList.size() > static_cast<size_t>(maxLogs)) logList.pop_front();
  logList.push_back(std::move(entry));
}

std::string FrameConst::Host() {
  LoginConfig config = LoginConfig::Current();
  if (config.isDebug) return Trimmed(engine::Settings::GetString("server.testHost"));
  // Debug mode has already returned, so a custom host counts only outside it; CenterHost ignores
  // it in either mode.
  if (!config.customHost.empty()) return Trimmed(config.customHost);
  return Trimmed(engine::Settings::GetString("server.productionHost"));
}

std::string FrameConst::CenterHost() {
  if (LoginConfig::Current().isDebug) return Trimmed(engine::Settings::GetString("server.testHost"));
  return Trimmed(engine::Settings::GetString("server.centerHost"));
}

std::string FrameConst::ServerHost() { return Host() + "/overseas_game_service"; }
std::string FrameConst::AccountServerHost() { return Host() + "/overseas_account_service"; }
std::string FrameConst::PayServerHost() { return Host() + "/overseas_pay_service"; }
std::string FrameConst::CoinServerHost() { return Host() + "/overseas_coin_service"; }
std::string FrameConst::CommonServerHost() { return Host() + "/overseas_common_service"; }
std::string FrameConst::AttributionServerHost() { return CenterHost() + "/overseas_attribution_service"; }

bool FrameConst::IsRewardServerUrl(const std::string& url) {
  for (const std::string& base : {Host(), CenterHost()}) {
    // An empty base would count as a prefix of every URL, so it is skipped.
    if (base.empty() || url.compare(0, base.size(), base) != 0) continue;
    // The prefix must end at a boundary: with base "x.io", "x.io/a" and "x.io?q=1" match, while
    // "x.ion/a" does not.
    if (url.size() == base.size() || url[base.size()] == '/' || url[base.size()] == '?') return true;
  }
  return false;
}

}  // namespace Drelmo::Sorvik::QXSDK
