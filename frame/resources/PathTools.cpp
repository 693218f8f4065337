/*
 * Maps a URL to its file in the download cache. GetSuffix gives the folder and extension and Hash
 * the file name; GetSavePath joins them after checking suffix and folder, and GetLoadPath turns
 * the result into a URL. An empty string from any step means the URL cannot be cached and is
 * passed on. Names are recomputed on each call, so changing Hash or GetSuffix leaves files cached
 * earlier unfound.
 */
#include "frame/resources/PathTools.h"

#include <cctype>
#include <filesystem>

#include "platform/net/Url.h"
#include "platform/settings/Paths.h"

namespace {

// UTF-8 to UTF-16 code units; a malformed sequence becomes U+FFFD.
std::u16string Utf16(std::string_view s) {
  std::u16string out;
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    char32_t cp = 0xFFFD;
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray
    // continuation byte gives 0 and, like a sequence cut off by the end, yields one U+FFFD.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      ++i;
    } else {
      // Keeps the payload bits of the lead byte: for C3 A9 the mask is 0x1F, leaving 3, and the
      // loop makes (3 << 6) | 0x29 = 0xE9.
      cp = len == 1 ? c : c & (0x7F >> len);
      bool ok = true;
      for (size_t k = 1; k < len; ++k) {
        unsigned char d = static_cast<unsigned char>(s[i + k]);
        if ((d >> 6) != 2) ok = false;
        cp = (cp << 6) | (d & 0x3F);
      }
      if (!ok || cp > 0x10FFFF) cp = 0xFFFD;
      // After a bad continuation byte only the lead is skipped, so C3 41 gives U+FFFD and then
      // "A".
      i += ok ? len : 1;
    }
    if (cp >= 0x10000) {
      // Surrogate pair: 0x1F600 becomes 0xF600, which splits into D83D and DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

}  // namespace

const std::vector<std::string>& PathTools::sufTypes() {
  static const std::vector<std::string> types{"png", "jpg", "apk", "mp3", "ogg", "txt", "json"};
  return types;
}

std::string PathTools::GetSuffix(std::string_view url) {
  // Matching a known type anywhere in the last part drops a trailing query: "a.png?v=2" gives
  // "png".
  size_t dot = url.rfind('.');
  std::string_view last = dot == std::string_view::npos ? url : url.substr(dot + 1);
  for (const std::string& type : sufTypes())
    if (last.find(type) != std::string_view::npos) return type;
  return std::string(last);
}

std::int32_t PathTools::Hash(std::string_view url) {
  std::u16string units = Utf16(url);
  // Units at even positions feed h1, those at odd positions h2, and a zero unit ends the text. The
  // arithmetic is unsigned because it relies on wrapping at 32 bits; "a" gives 372029373.
  std::uint32_t h1 = 5381, h2 = 5381;
  for (size_t i = 0; i < units.size() && units[i] != 0; i += 2) {
    h1 = (h1 * 33) ^ units[i];
    if (i + 1 >= units.size() || units[i + 1] == 0) break;
    h2 = (h2 * 33) ^ units[i + 1];
  }
  return static_cast<std::int32_t>(h1 + h2 * 1566083941u);
}

bool PathTools::IsPlainSuffix(std::string_view suffix) {
  if (suffix.empty() || suffix.size() > 16) return false;
  for (char c : suffix)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-')) return false;
  return true;
}

std::string PathTools::persistentPath() {
  const std::string& data = engine::Paths::persistentDataPath();
  // An empty data folder stays empty instead of turning into "/WebCache" at the file system root.
  return data.empty() ? std::string() : data + "/WebCache";
}

bool PathTools::CreatePath(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // The result tells whether the folder exists now, so one that was already there counts as
  // success. The error_code overloads keep file system failures from throwing.
  return std::filesystem::is_directory(path, ec);
}

std::string PathTools::GetSavePath(std::string_view url) {
  std::string suffix = GetSuffix(url);
  std::string root = persistentPath();
  // The suffix comes from the URL and becomes a folder name, so it must pass this check before it
  // is joined to the root.
  if (root.empty() || !IsPlainSuffix(suffix)) return {};
  std::string folder = root + "/" + suffix;
  if (!engine::Paths::IsInsideDataPath(folder) || !CreatePath(folder)) return {};
  return folder + "/" + std::to_string(Hash(url)) + "." + suffix;
}

std::string PathTools::GetLoadPath(std::string_view url) {
  std::string path = GetSavePath(url);
  if (path.empty()) return {};
  return engine::url::FromPath(path);
}

std::string PathTools::GetFileName(std::string_view url) {
  std::string s(url);
  size_t dot = s.rfind('.');
  if (dot != std::string::npos) {
    std::string ext = s.substr(dot);
    // Removes each occurrence of the extension, not just the last: "x.b/c.b" becomes "x/c" and
    // gives "c".
    for (size_t at = s.find(ext); at != std::string::npos; at = s.find(ext)) s.erase(at, ext.size());
  }
  size_t slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}
