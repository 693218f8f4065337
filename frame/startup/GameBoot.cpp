#include "frame/startup/GameBoot.h"

#include "frame/resources/ImageDecoder.h"
#include "frame/startup/FrameModule.h"
#include "game/hud/GameWindowsModule.h"
#include "platform/render/PictureDecoder.h"
#include "platform/log/Log.h"
#include "platform/scene/Template.h"
#include "reward_sdk/core/login/SDKBoot.h"

bool GameBoot(const std::string& templatePath) {
  InstallFrame();
  InstallGameWindows();
  ImageDecoder::Set(engine::DecodePicture);
  if (!templatePath.empty()) {
    if (engine::Template::Instantiate(templatePath)) return true;
    engine::log::Error("cannot show template " + templatePath);
    return false;
  }
  // The phone's Android layer is not here: its stand-in answers the bridge (the login asks the stand-in server).
  Drelmo::Sorvik::QXSDK::SDKBoot::Install();
  if (engine::Template::LoadScene("scenes/Startup")) return true;
  engine::log::Error("cannot load the start-up scene");
  return false;
}
