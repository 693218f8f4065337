/*
 * Fetches the offer wall, arranges its entries, and handles claims, cash-outs and the opening of
 * partner games. ReqStar calls ReqConfig, which stores the reply in integralWallConfig, and the
 * list made by Order ends up in commonData for the page. Claims and Withdraw then change the
 * amounts in that same stored config, so a later fetch replaces them with the server's figures.
 * Callbacks that use this check alive_ first, since an answer can arrive after the model has been
 * destroyed.
 */
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"

#include <algorithm>
#include <limits>
#include <regex>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/Url.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/HeaderUtils.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/LoginConfig.h"
#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/scenes/QXRewardView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using engine::json::Json;
using QXSDK::FrameConst;
using QXSDK::HeaderUtils;
using QXSDK::PlatformUtil;
using QXSDK::SDKTool;

namespace {

// An id made only of zeros and dashes, which Android gives when ad tracking is limited, becomes
// empty. Show can then refuse it with a plain empty test.
std::string AdId() {
  std::string id = PlatformUtil::GetInstance().GetAdId().value_or("");
  return id.find_first_not_of("0-") == std::string::npos ? std::string() : id;
}

// A position beyond the end is cut to the list's size and so appends.
void Insert(std::vector<QXIntegralEntry>& list, size_t pos, QXIntegralEntry entry) {
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(std::min(pos, list.size())), std::move(entry));
}

}  // namespace

namespace {

constexpr const char* kTakeFailLog = "<color=#FF0000>领取积分墙奖励失败</color> 返回结果=";

// Shared path of both claims. done runs only for a readable reply with code 0; a malformed reply,
// a refusal and a transport error all go through failed, which logs the reason and then runs fail
// if there is one. done is called unchecked and must not be empty.
void Take(const std::string& path, const std::string& prdId, int taskId, std::function<void(const Json&)> done,
          std::function<void()> fail) {
  Json body = {{"data", {{"prdId", prdId}, {"taskId", taskId}}}};
  auto failed = [fail](const std::string& why) {
    engine::log::Debug(kTakeFailLog + why);
    if (fail) fail();
  };
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::ServerHost() + path, body.dump(),
      [done, failed](const std::string& reply) {
        auto envelope = SDKTool::ParseEnvelope(reply);
        if (!envelope) return failed("malformed reply");
        if (envelope->code != 0) return failed(envelope->msg);
        done(envelope->data);
      },
      failed));
}

// Data that is not an object, a missing key and a value that is not a number all read as 0.
double Number(const Json& data, const char* key) {
  auto it = data.is_object() ? data.find(key) : data.end();
  return it != data.end() && it->is_number() ? it->get<double>() : 0.0;
}

}  // namespace

std::function<void(double)> QXIntegralWallModel::showReward = [](double addCoin) {
  QXSDK::QXRewardView::ShowView(addCoin, 0, false, "");
};

void QXIntegralWallModel::OnPointTake(const std::string& prdId, int taskId, Action success, Action fail) {
  Take("/api/coin_wall/take", prdId, taskId,
       [success](const Json& data) {
         // Runs before the pop-up so that the card has already hidden the loading overlay and
         // released its claim lock.
         if (success) success();
         // addCoin is the gain and coin the resulting balance: with addCoin 50 and coin 1250, the
         // pop-up shows 50 and 1250 is published.
         double addCoin = Number(data, "addCoin");
         if (addCoin > 0) QXSDK::PlayerInfo::UpdateScore(Number(data, "coin"));
         if (showReward) showReward(addCoin);
       },
       std::move(fail));
}

void QXIntegralWallModel::OnCoinTake(const std::string& prdId, int taskId, Action success, Action fail,
                                     std::function<void(double, double)> withdrawText) {
  Take("/api/coin_wall/take_withdraw_coin", prdId, taskId,
       [success, withdrawText](const Json& data) {
         if (success) success();
         double take = Number(data, "takeAmount"), amount = Number(data, "amount");
         // Withdraw pays out this stored amount, so it has to follow each cash claim.
         if (auto& config = Instance().integralWallConfig) config->amount = amount;
         if (withdrawText) withdrawText(take, amount);
       },
       std::move(fail));
}

// The amount is fixed when the view opens and booked only on success: 3.5 collected with a total
// of 10 becomes 0 and 13.5. Leaving the view without success changes nothing here.
void QXIntegralWallModel::Withdraw(Action redraw) {
  if (!integralWallConfig || integralWallConfig->amount <= 0) return;
  SDKExtendsReport::Report("Integral_Wall_withdraw_click");
  auto info = std::make_shared<QXSDK::QXWithdrawInfo>();
  info->amount = integralWallConfig->amount;
  info->type = QXSDK::QXWithdrawType::coin_wall;
  info->id = 1;
  info->withdrawType = "";
  info->payIcon = "";
  std::weak_ptr<bool> alive = alive_;
  QXSDK::QXWithdrawView::ShowView(info, [this, alive, redraw, amount = info->amount] {
    // The alive_ test must come first, because reading integralWallConfig already goes through
    // this.
    if (alive.expired() || !integralWallConfig) return;
    integralWallConfig->totalAmount += amount;
    integralWallConfig->amount = 0;
    if (redraw) redraw();
  });
}

