#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Drelmo::Sorvik::QXSDK {

// Share settings of the invite operation (the extension resource configuration's shareConfig).
struct InviteShareConfig {
  std::string OneLinkId_Android;
  std::string OneLinkId;
  std::string ShareContentDefault;
  std::string ShareContent;
  std::string inviteCode;
  struct Content {
    std::string CountryCode;
    std::string content;
  };
  std::vector<Content> ShareContents;
};

// The Android layer's 36 operations. GetInstance makes the Android implementation, or the desktop one when the
// setting "sdk.platform" is "default".
class PlatformUtil {
 public:
  using Callback = std::function<void(const std::string&)>;
  using TextMap = std::map<std::string, std::string>;

  virtual ~PlatformUtil() = default;
  static PlatformUtil& GetInstance();
  // Replaces the singleton (tests, and a build's own choice); none goes back to the setting's choice.
  static void SetInstance(std::unique_ptr<PlatformUtil> util);

  virtual void CopyToClipBoard(const std::string& content) = 0;
  virtual void RequestIDFA(Callback callback) = 0;
  virtual void LoginAgain(Callback callback) = 0;
  virtual void SDKInit(Callback callback) = 0;
  virtual void PlayAd(const std::string& adPlacement, const std::string& adType, const std::string& bannerType,
                      Callback callback) = 0;
  virtual void GetCoinConfigList(Callback callback) = 0;
  virtual void GetUserCoinInfo(const std::string& sysCode, Callback callback) = 0;
  virtual void GetUserCoinInfoSysCode(const std::string& sysCode, const std::string& coinCode, Callback callback) = 0;
  virtual void GenerateCoinSysCode(const std::string& sysCode, Callback callback) = 0;
  virtual void AddUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                            double coinCount, Callback callback) = 0;
  virtual void SubUserScore(const std::string& sysCode, const std::string& coinCode, const std::string& backup,
                            double coinCount, Callback callback) = 0;
  virtual void ReportEvent(const std::string& eventName, const TextMap& values, Callback callback) = 0;
  virtual void ReportAFEvent(const std::string& eventName, const TextMap& values) = 0;
  virtual void ReportUserProfile(const TextMap& userData, Callback callback) = 0;
  virtual void OpenWithdraw(const std::string& sysCode, Callback callback) = 0;
  virtual void GetLanguagesAndCountry(Callback callback) = 0;
  virtual void OpenRateGuide() = 0;
  virtual void ShowMediationDebugger() = 0;
  virtual void InitApplovinMax() = 0;
  virtual int GetVersionCode() = 0;
  virtual void SendEmail(const std::string& addresses, const std::string& title, const std::string& text) = 0;
  virtual void SetAdLimitConfig(int dailyAdLimit, int userDailyAdNum) = 0;
  virtual void Invite(Callback callback) = 0;
  virtual std::optional<std::string> GetAdId() = 0;
  virtual std::optional<std::string> GetLazadaMacro(const std::string& token, const std::string& eventId) = 0;
  virtual void OpenLazada(const std::string& deeplink, const std::string& clickUrl) = 0;
  virtual void OpenGame(const std::string& pkgName, const std::string& clsName, const std::string& oneLinkUrl,
                        Callback callback) = 0;
  virtual void InitOKSpin(const std::string& okSpinAppKey, const std::vector<std::string>& placementIds) = 0;
  virtual bool IsOKSpinReady(const std::string& placementId) = 0;
  virtual void OpenOKSpin(const std::string& placementId) = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool IsInstalled(const std::string& packageName) = 0;
  virtual float GetFirstAdEcpm() = 0;
  virtual bool ShowNativeAd(const std::string& pageName) = 0;
  virtual void HideNativeAd(bool isReload) = 0;

  // The share settings (set by the extension resource configuration) and the current country code.
  static std::function<InviteShareConfig()> shareConfig;
  static std::function<std::string()> currentCountry;
  // Invite steps 1 to 4: the share settings with the invite code and the country's share text; none before login.
  static std::optional<InviteShareConfig> PrepareInvite();
  static std::string ShareJson(const InviteShareConfig& config);
  // Seconds the SDK waits for a bridge reply before it takes the failure path (setting
  // "sdk.bridgeReplyTimeoutSeconds", 30 by default).
  static double ReplyTimeoutSeconds();
  // Seconds an ad play waits for its first result before it fails with "loadFail" (setting
  // "sdk.adReplyTimeoutSeconds", 60 by default: a slow fill takes longer than other bridge replies).
  static double AdReplyTimeoutSeconds();
  // Seconds after an ad's final result in which a reward result still belongs to the play (setting
  // "sdk.adRewardGraceSeconds", 3 by default): some networks send the reward after "close".
  static double AdRewardGraceSeconds();
};

}  // namespace Drelmo::Sorvik::QXSDK
