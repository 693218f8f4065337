#pragma once
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/android/AndroidBridge.h"
#include "platform/json/Json.h"

namespace engine::android {

// The stand-in Android layer. It answers as the real layer does, by messages to "SDKGaming" on a later frame:
//   sdkInit / loginAgain   POST {server}/standin/login (login_again) {"deviceId","country","loginConfig"}, whose
//                          envelope data holds "loginInfo" and "header"; replies "1|login|header" ("1|login" for
//                          loginAgain) or "0"
//   playAd                 a simulated ad: loadShow, then after the duration playFinish (and rewardFinish for the
//                          rewarded kinds) and close; "adLimit" + "loadFail" at the daily cap; settings
//                          "android.ad.durationSeconds" (3), "android.ad.fill" (true), "android.ad.failure"
//                          ("" | "loadFail" | "willShowFail"), "android.ad.dailyCap" (0: the SDK's limit)
//   reportEvent / reportAFEvent / reportUserProfile   kept in memory and appended to <data dir>/android_events.jsonl
//   share                  kept the same way (kind "share"); the share text and invite code go to the clipboard
//   coin operations        POST to the coin service with the login's header; form A replies
//   openGame               launches an installed package (setting "android.installedPackages" or opened before),
//                          else opens the link and keeps the game installed; replies "1" launched, "2" installed,
//                          "0" refused; reports the opening to POST {server}/standin/partner_game, takes the app
//                          out of focus and gives it back after "android.partnerAppSeconds" (2)
//   the rest               answered from settings under "android." (versionCode, adId, installedPackages, ...)
class StandinLayer : public Layer {
 public:
  StandinLayer();
  CallResult CallStatic(const std::string& className, const std::string& method,
                        const std::vector<Arg>& args) override;

  struct Event {
    std::string kind;  // "event", "af", "profile", "share"
    std::string name;
    json::Json values;
  };
  const std::vector<Event>& events() const { return events_; }
  int adsWatchedToday() const { return adsToday_; }
  bool bannerShown() const { return bannerShown_; }
  const std::string& nativeShown() const { return nativeShown_; }
  const std::string& header() const { return header_; }

 private:
  static std::string Server();
  static std::string DeviceId();
  void Login(const std::string& id, const std::string& loginConfig, bool withHeader);
  void PlayAd(const std::string& adType, const std::string& id);
  void Coin(const std::string& path, json::Json body, std::vector<std::string> valuePath, const std::string& id);
  void Keep(std::string kind, std::string name, const std::string& valuesJson);
  static void Send(const std::string& id, const std::string& reply);
  bool Installed(const std::string& pkg) const;
  void OpenGame(const std::string& pkg, const std::string& link, const std::string& id);
  // The app is out of focus while another app is in front, for that many seconds of real time.
  void AwayInPartnerApp(double seconds);

  std::vector<Event> events_;
  std::string header_;
  int adsToday_ = 0;
  std::shared_ptr<char> life_ = std::make_shared<char>();  // weak copies tell callbacks the layer is gone
  int adDay_ = 0;
  int sdkDailyLimit_ = 0;
  bool bannerShown_ = false;
  std::string nativeShown_;
  std::set<std::string> opened_;  // packages opened in this run, installed since
};

}  // namespace engine::android
