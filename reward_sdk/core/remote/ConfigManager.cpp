/*
 * Fetches the remote configuration and sets up what depends on it: the home banner, the OKSpin
 * placements and the scene ads that replace a box's video. GetConfig hands the parsed model to
 * Apply, which picks the banner, collects placement ids for one OKSpin start-up and, where a
 * placement uses the API, asks for the materials. Materials are held in a static shared by all
 * callers, and waiting callers hear of them through materialsFinish. GetOkSpinUrls and
 * GetOkSpinOfferWallUrl read that static, so they find nothing until a reply has arrived.
 * IsTimeToShowPivra counts scene openings and calls ShowPivra when one is due.
 */
#include "reward_sdk/core/remote/ConfigManager.h"

#include <algorithm>
#include <cctype>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/Url.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/report/SDKReport.h"

namespace Drelmo::Sorvik::QXSDK {

PELLORY_JSON_RECORD(ConfigManager::OKSpinMaterials, placement_id, country_code, urls)

namespace {

using engine::json::Json;

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
  // plain char can hold for non-ASCII bytes.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
  return s;
}

void ActivateBanner() {
  // The hook is empty until the entrance sets it. Until then the banner just waits in bannerItem.
  if (ConfigManager::activateBanner) ConfigManager::activateBanner();
}

void AddId(std::vector<std::string>& ids, const std::string& id) {
  // Keeps first-seen order and drops repeats, so a placement shared by the home and offer wall
  // entries is passed to OKSpin once.
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
}

constexpr const char* kMaterialsFailed = "<color=#FF0000>请求OKSpin配置失败</color> 返回结果=";

}  // namespace

ConfigManager::Materials ConfigManager::_okSpinMaterialsArray;
bool ConfigManager::isOkSpinLoading = false;
engine::UiEvent<const ConfigManager::Materials&> ConfigManager::materialsFinish;
std::function<void()> ConfigManager::activateBanner;

ConfigManager& ConfigManager::Instance() {
  static ConfigManager instance;
  return instance;
}

void ConfigManager::Reset() {
  ConfigManager& m = Instance();
  m._configModel.reset();
  m.bannerItem.reset();
  m.homeItem.reset();
  m.offerWallItem.reset();
  m.firstSceneOpenTime.clear();
  m.sceneOpenTime.clear();
  // The materials, the loading flag, the listeners and the hook are static, so they are cleared by
  // name along with the instance's fields.
  _okSpinMaterialsArray.reset();
  isOkSpinLoading = false;
  materialsFinish.RemoveAllListeners();
  activateBanner = nullptr;
}

std::string ConfigManager::OkSpinHost() { return engine::Settings::GetString("partners.okspin.host"); }

void ConfigManager::GetConfig(std::function<void(const ConfigModel&)> success,
                              std::function<void(const std::string&)> fail) {
  SDKTool::Start(SDKTool::GetConfig(
      [this, success](const Json& config) { Apply(engine::json::FromJson<ConfigModel>(config), success); },
      std::move(fail)));
}