// Works on copies, so the weight is not added to the stored config again on the next call. The
// games are placed first, then the OKSpin placement, then the other entries, whose indexes refer
// to slots in the list of games alone and are shifted for what was put in before them.
std::vector<QXIntegralEntry> QXIntegralWallModel::Order(const QXIntegralWallConfig& config,
                                                        const std::optional<QXSDK::OKSpinPlacement>& okSpin,
                                                        bool okSpinReady) {
  std::vector<QXIntegralItem> games = config.withdrawItems;
  const long long n = static_cast<long long>(games.size());
  if (config.weight >= 1 && n > 0) {
    for (auto& g : games) {
      auto count = config.prdIdAdNumMap.find(g.prdId);
      if (count == config.prdIdAdNumMap.end()) continue;
      // A larger count moves a game further back: index 1, weight 2 and count 3 give 7. The sum is
      // made in 64 bits and clamped, since it could overflow the 32-bit index.
      long long index = g.index + static_cast<long long>(config.weight) * count->second;
      g.index = static_cast<std::int32_t>(std::clamp<long long>(index, std::numeric_limits<std::int32_t>::min(),
                                                                std::numeric_limits<std::int32_t>::max()));
    }
  }
  std::stable_sort(games.begin(), games.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  std::vector<QXIntegralEntry> list(games.begin(), games.end());

  // First slot that the OKSpin placement pushes back by one. With no placement inserted it stays
  // at n, where entries are appended anyway.
  long long p = n;
  bool keepServerOkSpin = false;
  if (okSpin && okSpin->isShow == 1 && okSpinReady) {
    if (!okSpin->image.empty()) {
      QXOtherItem entry;
      entry.index = okSpin->index;
      entry.image = okSpin->image;
      entry.type = "OkSpin";
      if (okSpin->index >= 0 && okSpin->index < n)
        Insert(list, static_cast<size_t>(okSpin->index), entry);
      else
        list.push_back(entry);
      p = okSpin->index;
    } else {
      // A placement without a picture cannot be drawn from its own data, so the server's "OkSpin"
      // entry stands in for it. In the other cases that entry is dropped, which avoids showing it
      // twice or while it is not ready.
      keepServerOkSpin = true;
    }
  }
  std::vector<QXOtherItem> others = config.otherCoinWallItems;
  std::stable_sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  long long inserted = 0;
  for (const auto& o : others) {
    if (o.type == "OkSpin" && !keepServerOkSpin) continue;
    // Example with 10 games, OKSpin at 1 and others at 1 and 3: the first goes to 1 + 0 + 1 = 2,
    // just behind OKSpin, and the second to 3 + 1 + 1 = 5, directly before the game that was at
    // slot 3. This relies on the others being sorted by index.
    long long pos = o.index + inserted + (o.index >= p ? 1 : 0);
    // The limit is the number of games, not the grown list: with 5 games, a computed position of 5
    // is appended at the end.
    if (pos >= 0 && pos < n) {
      Insert(list, static_cast<size_t>(pos), o);
      ++inserted;
    } else {
      list.push_back(o);
    }
  }
  return list;
}

std::string QXIntegralWallModel::DeepLink(const QXIntegralItem& game, const std::string& inviteCode,
                                          const std::string& productId) {
  const std::string& base = game.oneLinkUrl;
  // A link that already has a query is continued with "&", as a second "?" would not start new
  // parameters.
  const char* join = base.find('?') == std::string::npos ? "?" : "&";
  std::string adjustHost = engine::Settings::GetString("partners.adjust.trackerHost");
  // The emptiness test is needed because an empty string is found in every link, which would give
  // them all the Adjust form.
  if (!adjustHost.empty() && base.find(adjustHost) != std::string::npos) {
    // Adjust carries the code inside one label parameter, as JSON, so the whole object is
    // URL-encoded to keep its quotes and braces from breaking the query.
    Json label = {{"bindCode", inviteCode}, {"inviteType", 1}};
    return base + join + "label=" + HeaderUtils::UrlEncode(label.dump()) +
           "&utm_source=" + engine::url::Escape(game.mediaSource) + "&campaign=" + engine::url::Escape(productId);
  }
  return base + join + "bindCode=" + engine::url::Escape(inviteCode) + "&pid=" + engine::url::Escape(game.mediaSource) +
         "&af_c_id=" + engine::url::Escape(productId);
}

bool QXIntegralWallModel::CanOpenGame(const QXIntegralItem& game, const std::string& link, std::string* why) {
  // At least two parts joined by a dot: "com.game" matches, while "game", "com..game" and
  // "com.1game" do not. Static, so the pattern is built once.
  static const std::regex kJavaName(R"([A-Za-z_$][A-Za-z0-9_$]*(\.[A-Za-z_$][A-Za-z0-9_$]*)+)");
  auto refuse = [why](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  if (!std::regex_match(game.pkgName, kJavaName)) return refuse("package name \"" + game.pkgName + "\"");
  if (!std::regex_match(game.clsName, kJavaName)) return refuse("class name \"" + game.clsName + "\"");
  if (!engine::Device::IsOpenableUrl(link)) return refuse("link " + link);
  return true;
}

// Without a login the invite code is empty and the game may still open. The check runs on the
// finished link, after the parameters are added, and a refused game sends no click report.
void QXIntegralWallModel::OpenGame(const QXIntegralItem& game, const std::string& gameCode, int taskId) {
  std::string code = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.inviteCode : "";
  std::string link = DeepLink(game, code, QXSDK::LoginConfig::Current().prdid);
  engine::log::Debug("oneLinkUrl = " + link);
  std::string why;
  if (!CanOpenGame(game, link, &why)) {
    engine::log::Error("offer wall: game " + game.prdId + " not opened: " + why);
    return;
  }
  // Copied because the status callback may run after the caller's game object is gone.
  std::string prdId = game.prdId;
  PlatformUtil::GetInstance().OpenGame(game.pkgName, game.clsName, link,
                                       [prdId, gameCode, taskId](const std::string& status) {
                                         SDKExtendsReport::Report("Integral_Wall_item_click",
                                                                  SDKExtendsReport::Values{
                                                                      {"gamePrdId", prdId},
                                                                      {"isOpenGame", status},
                                                                      {"gameCode", gameCode},
                                                                      {"taskId", std::to_string(taskId)}});
                                       });
}

void QXIntegralWallModel::ReqConfig(std::function<void(const std::vector<QXIntegralEntry>&)> success,
                                    std::function<void(const std::string&)> fail) {
  Json body = {{"data", {{"gaid", AdId()}}}};
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::ServerHost() + "/api/coin_wall", body.dump(),
      [success, fail](const std::string& reply) {
        auto envelope = SDKTool::ParseEnvelope(reply);
        // An unreadable reply fails with an empty message, a refusal with the server's own. In
        // both cases the config of an earlier fetch stays in place.
        if (!envelope || envelope->code != 0) {
          if (fail) fail(envelope ? envelope->msg : std::string());
          return;
        }
        // The mode decides how every claim is booked (cash or points): a mode of the wrong type fails the page
        // rather than falling back to points.
        std::int32_t mode = 0;
        const Json* rewardType = envelope->data.is_object() && envelope->data.contains("rewardType")
                                     ? &envelope->data["rewardType"]
                                     : nullptr;
        // A missing or null rewardType is accepted; the text "1" is refused although the number 1
        // is fine.
        if (rewardType && !rewardType->is_null() &&
            (!rewardType->is_number() || !engine::json::ReadValue(*rewardType, mode))) {
          engine::log::Error(std::string("offer wall: rewardType has ") + rewardType->type_name() + ", not a whole number");
          if (fail) fail("malformed rewardType");
          return;
        }
        auto& model = Instance();
        // Must be stored before CheckInstalledCount, which gets the games through the hook set
        // below.
        model.integralWallConfig = engine::json::FromJson<QXIntegralWallConfig>(envelope->data);
        // The core's install catch-up reads the wall's games.
        QXSDK::PlayerInfo::offerWallGames = [] {
          // No config gives an empty optional, which differs from a wall with an empty list of
          // games.
          std::optional<std::vector<QXSDK::PlayerInfo::OfferWallGame>> out;
          auto& config = Instance().integralWallConfig;
          if (!config) return out;
          out.emplace();
          for (const auto& g : config->withdrawItems) out->push_back({g.invitedType, g.pkgName});
          return out;
        };
        QXSDK::PlayerInfo::CheckInstalledCount();
        const auto& okSpin = QXSDK::ConfigManager::Instance().offerWallItem;
        bool ready = okSpin && PlatformUtil::GetInstance().IsOKSpinReady(okSpin->Placement);
        if (success) success(Order(*model.integralWallConfig, okSpin, ready));
      },
      [fail](const std::string& error) {
        if (fail) fail(error);
      }));
}

void QXIntegralWallModel::Show(ViewListener l) {
  if (AdId().empty()) {
    engine::log::Debug("<color=#FF0000>IntegralWall: no advertising id</color>");
    if (l) l->OnFail("");
    return;
  }
  ShowFetched(ExtendsSceneType::IntegralWall, ExtendsSceneType::IntegralWall, std::move(l));
}

// The target is stored before Show starts, so it is in place when the wall opens.
void QXIntegralWallModel::Show(const std::string& prdid) {
  targetPrdid = prdid;
  Show(ViewListener{});
}

// commonData is filled before success runs, so the caller can read the new entries from there. The
// failure text is dropped, because fail takes no argument.
void QXIntegralWallModel::ReqStar(Action success, Action fail) {
  ShowLoading();
  std::weak_ptr<bool> alive = alive_;
  ReqConfig(
      [this, alive, success](const std::vector<QXIntegralEntry>& entries) {
        if (alive.expired()) return;
        HideLoading();
        commonData = entries;
        if (success) success();
      },
      [this, alive, fail](const std::string&) {
        if (alive.expired()) return;
        HideLoading();
        if (fail) fail();
      });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
