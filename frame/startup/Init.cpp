/*
 * Drives the loading screen as a small state machine. Start sets up the app and begins the login;
 * from then on the login callbacks and Update meet only through isStar (the bar is running) and
 * isEnter (the login succeeded). Update finishes when both barTime has passed and isEnter is set,
 * whichever comes last. A failure stops the bar and shows the tip, and its close button leads back
 * through InitOver to SDKInit.
 */
#include "frame/startup/Init.h"

#include <cmath>

#include "frame/data/Data.h"
#include "frame/language/LanguagesTool.h"
#include "frame/startup/StartupSteps.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/utils/StringUtils.h"
#include "frame/windows/UIComponent.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/World.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Graphic.h"

using engine::GameObject;

void Init::Awake() {
  if (auto* refs = gameObject()->GetComponent<engine::ReferenceCollector>()) {
    imageCanvas_ = refs->GetObject("ImageCanvas");
    bar_ = refs->Get<engine::Image>("bar");
    barText_ = refs->Get<engine::Text>("barText");
    tips_ = refs->GetObject("tips");
  }
  // A missing reference is only logged; the later uses test for null, so start-up goes on without
  // that element.
  if (!imageCanvas_ || !bar_ || !barText_ || !tips_)
    engine::log::Error("Init: the start-up scene lacks ImageCanvas, bar, barText or tips");
}

void Init::Start() {
  Publish(this);
  // App-wide settings: survive scene changes, 45 frames per second. Multi-touch is always on and the screen
  // never sleeps on the desktop; running in the background is the device profile's setting.
  gameObject()->DontDestroyOnLoad();
  engine::Engine::Current().clock().SetTargetFrameRate(45);

  // The language: the one chosen in the pause window, else the system language (saved).
  if (Data::LanguagesToolKey() != 0)
    LanguagesTool::Ins().ChangeLanguages(Data::LanguagesToolKey());
  else
    LanguagesTool::Ins().ChangeLanguages(engine::Device::systemLanguage(), true);

  // Comes before the login and the click trigger below, because the built-in step attaches
  // MonoEventComponent and the other components they may need.
  if (StartupSteps::attachComponents) StartupSteps::attachComponents(*gameObject());

  SDKInit();
  starTime = 0;
  // isEnter is deliberately not cleared here: a login step may report success inside the SDKInit
  // call, as the built-in one does.
  isStar = true;

  if (GameObject* des = engine::World::Current().Find("GoogleDes", true)) {
    const char* who = engine::Device::platform() == engine::PlatformKind::IPhonePlayer ? "Apple" : "Google";
    if (auto* t = des->GetComponent<engine::Text>())
      t->SetText(std::string(who) +
                 " is not a sponsor. Nor does it participate in any\nPellory promotions, competitions or prizes.");
  } else {
    engine::log::Error("Init: no object named GoogleDes");
  }
  if (GameObject* close = tips_ ? tips_->FindChild("CloseBtn") : nullptr) {
    MonoEventComponent::Instance()->AddClickTrigger(close, [this] { InitOver(); }, true, SoundClassify::SeType::Button);
  } else {
    engine::log::Error("Init: the retry tip has no CloseBtn");
  }
}

void Init::SDKInit() {
  // The answer can arrive much later, so the callbacks hold a Ref and test it instead of using
  // this directly.
  engine::Ref<Init> self(this);
  if (!StartupSteps::login) {
    engine::log::Error("Init: no login step");
    OnLoginFail();
    return;
  }
  StartupSteps::login(
      [self] {
        if (Init* i = self.get()) i->OnLoginSuccess();
      },
      [self] {
        if (Init* i = self.get()) i->OnLoginFail();
      });
}

void Init::OnLoginSuccess() {
  retrying_ = false;
  isEnter = true;
  if (StartupSteps::loggedIn) StartupSteps::loggedIn();
}

void Init::OnLoginFail() {
  retrying_ = false;
  engine::log::Error("initerror");
  // The tip is shown by growing it to full scale; InitOver hides it by shrinking x and y to 0.
  if (GameObject* t = tips_.get()) engine::tween::DOScale(t->transform(), engine::Vec3{1, 1, 1}, 0.5f);
  // Freezes the bar where it stands, since Update returns at once while this is false.
  isStar = false;
}

void Init::InitOver() {
  GameObject* t = tips_.get();
  // Further taps are ignored until the login answers, so one tip cannot start several logins.
  if (!t || retrying_) return;
  retrying_ = true;
  engine::Ref<Init> self(this);
  // The login waits for the tip to finish shrinking; a quick failure would otherwise start the
  // growing tween while this one still runs.
  engine::tween::DOScale(t->transform(), engine::Vec3{0, 0, 1}, 0.5f).OnComplete([self] {
    Init* i = self.get();
    if (!i) return;
    // Called through i, the pointer just tested, as the component may have gone during the half
    // second.
    i->SDKInit();
    i->starTime = 0;
    i->isEnter = false;
    i->isStar = true;
  });
}

void Init::Update() {
  if (!isStar) return;
  starTime += engine::Time::deltaTime();
  engine::Image* fill = bar_.get();
  engine::Text* text = barText_.get();
  // A barTime of 0 skips this branch, so the divisions below never see 0. With barTime 1, a
  // starTime of 0.25 shows "25%".
  if (starTime < barTime) {
    int p = static_cast<int>(std::lround(starTime / barTime * 100));
    if (fill) fill->SetFillAmount(starTime / barTime);
    if (text) text->SetText(StringUtils::StringAppendFormat({"{0}%", p}));
    return;
  }
  // Time is up but the login has not succeeded yet: hold just short of full and look again next
  // frame.
  if (!isEnter) {
    if (fill) fill->SetFillAmount(0.99f);
    if (text) text->SetText("99%");
    return;
  }
  // Cleared first so that the closing steps run in one frame only.
  isStar = false;
  if (fill) fill->SetFillAmount(1);
  if (text) text->SetText("100%");
  // The main window is opened before the loading canvas is hidden, so the screen is not left empty
  // between them.
  if (auto* windows = UIComponent::Instance()) windows->Add<UI>(_UIType::UIMain);
  if (GameObject* canvas = imageCanvas_.get()) canvas->SetActive(false);
  if (StartupSteps::entered) StartupSteps::entered();
}
