#pragma once
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"

namespace servicetest {

// A fresh folder under the system temp folder, removed at the end.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::string templ = (std::filesystem::temp_directory_path() / "pellory-services-XXXXXX").string();
    path = mkdtemp(templ.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string str() const { return path.string(); }
};

// Collects log lines of a level or above while alive.
struct LogCapture {
  std::vector<std::string> lines;
  int id;
  explicit LogCapture(engine::log::Level least = engine::log::Level::Warning) {
    id = engine::log::AddHook([this, least](engine::log::Level l, const std::string& m, const std::string&) {
      if (l >= least) lines.push_back(m);
    });
  }
  ~LogCapture() { engine::log::RemoveHook(id); }
  bool Contains(const std::string& part) const {
    for (const auto& l : lines)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }
};

// Steps frames until `done` holds or `seconds` of wall time pass; false on the time limit.
inline bool StepUntil(engine::Engine& e, const std::function<bool()>& done, double seconds = 10) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    engine::HttpClient::Default().WaitForActivity(5);
    e.StepFrames(1);
  }
  return true;
}

}  // namespace servicetest
