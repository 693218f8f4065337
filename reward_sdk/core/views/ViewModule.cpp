/*
 * Connects the SDK's views to the engine and to the rest of the SDK. One call to InstallSdkViews
 * points the show and hide seams at the view manager, gives the audio manager its source of
 * sounds, and registers a factory for each component type a template may name. Factories for
 * components with settings copy them from the template's JSON; the others share one helper that
 * ignores the JSON.
 */
#include "reward_sdk/core/views/ViewModule.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"
#include "platform/audio/Audio.h"
#include "reward_sdk/core/ads/SDKViewSeam.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/views/SDKResConfig.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/widgets/QXScrollGridVertical.h"
#include "reward_sdk/core/widgets/QXWidgets.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::GameObject;
using engine::Template;
using nlohmann::json;

template <class T>
void Simple(const char* type) {
  Template::RegisterComponent(type, [](GameObject& o, const json&) -> engine::Component* {
    return o.AddComponent<T>();
  });
}

// A missing key or a value that is not a number gives the fallback, so a template may leave the
// field out.
float Number(const json& f, const char* key, float fallback) {
  auto it = f.find(key);
  return it != f.end() && it->is_number() ? it->get<float>() : fallback;
}
// Falls back to an empty string, which the grid treats as not set.
std::string Path(const json& f, const char* key) {
  auto it = f.find(key);
  return it != f.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void InstallSdkViews() {
  static bool done = false;
  if (done) return;
  // Set before the work, so a call made from inside it returns at once instead of registering
  // again.
  done = true;
  SDKViewSeam::showView = [](SceneType type) { SDKUIManager::Instance().ShowView(type, nullptr); };
  SDKViewSeam::hideView = [](SceneType type) { SDKUIManager::Instance().HideView(type); };
  // The SDK's sounds come from the scene-view registry's audio rows.
  AudioManager::registry = [] {
    // Looked up whenever the registry function runs, not at install time. Only a missing config
    // selects the default rows; a config with an empty audio list yields an empty registry.
    const SDKResConfig* config = SDKResConfig::Instance();
    if (!config) return AudioManager::DefaultRegistry();
    AudioManager::Registry rows;
    for (const SDKAudioConfig& row : config->audioConfig)
      rows.emplace_back(SoundNameName(row.name), engine::audio::LoadClip(row.clip));
    return rows;
  };
  Simple<QXView>("QXView");
  Simple<QXCommonView>("QXCommonView");
  Simple<QXToastView>("QXToastView");
  Simple<QXLoadingView>("QXLoadingView");
  Simple<QXAdLimitView>("QXAdLimitView");
  Simple<QXAdLoadView>("QXAdLoadView");
  Simple<QXPassClickButton>("QXPassClickButton");
  Simple<QXScrollRectControl>("QXScrollRectControl");
  Simple<QXViewAdjust>("QXViewAdjust");
  Template::RegisterComponent("QXNoThanksFade", [](GameObject& o, const json& f) -> engine::Component* {
    auto* c = o.AddComponent<QXNoThanksFade>();
    // The cast drops the fraction: 2.9 becomes 2, and a missing field gives 3.
    c->noThankDelayTime = static_cast<int>(Number(f, "noThankDelayTime", 3));
    c->imagePath = Path(f, "image");
    return c;
  });
  Template::RegisterComponent("QXScrollGridVertical", [](GameObject& o, const json& f) -> engine::Component* {
    auto* c = o.AddComponent<QXScrollGridVertical>();
    c->tempCellPath = Path(f, "tempCell");
    c->cellTemplate = Path(f, "cellTemplate");
    c->bottom = Number(f, "bottom", 0);
    c->spacing = Number(f, "spacing", 0);
    return c;
  });
}

}  // namespace Drelmo::Sorvik::QXSDK
