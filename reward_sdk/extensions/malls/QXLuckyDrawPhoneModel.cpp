/*
 * Collects what the phone draw's page needs before it opens. ReqStar posts the configuration
 * request, the reply decides whether Lazada asks for a partner offer, and the finish callback
 * stores both in commonData before reporting success. Replies to ReqStar check a weak copy of
 * alive_ first, so they stop once the model is gone. The rule page's model has nothing to fetch
 * and opens directly.
 */
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"

#include "platform/log/Log.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/extensions/malls/LazadaUtils.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

using engine::json::Json;
using QXSDK::FrameConst;
using QXSDK::SDKTool;

namespace {
constexpr const char* kFailLog = "<color=#FF0000>获取抽手机界面失败</color> 返回结果=";
}

QXLuckyDrawPhoneModel::QXLuckyDrawPhoneModel() : rules_(&QXLuckyDrawPhoneModel::Today) {
  sceneType = ExtendsSceneType::LuckyDrawPhone;
  QXLuckyDrawPhoneView::Install();
}

LuckyDate QXLuckyDrawPhoneModel::Today() {
  QXSDK::SdkDateTime now = QXSDK::TimeMgr::Instance().NowTime();
  // Before the first sync the server clock only counts the time since start.
  if (now.Calendar().year < 2000) now = QXSDK::SdkDateTime::UtcNow();
  // The instant is the server's, the day is local: 20:00 UTC on 1 May is already 2 May at UTC+7.
  auto c = now.UtcToLocal().Calendar();
  return {c.year, c.month, c.day};
}

void QXLuckyDrawPhoneModel::Show(ViewListener l) {
  ShowFetched(ExtendsSceneType::LuckyDrawPhone, ExtendsSceneType::LuckyDrawPhone, std::move(l));
}

void QXLuckyDrawPhoneModel::ReqStar(Action success, Action fail) {
  ShowLoading();
  std::weak_ptr<bool> alive = alive_;
  // Shared by a transport error, an unreadable reply and a nonzero code; HideLoading answers the
  // ShowLoading above on each of these ways out.
  auto failed = [this, alive, fail](const std::string& why) {
    if (alive.expired()) return;
    HideLoading();
    engine::log::Debug(kFailLog + why);
    if (fail) fail();
  };
  SDKTool::Start(SDKTool::SendPostRequest(
      FrameConst::ServerHost() + "/api/game/config", R"({"data":{"gameCode":"lucky_draw"}})",
      [this, alive, success, failed](const std::string& body) {
        if (alive.expired()) return;
        auto envelope = SDKTool::ParseEnvelope(body);
        if (!envelope) return failed("malformed reply");
        if (envelope->code != 0) return failed(envelope->msg);
        auto data = engine::json::FromJson<LuckyDrawData>(envelope->data);
        auto config = engine::json::Parse(data.config);
        // The configuration is JSON text inside the reply. Only the number 1 asks for the offer;
        // true or "1" does not, and text that fails to parse still lets the page open, without an
        // offer.
        bool wanted = config && config->is_object() && config->contains("showLazada") &&
                      (*config)["showLazada"].is_number() && (*config)["showLazada"].get<double>() == 1;
        Lazada(wanted, [this, alive, data, success](const LazadaBean& bean) mutable {
          if (alive.expired()) return;
          data.lazadaBean = bean;
          // Set before success runs, since the page reads commonData while it opens.
          commonData = data;
          if (success) success();
          HideLoading();
        });
      },
      failed));
}

void QXLuckyDrawPhoneModel::Lazada(bool isShowLazada, std::function<void(const LazadaBean&)> finish) {
  std::string gaid = QXSDK::PlatformUtil::GetInstance().GetAdId().value_or("");
  // An id of nothing but zeros and dashes identifies no device and counts as absent, as does an
  // empty one.
  if (gaid.find_first_not_of("0-") == std::string::npos) gaid.clear();
  if (!isShowLazada || gaid.empty() || LuckyDrawRules::lazadaCount() >= 1) {
    // Here finish runs before Lazada returns, so callers must not rely on a later call.
    if (finish) finish(LazadaBean{});
    return;
  }
  std::string country = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.countryCode : "";
  LazadaUtils::RatRequest(gaid, country, [finish](const LazadaBean& offer) {
    LazadaBean bean = offer;
    if (bean.show) {
      std::string macro = QXSDK::PlatformUtil::GetInstance().GetLazadaMacro(bean.token, bean.eventId).value_or("");
      // All four links get the suffix before any is used: the impression link is requested right
      // below, the others when the player taps the partner task.
      for (std::string* link : {&bean.impressionTrackingUrl, &bean.deeplink, &bean.clickUrl, &bean.clickTrackingUrl})
        *link += macro;
      SDKTool::PingUrl(bean.impressionTrackingUrl);
    }
    if (finish) finish(bean);
  });
}

void QXLuckyDrawPhoneRuleModel::Show(ViewListener l) {
  ShowAtOnce(ExtendsSceneType::LuckyDrawPhoneRule, ExtendsSceneType::LuckyDrawPhoneRule, std::move(l));
}

void QXLuckyDrawPhoneRuleModel::ReqStar(Action, Action) { ShowView(); }

}  // namespace Drelmo::Sorvik::QXSDKExtends
