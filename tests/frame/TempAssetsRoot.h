/*
 * Points the engine's asset root at an empty folder under the system's temporary path while the
 * object lives, so a test can write packed files by relative path and load them.
 */
#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/scene/Assets.h"

// A scratch packed-resources folder for one test; the previous root comes back afterwards.
class TempAssetsRoot {
 public:
  explicit TempAssetsRoot(const std::string& tag)
      : previous_(engine::Assets::Root()),
        dir_(std::filesystem::temp_directory_path() / ("pellory-" + tag + "-" + std::to_string(::getpid()))) {
    // Clears what an earlier process with the same id and tag may have left.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    engine::Assets::SetRoot(dir_.string());
  }
  ~TempAssetsRoot() {
    engine::Assets::SetRoot(previous_);
    std::error_code ec;
    // The error_code form does not throw, which matters in a destructor.
    std::filesystem::remove_all(dir_, ec);
  }
  void Write(const std::string& path, const std::string& content) const {
    auto full = dir_ / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << content;
  }
  void Remove(const std::string& path) const { std::filesystem::remove(dir_ / path); }
  const std::filesystem::path& dir() const { return dir_; }

 private:
  std::string previous_;
  std::filesystem::path dir_;
};
