/*
 * Draws the app the model has chosen and turns a press of the install button into an opened link.
 * Awake binds the template objects and Start fills them, so popUpAdConfig has to be set before the
 * page starts; without it the page loads no app picture and reports no show event. Both buttons
 * leave the page standing while it is locked.
 */
#include "reward_sdk/extensions/tasks/QXPopUpAdView.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "frame/resources/LoadUtils.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/settings/Settings.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/LoginConfig.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/QXPopUpAdModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;

namespace {

SDKExtendsReport::Values Props(const QXPopUpAdModel::App& app) {
  return {{"prdId", app.prdId}, {"sort", std::to_string(app.sort)}};
}

std::string Upper(std::string text) {
  // toupper is undefined for negative values, which a plain char can hold for non-ASCII bytes,
  // hence the cast to unsigned char first.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

void QXPopUpAdView::Install() {
  // The flag keeps the registration to one run, however often Install is called.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXPopUpAdView>("QXPopUpAdView");
}

void QXPopUpAdView::ReadFields(const nlohmann::json& f) {
  for (auto [name, field] : {std::pair{"btn_img_en", &btn_img_en}, std::pair{"btn_img_id", &btn_img_id},
                             std::pair{"btn_img_br", &btn_img_br}})
    if (auto it = f.find(name); it != f.end() && it->is_string()) *field = it->get<std::string>();
}

const std::string& QXPopUpAdView::InstallPicture(const std::string& currency, const std::string& en,
                                                 const std::string& id, const std::string& br) {
  // The result refers to one of the three picture arguments, so it must not be kept longer than
  // they live.
  const std::string upper = Upper(currency);
  if (upper == "IDR") return id;
  if (upper == "BRL") return br;
  return en;
}

void QXPopUpAdView::Awake() {
  QXExtendsView::Awake();
  auto* refs = GetComponent<engine::ReferenceCollector>();
  img = refs ? refs->Get<engine::Image>("img") : nullptr;
  btn_img = refs ? refs->Get<engine::Image>("btn_img") : nullptr;
  if (BindClick("close", &QXPopUpAdView::OnClose)) close_ = engine::Ref<engine::GameObject>(RefObject("close"));
  BindClick("open", &QXPopUpAdView::OnOpenClick);
}

void QXPopUpAdView::Start() {
  if (engine::GameObject* c = close_.get()) {
    // Scaled to zero, the button stays invisible for 3 s and then grows for 0.5 s, reaching full
    // size at 3.5 s.
    c->transform().SetLocalScale({0, 0, 0});
    tw::DOScale(c->transform(), 1.f, 0.5f).SetDelay(kCloseDelay);
  }
  const auto& app = QXPopUpAdModel::Instance().popUpAdConfig;
  if (engine::Image* i = img.get()) {
    // The picture is transparent until it has loaded. The callback may run after the page is gone,
    // so it holds a Ref and not the raw pointer.
    i->SetColor({1, 1, 1, 0});
    engine::Ref<engine::Image> target(i);
    if (app && !app->image.empty())
      LoadUtils::SetImage(app->image, i, "", [target] {
        // Without a sprite the image stays transparent, since turning it white would show a blank
        // rectangle.
        if (engine::Image* t = target.get(); t && t->sprite()) t->SetColor(engine::Color::White());
      });
  }
  if (engine::Image* b = btn_img.get()) {
    const std::string currency = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.currency : "";
    if (const std::string& picture = InstallPicture(currency, btn_img_en, btn_img_id, btn_img_br); !picture.empty()) {
      b->SetSprite(engine::Sprites::Load(picture));
      b->SetNativeSize();
    }
  }
  if (app) SDKExtendsReport::Report("PopupAd_show", Props(*app));
}

void QXPopUpAdView::OnOpenClick() {
  if (isLockView) return;
  // The app is copied, and no member of the page is read after Destroy. With no app the press just
  // closes the page.
  const auto app = QXPopUpAdModel::Instance().popUpAdConfig;
  Destroy();
  if (!app) return;
  SDKExtendsReport::Report("PopupAd_install_click", Props(*app));
  const std::string link = QXPopUpAdModel::InstallLink(*app, core::LoginConfig::Current().prdid,
                                                       engine::Settings::GetString("partners.adjust.trackerHost"));
  if (!engine::Device::OpenURL(link)) engine::log::Warning("link refused: " + engine::EscapeRichText(link));
}

void QXPopUpAdView::OnClose() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
