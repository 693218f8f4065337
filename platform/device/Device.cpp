/*
 * Keeps the app's view of its device in one process-wide state and serves profile, clipboard, link
 * opening, focus and heap readings from it. Configure builds a profile from the settings and hands
 * it to SetProfile, which normalises and stores it and switches the culture; the other calls then
 * read the stored copy. OpenURL first asks IsOpenableUrl, then uses the installed opener, the
 * browser or just the log. NotifyFocus records a change and passes it to the listeners, then to
 * the engine. The state has no locking, so calls must stay on one thread.
 */
#include "platform/device/Device.h"

#include <malloc.h>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/log/Log.h"
#include "platform/net/Url.h"
#include "platform/scene/Engine.h"
#include "platform/settings/Settings.h"
#include "platform/text/Culture.h"

namespace engine {

namespace {

// An empty clipboardSet, clipboardGet or opener means the built-in way is used. The map is ordered
// by id, so focus listeners are called in the order they were added.
struct State {
  DeviceProfile profile;
  std::string clipboard;
  std::function<void(const std::string&)> clipboardSet;
  std::function<std::string()> clipboardGet;
  std::function<bool(const std::string&)> opener;
  bool focused = true;
  std::map<int, std::function<void(bool)>> focusListeners;
  int nextListener = 1;
};

// Built on the first call, so it also works for code that runs during static initialisation.
State& S() {
  static State s;
  return s;
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which
// UTF-8 bytes can be as plain char.
std::string Lower(std::string_view text) {
  std::string s(text);
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

struct LanguageRow {
  SystemLanguage language;
  const char* name;
  const char* code;
};
// ParseLanguage compares codes with the part of a tag before its first dash, so the two codes with
// a dash never match there; those languages are found by name or by its "zh-" branch.
constexpr LanguageRow kLanguages[] = {
    {SystemLanguage::Arabic, "Arabic", "ar"},         {SystemLanguage::Chinese, "Chinese", "zh"},
    {SystemLanguage::ChineseSimplified, "ChineseSimplified", "zh-hans"},
    {SystemLanguage::ChineseTraditional, "ChineseTraditional", "zh-hant"},
    {SystemLanguage::Czech, "Czech", "cs"},           {SystemLanguage::Dutch, "Dutch", "nl"},
    {SystemLanguage::English, "English", "en"},       {SystemLanguage::French, "French", "fr"},
    {SystemLanguage::German, "German", "de"},         {SystemLanguage::Hindi, "Hindi", "hi"},
    {SystemLanguage::Indonesian, "Indonesian", "id"}, {SystemLanguage::Italian, "Italian", "it"},
    {SystemLanguage::Japanese, "Japanese", "ja"},     {SystemLanguage::Korean, "Korean", "ko"},
    {SystemLanguage::Malay, "Malay", "ms"},           {SystemLanguage::Polish, "Polish", "pl"},
    {SystemLanguage::Portuguese, "Portuguese", "pt"}, {SystemLanguage::Russian, "Russian", "ru"},
    {SystemLanguage::Spanish, "Spanish", "es"},       {SystemLanguage::Thai, "Thai", "th"},
    {SystemLanguage::Turkish, "Turkish", "tr"},       {SystemLanguage::Ukrainian, "Ukrainian", "uk"},
    {SystemLanguage::Vietnamese, "Vietnamese", "vi"}, {SystemLanguage::Unknown, "Unknown", ""},
};

struct PlatformRow {
  PlatformKind kind;
  const char* name;
};
constexpr PlatformRow kPlatforms[] = {
    {PlatformKind::Android, "Android"},         {PlatformKind::IPhonePlayer, "IPhonePlayer"},
    {PlatformKind::LinuxPlayer, "LinuxPlayer"}, {PlatformKind::LinuxEditor, "LinuxEditor"},
    {PlatformKind::WindowsEditor, "WindowsEditor"}, {PlatformKind::OSXEditor, "OSXEditor"},
};

// Starts `program url` detached (no shell; the grandchild is reparented so nothing is left to reap).
bool Spawn(const char* program, const std::string& url) {
  pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    // Both a failed second fork and a failed exec fall through to _exit, so no copy of the app
    // carries on running its code.
    if (fork() == 0) {
      const char* argv[] = {program, url.c_str(), nullptr};
      execvp(program, const_cast<char* const*>(argv));
    }
    // _exit skips the exit handlers and stdio flushing, which belong to the parent process.
    _exit(0);
  }
  int status = 0;
  // The middle child exits at once, so this wait is short and does not last as long as the started
  // program.
  waitpid(child, &status, 0);
  return true;
}

bool ValidScheme(const std::string& scheme) {
  if (scheme.empty() || !std::isalpha(static_cast<unsigned char>(scheme[0]))) return false;
  return std::all_of(scheme.begin(), scheme.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '+' || c == '-' || c == '.';
  });
}

}  // namespace

// Each read passes the field's default as its fallback, so an absent setting leaves the default in
// place.
void Device::Configure() {
  DeviceProfile p;
  p.platform = ParsePlatform(Settings::GetString("device.platform", PlatformName(p.platform)));
  p.language = ParseLanguage(Settings::GetString("device.language", LanguageName(p.language)));
  p.country = Settings::GetString("device.country", p.country);
  p.culture = Settings::GetString("device.culture", p.culture);
  p.screenWidth = Settings::GetInt("device.screenWidth", p.screenWidth);
  p.screenHeight = Settings::GetInt("device.screenHeight", p.screenHeight);
  p.dpi = static_cast<float>(Settings::GetDouble("device.dpi", p.dpi));
  // Needs the screen size read above. A partial "device.safeArea" is filled from the full screen:
  // y 80 and height 1840 on 1080x1920 give {0, 80, 1080, 1840}.
  p.safeArea = {0, 0, static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)};
  if (Settings::Has("device.safeArea")) {
    p.safeArea.x = static_cast<float>(Settings::GetDouble("device.safeArea.x", 0));
    p.safeArea.y = static_cast<float>(Settings::GetDouble("device.safeArea.y", 0));
    p.safeArea.width = static_cast<float>(Settings::GetDouble("device.safeArea.width", p.screenWidth));
    p.safeArea.height = static_cast<float>(Settings::GetDouble("device.safeArea.height", p.screenHeight));
  }
  p.model = Settings::GetString("device.model", p.model);
  p.runInBackground = Settings::GetBool("device.runInBackground", p.runInBackground);
  p.appLinkSchemes = Settings::GetStringList("device.appLinkSchemes");
  p.urlOpener = Settings::GetString("device.openUrl", p.urlOpener);
  SetProfile(std::move(p));
}

