/*
 * Lets a test use a page as a player would and then see what left it: links, mails and toasts.
 * Taps go in through the probe hooks, links land in a list, and mail addresses are recovered from
 * the log. Lookups by object name search the whole page below the given object.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/scene/Assets.h"
#include "platform/scene/Probes.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/scenes/SceneViews.h"
#include "platform/device/Device.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

// The packed-page fixture with the scene views and the support addresses set, links recorded instead of opened;
// taps through the real raycaster, the composer's addresses, toasts.
class OpsPageFixture : public PackedPageFixture {
 protected:
  void SetUp() override {
    PackedPageFixture::SetUp();
    Drelmo::Sorvik::QXSDK::InstallSceneViews();
    // Three different addresses, so a test can tell from the mail which entry the page used.
    engine::Settings::Set("support", {{"email", "help@example.test"},
                                      {"entry4Email", "pay@example.test"},
                                      {"contactEmail", "hi@example.test"}});
    // The opener holds this fixture, so it is removed in TearDown before the fixture goes away. It
    // returns true, so pages see the link as opened.
    engine::Device::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  void TearDown() override {
    engine::Device::SetUrlOpener(nullptr);
    PackedPageFixture::TearDown();
  }
  engine::GameObject* Page(Drelmo::Sorvik::QXSDKExtends::ExtendsSceneType type) {
    return sdk::SDKUIManager::Instance().GetExtendsView(Drelmo::Sorvik::QXSDKExtends::ViewKey(type));
  }
  void Tap(engine::GameObject* page, const char* name) {
    // A failed assertion here leaves only Tap; the calling test carries on.
    ASSERT_NE(page, nullptr);
    engine::GameObject* o = page->FindDeep(name);
    ASSERT_NE(o, nullptr) << name;
    std::string error;
    ASSERT_TRUE(engine::ProbeHooks().tapObject(*o, error)) << error;
    engine.StepFrames(1);
  }
  // Addresses the composer opened for, in order.
  std::vector<std::string> Mails() const {
    std::vector<std::string> out;
    const std::string mark = "stand-in e-mail to ";
    for (const auto& l : logs)
      if (auto at = l.find(mark); at != std::string::npos) {
        const size_t from = at + mark.size();
        // Takes the text between the mark and the next colon, or the rest of the line if there is
        // none.
        out.push_back(l.substr(from, l.find(':', from) - from));
      }
    return out;
  }
  static std::string Text(engine::GameObject* page, const char* name) {
    engine::GameObject* o = page ? page->FindDeep(name) : nullptr;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    // A missing page, object or text component gives a readable marker, so a comparison fails with
    // the name in its message.
    return t ? t->text() : "<no text " + std::string(name) + ">";
  }
  static std::string ToastText() {
    return sdk::QXToastView::Instance ? sdk::QXToastView::Instance->contentText->text() : "";
  }
  void Wait(double seconds) {
    // One step more than the truncated product, so the time is fully covered: 0.5 s gives 31
    // steps.
    for (int i = 0; i < static_cast<int>(seconds * 60) + 1; ++i) engine.Step(1.0 / 60);
  }
  std::vector<std::string> opened;  // links the pages asked to open
};
