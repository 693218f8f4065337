/*
 * Tests the language manager and the component that binds a text to a key. The manager is a single
 * instance that takes its language from the device when nothing is saved, so each test starts with
 * an empty store and a reset manager and sets the device language before the first inst().
 * Changing the language saves it, calls a callback and makes bound texts read their key again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/events/EventDispatcher.h"
#include "frame/language/LanguageComponent.h"
#include "frame/language/LanguageManager.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/Engine.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Graphic.h"

using namespace engine;

namespace {

class LanguageManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KeyValueStore::OpenInMemory();
    // The device profile outlives a test, so it's kept here and put back in TearDown.
    saved_ = Device::profile();
    LanguageManager::ResetForTest();
  }
  void TearDown() override {
    LanguageManager::ResetForTest();
    Device::SetProfile(saved_);
    KeyValueStore::Close();
  }
  void SetSystemLanguage(SystemLanguage l) {
    DeviceProfile p = Device::profile();
    p.language = l;
    Device::SetProfile(p);
  }
  Engine engine;
  DeviceProfile saved_;
};

}  // namespace

TEST_F(LanguageManagerTest, TextsFollowTheSystemLanguageAndUnknownKeysComeBack) {
  SetSystemLanguage(SystemLanguage::German);
  auto& m = LanguageManager::inst();
  EXPECT_EQ(m.GetTxt("Settings"), "Einstellungen");
  // A language passed in overrides the current one for this call.
  EXPECT_EQ(m.GetTxt("Settings", LanguageType::KOR), "설정");
  EXPECT_EQ(m.GetLanguageTitle(),
            (std::vector<std::string>{"English", "简体中文", "繁體中文", "Deutsch", "Français", "日本語", "한국어"}));

  std::vector<std::string> errors;
  int hook = log::AddHook([&](log::Level l, const std::string& msg, const std::string&) {
    if (l == log::Level::Error) errors.push_back(msg);
  });
  EXPECT_EQ(m.GetTxt(""), "");
  EXPECT_EQ(m.GetTxt("nope"), "nope");
  log::RemoveHook(hook);
  EXPECT_EQ(errors, (std::vector<std::string>{"string.IsNullOrEmpty (key)", "没有对应语言,key=nope"}));
  EXPECT_EQ(m.GetLanguageDicItem("nope"), nullptr);
}

TEST_F(LanguageManagerTest, BinderRereadsOnLanguageChange) {
  SetSystemLanguage(SystemLanguage::ChineseSimplified);
  auto* label = GameObject::Create("Label");
  auto* text = label->AddComponent<Text>();
  auto* holder = GameObject::Create("Holder");
  holder->SetActive(false);  // fields are set before it wakes, as a template does
  auto* binder = holder->AddComponent<LanguageComponent>();
  binder->key = "Close";
  // The binder sits on holder but writes to the text of label.
  binder->Init(label);
  holder->SetActive(true);
  EXPECT_EQ(text->text(), "关闭");
  int called = 0;
  LanguageManager::inst().OnLanguageChange = [&] { ++called; };
  LanguageManager::inst().SetLanguageType(LanguageType::FRAN);
  EXPECT_EQ(text->text(), "Fermer");
  EXPECT_EQ(called, 1);
  // 4 is also the place of Français in the title list, counted from 0.
  EXPECT_EQ(KeyValueStore::GetInt("_languageType"), 4);
  holder->Destroy();
  engine.StepFrames(1);
  EXPECT_EQ(EventDispatcher::ListenerCount(LanguageManager::OnLanguageChangeKey), 0u);
  // The callback refers to the local called, so it's cleared before the test returns.
  LanguageManager::inst().OnLanguageChange = nullptr;
}
