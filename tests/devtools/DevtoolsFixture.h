#pragma once
#include <string>

#include "devtools/QXLog.h"
#include "platform/android/AndroidBridge.h"
#include "reward_sdk/core/views/ViewModule.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"

// The SDK view fixture with the packed registries, the developer tools' types and the log view's opener.
class DevtoolsFixture : public SdkViewFixture {
 protected:
  void SetUp() override {
    SdkViewFixture::SetUp();
    sdk::InstallSdkViews();
    sdk::QXLog::Install();
    sdk::QXLog::Instance.reset();
  }
  void TearDown() override {
    sdk::SDKUIManager::ResetForTest();
    engine.StepFrames(1);
    SdkViewFixture::TearDown();
  }
  sdk::QXLog* OpenLog() {
    sdk::QXLog::ShowLogView();
    engine.StepFrames(1);
    return sdk::QXLog::Instance.get();
  }
  // The text of the last clipboard call made through the Android layer.
  std::string Clipboard() const {
    auto calls = layer->CallsOf("copyToClipBoard");
    return calls.empty() ? std::string("<none>") : engine::android::ArgText(calls.back().args, 1);
  }
};
