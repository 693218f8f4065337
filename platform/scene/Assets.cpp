/*
 * Maps relative resource paths to files below one process-wide root folder. Exists and ReadText
 * both go through FullPath, which turns away a path that fails IsSafePath, so a rejected path
 * looks the same to callers as a missing file.
 */
#include "platform/scene/Assets.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
std::string& RootRef() {
#ifdef PELLORY_SOURCE_DIR
  static std::string root = PELLORY_SOURCE_DIR "/assets";
#else
  static std::string root = "assets";
#endif
  return root;
}
}  // namespace

void Assets::SetRoot(std::string root) { RootRef() = std::move(root); }
const std::string& Assets::Root() { return RootRef(); }

bool Assets::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos) return false;
  if (path.find('\0') != std::string_view::npos) return false;
  // Checks whole parts between slashes, so "a/../b" is rejected while "a..b" passes.
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (path.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::optional<std::string> Assets::FullPath(std::string_view path) {
  if (!IsSafePath(path)) return std::nullopt;
  return Root() + "/" + std::string(path);
}

bool Assets::Exists(std::string_view path) {
  auto full = FullPath(path);
  std::error_code ec;
  // The error_code overload reports a file system error as false instead of throwing.
  return full && std::filesystem::is_regular_file(*full, ec);
}

std::optional<std::string> Assets::ReadText(std::string_view path) {
  auto full = FullPath(path);
  if (!full) return std::nullopt;
  std::ifstream in(*full, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace engine