const DeviceProfile& Device::profile() { return S().profile; }

// Schemes are stored in lower case because IsOpenableUrl compares them for equality with a
// lower-cased scheme. The culture is taken from the stored profile, as the parameter has been
// moved from by then.
void Device::SetProfile(DeviceProfile profile) {
  for (auto& s : profile.appLinkSchemes) s = Lower(s);
  S().profile = std::move(profile);
  Culture::SetCurrent(S().profile.culture);
}

bool Device::isEditor() {
  auto k = platform();
  return k == PlatformKind::LinuxEditor || k == PlatformKind::WindowsEditor || k == PlatformKind::OSXEditor;
}

void Device::SetScreenSize(int width, int height) {
  auto& p = S().profile;
  // Must be worked out before the size changes. A safe area of {0, 0, 1080, 1920} on a 1080x1920
  // screen becomes {0, 0, 1920, 1080} after a turn, while {0, 80, 1080, 1840} is left alone.
  bool full = p.safeArea == Rect{0, 0, static_cast<float>(p.screenWidth), static_cast<float>(p.screenHeight)};
  p.screenWidth = width;
  p.screenHeight = height;
  if (full) p.safeArea = {0, 0, static_cast<float>(width), static_cast<float>(height)};
}

// Tries full names, then Chinese tags, then the primary subtag. "pt_BR" becomes "pt-br", matches
// no name, is cut to "pt" and gives Portuguese.
SystemLanguage Device::ParseLanguage(std::string_view text) {
  std::string lower = Lower(text);
  std::replace(lower.begin(), lower.end(), '_', '-');
  for (const auto& row : kLanguages)
    if (lower == Lower(row.name)) return row.language;
  // Has to come before the cut to the primary subtag, which would turn "zh-TW" into plain Chinese.
  // A bare "zh" has no dash and does end up as Chinese.
  if (lower.rfind("zh-", 0) == 0) {
    if (lower.find("hant") != std::string::npos || lower == "zh-tw" || lower == "zh-hk" || lower == "zh-mo")
      return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
  }
  std::string primary = lower.substr(0, lower.find('-'));
  if (primary == "in") primary = "id";  // the old code for Indonesian
  for (const auto& row : kLanguages)
    if (*row.code && primary == row.code) return row.language;
  return SystemLanguage::Unknown;
}

