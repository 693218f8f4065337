#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The resources packed with the app: files under one root folder (assets/), addressed by relative path.
class Assets {
 public:
  static void SetRoot(std::string root);
  static const std::string& Root();
  // A relative path with no ".." parts and no leading "/" (packed paths never leave the root).
  static bool IsSafePath(std::string_view path);
  // Full file path of a packed resource, or nullopt for an unsafe path.
  static std::optional<std::string> FullPath(std::string_view path);
  static bool Exists(std::string_view path);
  static std::optional<std::string> ReadText(std::string_view path);
};

}  // namespace engine