void ConfigManager::Apply(ConfigModel config, const std::function<void(const ConfigModel&)>& success) {
  _configModel = std::move(config);
  // The callback runs before the banner and placements are set up. It can rely on the model it
  // receives, but not yet on bannerItem, homeItem or offerWallItem from this configuration.
  if (success) success(*_configModel);
  const ConfigModel& c = *_configModel;
  if (c.OKSpin) {
    const OKSpin& okSpin = *c.OKSpin;
    homeItem = okSpin.home;
    offerWallItem = okSpin.offerwall;
    std::vector<std::string> ids;
    bool bannerSet = false;
    if (homeItem && homeItem->isShow == 1) {
      AddId(ids, homeItem->Placement);
      // A copy of the record, so the stored model keeps its own images. The home placement's
      // images and time replace those of the OKSpin record.
      auto banner = std::make_shared<OKSpin>(okSpin);
      banner->type = QXOtherItemType::OkSpin;
      banner->images = homeItem->images;
      banner->time = homeItem->time;
      bannerItem = banner;
      bannerSet = true;
      if (homeItem->isApi == 1) {
        std::string placement = homeItem->Placement;
        // The callback shares the banner object with bannerItem, so new urls show up there too.
        // The entrance is activated after the materials answer, and without urls for the placement
        // the configured images stay.
        GetOkSpinMaterials(okSpin.AppKey, [this, banner, placement](const Materials&) {
          auto urls = GetOkSpinUrls(placement);
          if (urls && !urls->empty()) banner->images = *urls;
          ActivateBanner();
        });
      } else {
        ActivateBanner();
      }
    }
    if (offerWallItem && offerWallItem->isShow == 1) {
      AddId(ids, offerWallItem->Placement);
      // No callback is needed: the materials are loaded so that GetOkSpinOfferWallUrl can find
      // them later.
      if (offerWallItem->isApi == 1) GetOkSpinMaterials(okSpin.AppKey);
    }
    if (c.Pivra && !c.Pivra->OKSpinPlacement.empty()) AddId(ids, c.Pivra->OKSpinPlacement);
    // Runs after the home, offer wall and scene ad placements have been gathered, so that OKSpin
    // starts with the full list.
    if (!ids.empty()) PlatformUtil::GetInstance().InitOKSpin(okSpin.AppKey, ids);
    // A visible OKSpin home entry takes the banner place. The Quillet record is used when OKSpin
    // is absent or its home entry is hidden.
    if (bannerSet) return;
  }
  if (c.Quillet) {
    auto banner = std::make_shared<Quillet>(*c.Quillet);
    banner->type = QXOtherItemType::Quillet;
    bannerItem = banner;
    ActivateBanner();
  }
}

void ConfigManager::GetOkSpinMaterials(const std::string& appKey, std::function<void(const Materials&)> finish) {
  // Token 0 means that no listener was added. A listener is removed after its answer, so each
  // finish serves one request.
  int token = finish ? materialsFinish.AddListener(std::move(finish)) : 0;
  // With materials held or a request under way, no second request is sent. Listeners get what is
  // held at that moment, which is an empty optional while loading.
  if (_okSpinMaterialsArray || isOkSpinLoading) {
    materialsFinish.Invoke(_okSpinMaterialsArray);
    if (token) materialsFinish.RemoveListener(token);
    return;
  }
  isOkSpinLoading = true;
  // The partner's API takes no reward-server header: the request goes to the transport directly.
  SdkHttpRequest request{"GET", engine::url::WithQuery(OkSpinHost() + "/v1/materials/get", {{"app_key", appKey}}),
                         {{"Content-Type", "application/json"}}, "", SDKTool::kGetTimeout};
  auto done = [token](const SdkHttpResult& result) {
    // Cleared before the listeners run and on failure too. As a failure stores no materials, the
    // next call sends a new request.
    isOkSpinLoading = false;
    if (!result.error.empty() || result.status != 200) {
      engine::log::Debug(kMaterialsFailed + (result.error.empty() ? std::to_string(result.status) : result.error));
      materialsFinish.Invoke(std::nullopt);
    } else {
      auto envelope = SDKTool::ParseEnvelope(SDKTool::RewriteNulls(result.body));
      std::vector<OKSpinMaterials> list;
      // Success takes all three: a readable envelope, code 0 and data that reads as a list. Only
      // then is the shared list replaced.
      if (envelope && envelope->code == 0 && engine::json::ReadValue(envelope->data, list)) {
        _okSpinMaterialsArray = std::move(list);
        materialsFinish.Invoke(_okSpinMaterialsArray);
      } else {
        engine::log::Debug(kMaterialsFailed + (envelope ? envelope->msg : std::string("malformed reply")));
        materialsFinish.Invoke(std::nullopt);
      }
    }
    if (token) materialsFinish.RemoveListener(token);
  };
  const SDKTool::Sender& sender = SDKTool::sender();
  // Goes through the same handler as a failed request. Otherwise the loading flag would stay set
  // and block later requests, and the listener would never be answered or removed.
  if (!sender) return done(SdkHttpResult{0, "", "no HTTP client"});
  sender(request, done);
}

