#pragma once
#include <string>
#include <vector>

#include "platform/android/AndroidBridge.h"
#include "reward_sdk/core/platform/PlatformUtil.h"

namespace Drelmo::Sorvik::QXSDK {

// Each operation is one call of a static method of the Android layer's bridge class; replies come back as
// messages to SDKGaming. Errors of a call are swallowed with one warning and the typed default.
class PlatformUtilAndroid : public PlatformUtil {
 public:
  PlatformUtilAndroid();

  void CopyToClipBoard(const std::string& content) override;
  void RequestIDFA(Callback callback) override;
  void LoginAgain(Callback callback) override;
  void SDKInit(Callback callback) override;
  void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string& bannerType,
              Callback callback) override;
  void GetCoinConfigList(Callback callback) override;
  void GetUserCoinInfo(const std::string& sysCode, Callback callback) override;
  void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode, Callback callback) override;
  void GenerateCoinSysCode(const std::string& sysCode, Callback callback) override;
  void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                    double coinCount, Callback callback) override;
  void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                    double coinCount, Callback callback) override;
  void ReportEvent(const std::string& eventName, const TextMap& values, Callback callback) override;
  void ReportAFEvent(const std::string& eventName, const TextMap& values) override;
  void ReportUserProfile(const TextMap& userData, Callback callback) override;
  void OpenWithdraw(const std::string& sysCode, Callback callback) override;
  void GetLanguagesAndCountry(Callback callback) override;
  void OpenRateGuide() override;
  void ShowMediationDebugger() override;
  void InitApplovinMax() override;
  int GetVersionCode() override;
  void SendEmail(const std::string& addresses, const std::string& title, const std::string& text) override;
  void SetAdLimitConfig(int dailyAdLimit, int userDailyAdNum) override;
  void Invite(Callback callback) override;
  std::optional<std::string> GetAdId() override;
  std::optional<std::string> GetLazadaMacro(const std::string& token, const std::string& eventId) override;
  void OpenLazada(const std::string& deeplink, const std::string& clickUrl) override;
  void OpenGame(const std::string& pkgName, const std::string& clsName, const std::string& oneLinkUrl,
                Callback callback) override;
  void InitOKSpin(const std::string& okSpinAppKey, const std::vector<std::string>& placementIds) override;
  bool IsOKSpinReady(const std::string& placementId) override;
  void OpenOKSpin(const std::string& placementId) override;
  void ShowBanner() override;
  void HideBanner() override;
  bool IsInstalled(const std::string& packageName) override;
  float GetFirstAdEcpm() override;
  bool ShowNativeAd(const std::string& pageName) override;
  void HideNativeAd(bool isReload) override;

  const std::string& bridgeClass() const { return bridgeClass_; }

 private:
  using Args = std::vector<engine::android::Arg>;
  // The call; a failure is logged and comes back as !ok.
  engine::android::CallResult Call(const std::string& method, const Args& args);
  // Registers a single-reply callback; without a reply in time it gets `timeoutReply`.
  std::string BindOnce(Callback callback, std::string timeoutReply);
  // Calls `method` with the bound id appended; a failed call drops the entry again.
  void CallWithReply(const std::string& method, Args args, Callback callback, std::string timeoutReply);

  std::string bridgeClass_;
  engine::android::Activity currentActivity_;
};

}  // namespace Drelmo::Sorvik::QXSDK
