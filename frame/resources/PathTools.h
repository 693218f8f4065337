#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Paths of the download cache: one file per URL at <data folder>/WebCache/<suffix>/<hash>.<suffix>.
class PathTools {
 public:
  // Known file suffixes, in the order they are tried.
  static const std::vector<std::string>& sufTypes();

  // The last "."-separated part of url; the first known suffix that part contains, else the part itself.
  static std::string GetSuffix(std::string_view url);
  // The 32-bit hash of the URL's UTF-16 code units, as decimal text.
  static std::int32_t Hash(std::string_view url);
  // The cache file of url, its suffix folder created. "" when url cannot be cached: no data folder, or a
  // suffix that is not a plain folder name (letters, digits, "_" and "-"; at most 16 characters), so that no
  // path derived from a URL leaves the cache folder.
  static std::string GetSavePath(std::string_view url);
  // The file:// URL of the cache file, its path percent-encoded (a data folder may hold " ", "#" or "%");
  // "" when url cannot be cached.
  static std::string GetLoadPath(std::string_view url);

  static std::string persistentPath();  // <data folder>/WebCache
  static bool CreatePath(const std::string& path);
  // url without ".<last dot part>", after its last "/" ("a.b/c.png" gives "c").
  static std::string GetFileName(std::string_view url);

  static bool IsPlainSuffix(std::string_view suffix);
};