std::optional<std::vector<std::string>> ConfigManager::GetOkSpinUrls(const std::string& placement) const {
  if (!_okSpinMaterialsArray) return std::nullopt;
  std::string country = FrameConst::loginInfo ? Lower(FrameConst::loginInfo->accountDto.countryCode) : "";
  for (const OKSpinMaterials& m : *_okSpinMaterialsArray) {
    if (m.placement_id != placement) continue;
    // Entries are tried in list order and the first match wins. The country is looked up as a
    // piece of the comma-separated text, ignoring case: "CA" is found in "us,ca". An entry without
    // countries fits every user.
    if (m.country_code.empty() || Lower(m.country_code).find(country) != std::string::npos) return m.urls;
  }
  return std::nullopt;
}

std::string ConfigManager::GetOkSpinOfferWallUrl() const {
  if (!offerWallItem || offerWallItem->isApi != 1) return "";
  auto urls = GetOkSpinUrls(offerWallItem->Placement);
  return urls && !urls->empty() ? urls->front() : "";
}

// Counts an opening of the scene and tells whether an ad was shown in place of the video. With a
// first value of 3 and an interval of 2, openings 1 and 2 show nothing, opening 3 shows an ad and
// restarts the interval, 4 shows nothing and 5 shows the next.
bool ConfigManager::IsTimeToShowPivra(const std::string& sceneType) {
  if (!_configModel || !_configModel->Pivra) return false;
  const Pivra& p = *_configModel->Pivra;
  if (p.OKSpinPlacement.empty() && p.ClickURL.empty()) return false;
  // A scene seen for the first time starts at 0 through the map's operator[]. The first counter
  // runs on; the second restarts after each ad shown.
  int& first = firstSceneOpenTime[sceneType];
  int& since = sceneOpenTime[sceneType];
  ++first, ++since;
  int firstAt = 0, every = 0;
  if (sceneType == "FloatBox") {
    firstAt = p.FloatBoxFirstInterstitial, every = p.FloatBoxInterstitial;
  } else if (sceneType == "BubbleBox") {
    firstAt = p.BubbleBoxFirstInterstitial, every = p.BubbleBoxInterstitial;
  } else {
    return false;
  }
  if (firstAt > 0) {
    if (first < firstAt) return false;
    if (first == firstAt && ShowPivra(sceneType, p.OKSpinPlacement, p.ClickURL)) {
      since = 0;
      return true;
    }
  }
  // A failed attempt does not reset the interval counter, so the next opening tries again instead
  // of waiting another full interval.
  if (every > 0 && since >= every && ShowPivra(sceneType, p.OKSpinPlacement, p.ClickURL)) {
    since = 0;
    return true;
  }
  return false;
}

// Tries the OKSpin placement first and falls back to the link. True means that something was
// opened and reported; false lets the caller go on with its normal ad.
bool ConfigManager::ShowPivra(const std::string& sceneType, const std::string& placement,
                              const std::string& clickURL) {
  PlatformUtil& util = PlatformUtil::GetInstance();
  if (util.IsOKSpinReady(placement)) {
    util.OpenOKSpin(placement);
    SDKReport::Report("PivraShow", SDKReport::Values{{"sceneType", sceneType}, {"showType", "OkSpin"},
                                                     {"placement", placement}});
    return true;
  }
  if (clickURL.empty()) return false;
  // A link the device refuses to open shows no scene ad, so the box keeps its video.
  if (!engine::Device::IsOpenableUrl(clickURL)) {
    engine::log::Warning("scene ad link refused: " + clickURL);
    return false;
  }
  // Reported once the link opened: a link that did not open showed nothing.
  if (!engine::Device::OpenURL(clickURL)) {
    engine::log::Warning("scene ad link did not open: " + clickURL);
    return false;
  }
  SDKReport::Report("PivraShow", SDKReport::Values{{"sceneType", sceneType}, {"showType", "Quillet"},
                                                   {"clickURL", clickURL}});
  return true;
}

}  // namespace Drelmo::Sorvik::QXSDK
