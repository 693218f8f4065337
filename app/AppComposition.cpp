#include "app/AppComposition.h"

#include "devtools/QXLog.h"
#include "frame/delay/DelayComponent.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/resources/ImageDecoder.h"
#include "frame/resources/ResourcesComponent.h"
#include "frame/resources/SpriteAtlasManager.h"
#include "frame/sound/SoundComponent.h"
#include "frame/startup/FrameModule.h"
#include "frame/startup/StartupSteps.h"
#include "frame/timing/UniformMotion.h"
#include "game/GameModule.h"
#include "game/bubbles/BubbleComponent.h"
#include "game/guide/GuideManagerComponent.h"
#include "game/guide/GuideMaskComponent.h"
#include "game/hud/GameWindowsModule.h"
#include "game/player/GamePlayerComponent.h"
#include "platform/log/Log.h"
#include "platform/render/PictureDecoder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/login/SDKBoot.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/extensions/tasks/QXNoticeTipsModel.h"
#include "reward_sdk/scenes/SceneViews.h"
#include "reward_sdk/scenes/QXRateView.h"

namespace sdk = Drelmo::Sorvik::QXSDK;
namespace ext = Drelmo::Sorvik::QXSDKExtends;

namespace {

// The start-up object's singleton components, in the start-up's order.
void AttachComponents(engine::GameObject& host) {
  host.GetOrAddComponent<DelayComponent>();
  host.GetOrAddComponent<SoundComponent>();
  host.GetOrAddComponent<ResourcesComponent>();
  host.GetOrAddComponent<MonoEventComponent>();
  host.GetOrAddComponent<SpriteAtlasManager>();
  host.GetOrAddComponent<GuideManagerComponent>();
  host.GetOrAddComponent<GamePlayerComponent>();
  host.GetOrAddComponent<BubbleComponent>();
  host.GetOrAddComponent<UniformMotion>();
  host.GetOrAddComponent<GuideMaskComponent>();
}

}  // namespace

void AppComposition::InstallStartupSteps() {
  StartupSteps::attachComponents = AttachComponents;
  StartupSteps::login = [](StartupSteps::Action success, StartupSteps::Action fail) {
    sdk::QXSDK::SDKInit([success](const sdk::LoginInfo&) { if (success) success(); },
                        [fail] { if (fail) fail(); }, true);
  };
  StartupSteps::loggedIn = [] { sdk::QXSDK::RequestIDFA([](const std::string&) {}); };
  // The bar is at 100 % and the main window open: offer the offline box (the model applies its own gates).
  StartupSteps::entered = [] { sdk::OfflineBoxModel::Instance().Show(nullptr); };
}

namespace {

// Template component types and picture decoding: what showing any template needs.
void InstallTypes() {
  InstallFrame();
  InstallGame();
  InstallGameWindows();
  ImageDecoder::Set(engine::DecodePicture);
  ImageDecoder::SetAnimation(engine::DecodeAnimation);
}

}  // namespace

void AppComposition::Install() {
  InstallTypes();
  InstallStartupSteps();
  // The phone's Android layer is not here: its stand-in answers the bridge (the login asks the stand-in server).
  // The log view's opener first: the SDK host, made by the boot, opens the view when it is created.
  sdk::QXLog::Install();
  sdk::SDKBoot::Install();
  ext::QXSDKExtends::Install();
  ext::QXCurrencyMallModel::InstallCoinAccess();
  ext::QXNoticeTipsModel::Install();
  sdk::QXRateView::Install();
  sdk::InstallSceneViews();
}

bool AppComposition::Boot(const std::string& templatePath) {
  if (!templatePath.empty()) {
    InstallTypes();
    if (engine::Template::Instantiate(templatePath)) return true;
    engine::log::Error("cannot show template " + templatePath);
    return false;
  }
  Install();
  if (engine::Template::LoadScene("scenes/Startup")) return true;
  engine::log::Error("cannot load the start-up scene");
  return false;
}
