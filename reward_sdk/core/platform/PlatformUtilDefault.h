/*
 * Implements the PlatformUtil interface for runs that have no Android side to call. Coin
 * operations, ads, login and similar calls take a Callback for their outcome, while plain queries
 * such as IsInstalled return their answer directly. The per-object state declared here is the end
 * time of the last simulated rewarded ad, from which the ad spacing is measured. IsNewUser is
 * static, so every instance and every caller in the process shares one value.
 */
#pragma once
#include <limits>
#include <string>
#include <vector>

#include "reward_sdk/core/platform/PlatformUtil.h"

namespace Drelmo::Sorvik::QXSDK {

// The bridge without the Android layer: coin operations straight to the coin service, simulated ads with the
// daily cap and an 18-second spacing, links in the system browser, a login that fails after a bounded wait, the
// rest answered or logged.
class PlatformUtilDefault : public PlatformUtil {
 public:
  static bool IsNewUser;
  // Measured in seconds from lastShowAdTime_, so both must stay in the same unit and on the same
  // clock: an ad that ended at 100 s keeps the spacing running until 118 s. That field starts at
  // minus infinity, which makes the time since the last ad infinite and lets the first ad pass the
  // spacing.
  static constexpr double kAdSpacingSeconds = 18;
  static constexpr double kLoginWaitSeconds = 10;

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
  // The optional keeps "no id" apart from an empty string, so a caller must test it before reading
  // the value.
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

  // Coin-service bodies, written by the JSON writer: {"data":{"sysCode":S}} and with "coinCode".
  static std::string CoinBody(const std::string& sysCode, const std::string* coinCode = nullptr);

 private:
  // Everything is taken by value, so the request works on its own copies and the caller's strings
  // need not outlive the call.
  void CoinRequest(const std::string& path, std::string body, std::vector<std::string> valuePath, Callback callback);
  // The callback comes by reference here and has to be copied if it is kept beyond the call.
  void PlayNow(bool rewarded, const Callback& callback);
  // The match is on the exact text: "0" and "2" are rewarded, and anything else, including an
  // empty string or "02", is not.
  static bool IsRewarded(const std::string& adType) { return adType == "0" || adType == "2"; }
  bool AtCap() const;

  // End of the last simulated rewarded ad on the engine's real-time clock.
  double lastShowAdTime_ = -std::numeric_limits<double>::infinity();
};

}  // namespace Drelmo::Sorvik::QXSDK
