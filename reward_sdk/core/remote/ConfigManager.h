#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/UiEvent.h"
#include "reward_sdk/core/remote/ConfigModel.h"

namespace Drelmo::Sorvik::QXSDK {

// The remote client configuration: the home-screen banner entrance, the OKSpin placements and materials, and the
// scene ads shown instead of a box's rewarded video.
class ConfigManager {
 public:
  struct OKSpinMaterials {
    std::string placement_id;
    std::string country_code;  // comma-separated; empty: every country
    std::vector<std::string> urls;
  };
  using Materials = std::optional<std::vector<OKSpinMaterials>>;

  static ConfigManager& Instance();

  std::optional<ConfigModel> _configModel;
  // What the home-screen banner entrance shows: the OKSpin or the Quillet record.
  std::shared_ptr<BannerItem> bannerItem;
  std::optional<OKSpinPlacement> homeItem;
  std::optional<OKSpinPlacement> offerWallItem;

  static Materials _okSpinMaterialsArray;
  static bool isOkSpinLoading;
  static engine::UiEvent<const Materials&> materialsFinish;

  std::map<std::string, int> firstSceneOpenTime;
  std::map<std::string, int> sceneOpenTime;

  // Activates the home-screen banner entrance when it exists (set by the entrance).
  static std::function<void()> activateBanner;

  // POST /api/game/config {"data": {"gameCode": "client_json"}}; every call fetches anew.
  void GetConfig(std::function<void(const ConfigModel&)> success = {},
                 std::function<void(const std::string&)> fail = {});
  // Runs the set-up of a configuration that arrived.
  void Apply(ConfigModel config, const std::function<void(const ConfigModel&)>& success = {});
  void GetOkSpinMaterials(const std::string& appKey, std::function<void(const Materials&)> finish = {});
  std::optional<std::vector<std::string>> GetOkSpinUrls(const std::string& placement) const;
  std::string GetOkSpinOfferWallUrl() const;
  bool IsTimeToShowPivra(const std::string& sceneType);
  bool ShowPivra(const std::string& sceneType, const std::string& placement, const std::string& clickURL);

  // The OKSpin materials API host (setting "partners.okspin.host").
  static std::string OkSpinHost();
  // Forgets everything (tests).
  static void Reset();

 private:
  ConfigManager() = default;
};

}  // namespace Drelmo::Sorvik::QXSDK
