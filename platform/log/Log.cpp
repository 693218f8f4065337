#include "platform/log/Log.h"

#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace engine::log {

namespace {
struct State {
  std::mutex mutex;
  std::map<int, Hook> hooks;
  int nextId = 1;
  std::vector<std::string> secrets;
  Level stderrLevel = Level::Debug;
  bool inHook = false;
};
State& S() {
  static State s;
  return s;
}
const char* LevelName(Level l) {
  switch (l) {
    case Level::Debug: return "debug";
    case Level::Warning: return "warning";
    case Level::Error: return "error";
    case Level::Assert: return "assert";
    case Level::Exception: return "exception";
  }
  return "?";
}
}  // namespace

std::string Mask(std::string_view message) {
  std::string out(message);
  auto& s = S();
  for (const auto& secret : s.secrets) {
    if (secret.empty()) continue;
    for (size_t pos = out.find(secret); pos != std::string::npos; pos = out.find(secret, pos + 3))
      out.replace(pos, secret.size(), "***");
  }
  return out;
}

void Write(Level level, std::string_view message) {
  auto& s = S();
  std::map<int, Hook> hooks;
  std::string line;
  std::string stack;
  if (level == Level::Error || level == Level::Exception) stack = StackText();
  {
    std::lock_guard lock(s.mutex);
    line = Mask(message);
    stack = Mask(stack);
    if (level >= s.stderrLevel) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    if (s.inHook) return;  // a hook that logs does not recurse into the hooks
    hooks = s.hooks;
    s.inHook = true;
  }
  for (auto& [id, hook] : hooks) hook(level, line, stack);
  std::lock_guard lock(s.mutex);
  s.inHook = false;
}

void Debug(std::string_view m) { Write(Level::Debug, m); }
void Warning(std::string_view m) { Write(Level::Warning, m); }
void Error(std::string_view m) { Write(Level::Error, m); }
void Assert(std::string_view m) { Write(Level::Assert, m); }
void Exception(std::string_view m) { Write(Level::Exception, m); }

std::string StackText() {
  void* frames[32];
  int n = backtrace(frames, 32);
  if (n <= 1) return {};
  char** names = backtrace_symbols(frames, n);
  if (!names) return {};
  std::string text;
  for (int i = 1; i < n; ++i) {  // frame 0 is this function
    text += names[i];
    text += '\n';
  }
  std::free(names);
  return text;
}

int AddHook(Hook hook) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  int id = s.nextId++;
  s.hooks[id] = std::move(hook);
  return id;
}

void RemoveHook(int id) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.hooks.erase(id);
}

void AddSecret(std::string value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  if (value.size() >= 4) s.secrets.push_back(std::move(value));
}

void ClearSecrets() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.secrets.clear();
}

void SetStderrLevel(Level level) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = level;
}

}  // namespace engine::log
