#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GraphicRaycaster;
}

namespace Drelmo::Sorvik::QXSDK {

enum class AdType { reward = 0, Interstitial = 1, reward2 = 2 };
enum class BannerType { size_32050 = 0, size_32090 = 1, size_30050 = 2, size_smart = 3 };
enum class adCallbackType {
  loadShow = 0, loadFail = 1, close = 2, click = 3, willShow = 4, willShowFail = 5, playFinish = 6,
  rewardFinish = 7, adLimit = 8
};

std::string AdTypeName(AdType type);
std::string BannerTypeName(BannerType type);
const char* AdCallbackTypeName(adCallbackType type);
std::optional<adCallbackType> ParseAdCallbackType(const std::string& text);

// The SDK's ad facade: rewarded videos and interstitials through the Android layer with one action per result,
// the bottom banner's balance, and the native ad kept on the top-most page that asked for one.
class AdModel {
 public:
  using Actions = std::map<adCallbackType, std::function<void()>>;

  // Starts one ad and returns at once. Each result closes the ad-load view; each action runs at most once. A
  // rewarded video's "close" that comes before its reward is held for the reward grace time
  // (PlatformUtil::AdRewardGraceSeconds): a reward within it runs first, then the close.
  static void Play(const std::string& adPlacement, AdType adType, BannerType bannerType = BannerType::size_smart,
                   Actions callbacks = {});

  static void ShowBanner(const std::string& entrance);
  static void HideBanner(const std::string& entrance);

  static void ShowNative(const std::string& entrance, const engine::GraphicRaycaster* raycaster = nullptr,
                         std::function<void(bool)> isShow = {});
  static void HideNative(const std::string& entrance);
  // Per frame, after the timers: hides the native ad when another page covers the screen centre and shows it
  // again when the page that asked last is back on top.
  static void NativeCoverCheck();

  static int showBannerCount();
  static bool IsShowNative();
  static const std::string& CurrentTopEntrance();
  static const std::vector<std::string>& CurrentNativeEntrances();
  // Forgets all state; IsShowNative is read again on next use (tests).
  static void Reset();
};

}  // namespace Drelmo::Sorvik::QXSDK
