/*
 * Holds one process-wide data folder and tells whether a path lies inside it. The folder is stored
 * in resolved form where possible, so that it compares with resolved paths; until one is set,
 * every path counts as outside.
 */
#include "platform/settings/Paths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace engine {

namespace fs = std::filesystem;

namespace {
std::string& DataPath() {
  static std::string path;
  return path;
}
}  // namespace

const std::string& Paths::persistentDataPath() { return DataPath(); }

bool Paths::SetPersistentDataPath(std::string path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!fs::is_directory(path, ec)) return false;
  DataPath() = fs::weakly_canonical(path, ec).string();
  if (ec) DataPath() = path;
  return true;
}

bool Paths::IsInsideDataPath(const std::string& path) {
  if (DataPath().empty()) return false;
  std::error_code ec;
  fs::path full = fs::weakly_canonical(path, ec);
  if (ec) return false;
  fs::path root(DataPath());
  // Compares whole path components, so "data2" is not inside "data", while the folder itself
  // counts as inside.
  auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
  return r == root.end();
}

}  // namespace engine