const char* Device::LanguageName(SystemLanguage language) {
  for (const auto& row : kLanguages)
    if (row.language == language) return row.name;
  return "Unknown";
}

// Ignores case. Configure passes PlatformName's text as the fallback, so an absent setting parses
// without the warning.
PlatformKind Device::ParsePlatform(std::string_view text) {
  std::string lower = Lower(text);
  for (const auto& row : kPlatforms)
    if (lower == Lower(row.name)) return row.kind;
  log::Warning("device: unknown platform \"" + std::string(text) + "\", taking Android");
  return PlatformKind::Android;
}

const char* Device::PlatformName(PlatformKind platform) {
  for (const auto& row : kPlatforms)
    if (row.kind == platform) return row.name;
  return "Android";
}

void Device::SetClipboard(std::string_view text) {
  auto& s = S();
  // The copy is kept even when a backend is installed, so Clipboard can fall back on it if there
  // is no getter.
  s.clipboard = std::string(text);
  if (s.clipboardSet) s.clipboardSet(s.clipboard);
}

std::string Device::Clipboard() {
  auto& s = S();
  return s.clipboardGet ? s.clipboardGet() : s.clipboard;
}

void Device::SetClipboardBackend(std::function<void(const std::string&)> set, std::function<std::string()> get) {
  S().clipboardSet = std::move(set);
  S().clipboardGet = std::move(get);
}

bool Device::IsOpenableUrl(std::string_view url) {
  if (url.empty()) return false;
  // Unsigned matters here: as signed char, UTF-8 bytes would be negative and count as control
  // characters.
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7F) return false;
  size_t colon = url.find(':');
  if (colon == std::string_view::npos) return false;
  std::string scheme = Lower(url.substr(0, colon));
  if (!ValidScheme(scheme)) return false;
  if (scheme == "http" || scheme == "https") {
    // Links follow the HTTP client's rule.
    auto parts = url::Parse(url);
    // An empty problem text means the URL is acceptable.
    return parts && url::WebUrlProblem(*parts).empty();
  }
  // Something must follow the colon: "mailto:" alone has its colon at 6 and size 7, so it is
  // refused.
  if (scheme == "mailto") return colon + 1 < url.size();
  const auto& allowed = profile().appLinkSchemes;
  return std::find(allowed.begin(), allowed.end(), scheme) != allowed.end();
}

bool Device::OpenURL(std::string_view url) {
  std::string text(url);
  // Runs before the opener is chosen, so an installed opener gets only links that passed the
  // check.
  if (!IsOpenableUrl(text)) {
    log::Warning("OpenURL refused: " + url::ForLog(text));
    return false;
  }
  auto& s = S();
  if (s.opener) return s.opener(text);
  if (s.profile.urlOpener == "browser") return Spawn("xdg-open", text);
  // Any urlOpener value other than "browser" ends here: the link is logged and reported as opened.
  log::Debug("OpenURL: " + url::ForLog(text));
  return true;
}

void Device::SetUrlOpener(std::function<bool(const std::string&)> opener) { S().opener = std::move(opener); }

void Device::NotifyFocus(bool focused) {
  auto& s = S();
  // Repeated reports are dropped. The state starts as focused, so a first NotifyFocus(true) does
  // nothing.
  if (s.focused == focused) return;
  // Stored before the calls so that a listener asking focused() gets the new value.
  s.focused = focused;
  // Iterating a copy lets a listener add or remove listeners. One removed during the round is
  // still called in it.
  auto listeners = s.focusListeners;
  for (auto& [id, fn] : listeners) fn(focused);
  if (Engine* e = Engine::TryCurrent()) e->SetFocus(focused);
}

bool Device::focused() { return S().focused; }

int Device::AddFocusListener(std::function<void(bool)> listener) {
  int id = S().nextListener++;
  S().focusListeners[id] = std::move(listener);
  return id;
}

void Device::RemoveFocusListener(int id) { S().focusListeners.erase(id); }

MemoryFigures Device::Memory() {
  // hblkhd counts blocks mapped outside the arena, so it is added to both sums. With arena 1000,
  // uordblks 700, fordblks 300 and hblkhd 500, in use is 1200, free 300 and reserved 1500.
  struct mallinfo2 info = mallinfo2();
  MemoryFigures m;
  m.inUse = info.uordblks + info.hblkhd;
  m.free = info.fordblks;
  m.reserved = info.arena + info.hblkhd;
  return m;
}

}  // namespace engine
