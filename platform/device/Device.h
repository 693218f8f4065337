#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Math.h"

namespace engine {

enum class PlatformKind { Android, IPhonePlayer, LinuxPlayer, LinuxEditor, WindowsEditor, OSXEditor };

enum class SystemLanguage {
  Arabic, Chinese, ChineseSimplified, ChineseTraditional, Czech, Dutch, English, French, German, Hindi, Indonesian,
  Italian, Japanese, Korean, Malay, Polish, Portuguese, Russian, Spanish, Thai, Turkish, Ukrainian, Vietnamese,
  Unknown
};

// The phone the app runs on, as the settings describe it ("device.*") so that a test can pose as any phone.
struct DeviceProfile {
  PlatformKind platform = PlatformKind::Android;
  SystemLanguage language = SystemLanguage::English;
  std::string country = "US";     // ISO 3166 code
  std::string culture = "en-US";  // number and date formats
  int screenWidth = 1080, screenHeight = 1920;  // pixels, portrait
  float dpi = 420;
  Rect safeArea{0, 0, 1080, 1920};  // pixels, origin bottom-left
  std::string model = "Pellory Phone";
  bool runInBackground = false;     // keeps running while the app has no focus
  // Schemes OpenURL accepts besides http, https and mailto (partner app links).
  std::vector<std::string> appLinkSchemes;
  std::string urlOpener = "browser";  // "browser" (xdg-open, no shell) or "log"
};

// The process's heap figures in bytes: in use by allocations, reserved but free, and reserved in all.
struct MemoryFigures {
  std::uint64_t inUse = 0;
  std::uint64_t free = 0;
  std::uint64_t reserved = 0;
};

// Device services: profile readings, clipboard, opening links, focus. Main thread.
class Device {
 public:
  // Reads "device.platform", "device.language", "device.country", "device.culture", "device.screenWidth",
  // "device.screenHeight", "device.dpi", "device.safeArea" {x,y,width,height}, "device.model",
  // "device.runInBackground", "device.appLinkSchemes", "device.openUrl"; sets the current culture.
  static void Configure();
  static const DeviceProfile& profile();
  static void SetProfile(DeviceProfile profile);

  static PlatformKind platform() { return profile().platform; }
  static bool isEditor();
  static SystemLanguage systemLanguage() { return profile().language; }
  static const std::string& country() { return profile().country; }
  static int screenWidth() { return profile().screenWidth; }
  static int screenHeight() { return profile().screenHeight; }
  static float dpi() { return profile().dpi; }
  static Rect safeArea() { return profile().safeArea; }
  static const std::string& deviceModel() { return profile().model; }
  static bool runInBackground() { return profile().runInBackground; }
  // The window size when it changes (the safe area follows when it covered the whole screen).
  static void SetScreenSize(int width, int height);

  // "English", "ChineseSimplified", or a language tag ("en", "pt-BR", "zh-Hant"); Unknown otherwise.
  static SystemLanguage ParseLanguage(std::string_view text);
  static const char* LanguageName(SystemLanguage language);
  static PlatformKind ParsePlatform(std::string_view text);
  static const char* PlatformName(PlatformKind platform);

  // Clipboard: kept in memory unless a backend (the window's clipboard) is installed.
  static void SetClipboard(std::string_view text);
  static std::string Clipboard();
  static void SetClipboardBackend(std::function<void(const std::string&)> set, std::function<std::string()> get);

  // Opens a link in the system browser or app: web URLs by the HTTP client's rule (url::WebUrlProblem), mailto: and
  // the app-link schemes of the profile; control characters and spaces refuse the link. False when refused or failed.
  static bool OpenURL(std::string_view url);
  static bool IsOpenableUrl(std::string_view url);
  // Replaces the way links are opened (tests, the windowed runtime); null restores the profile's way.
  static void SetUrlOpener(std::function<bool(const std::string&)> opener);

  // App focus: the runtime reports changes here; listeners and the running engine's components hear them.
  static void NotifyFocus(bool focused);
  static bool focused();
  static int AddFocusListener(std::function<void(bool)> listener);
  static void RemoveFocusListener(int id);

  static MemoryFigures Memory();
};

}  // namespace engine
