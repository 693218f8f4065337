/*
 * Writes log lines to stderr and to subscribed hooks, replacing known secret values first. Every
 * line goes through Write, which takes a stack text for two of the levels, masks message and stack
 * under the lock, prints, and then calls a copy of the hooks unlocked. One process-wide State
 * behind one mutex holds the hooks, the secrets and a matching index. The index is derived data:
 * whatever changes the secrets has to call Reindex under the same lock, or masking goes on with
 * the old values.
 */
#include "platform/log/Log.h"

#include <execinfo.h>

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>
#include <vector>

namespace engine::log {

namespace {
struct State {
  std::mutex mutex;
  std::map<int, Hook> hooks;
  int nextId = 1;
  std::set<std::string> secrets;                                // AddSecret values
  std::map<std::string, std::string, std::less<>> kindSecrets;  // SetSecret: kind -> value
  // Matching index over the distinct values: the first two bytes of every value, and the values by their first
  // four bytes (longest first).
  std::bitset<65536> leads;
  std::unordered_map<std::uint32_t, std::vector<std::string>> byPrefix;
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

// Prefix reads four bytes unchecked, so no shorter value may enter the index.
constexpr size_t kMinSecret = 4;

unsigned Lead(const char* p) { return static_cast<unsigned>(static_cast<unsigned char>(p[0])) << 8 |
                                      static_cast<unsigned char>(p[1]); }
std::uint32_t Prefix(const char* p) {
  std::uint32_t v = 0;
  for (int i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(p[i]);
  return v;
}

// Rebuilds the matching index; the caller holds the lock.
void Reindex(State& s) {
  // A set, so that a value held both by AddSecret and by a kind, or by two kinds, is indexed and
  // counted once.
  std::set<std::string> values = s.secrets;
  for (const auto& [kind, value] : s.kindSecrets) values.insert(value);
  s.leads.reset();
  s.byPrefix.clear();
  for (const std::string& v : values) {
    s.leads.set(Lead(v.data()));
    s.byPrefix[Prefix(v.data())].push_back(v);
  }
  // With "abcd" and "abcdef" both held, trying the short one first would turn "abcdef" into
  // "***ef".
  for (auto& [prefix, list] : s.byPrefix)
    std::sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

// The caller holds the lock.
std::string MaskLocked(const State& s, std::string_view m) {
  if (s.byPrefix.empty() || m.size() < kMinSecret) return std::string(m);
  std::string out;
  size_t copied = 0, i = 0;
  // Stops where fewer than four bytes remain: no secret fits there, and Prefix would read past the
  // end.
  while (i + kMinSecret <= m.size()) {
    const std::vector<std::string>* list = nullptr;
    // The bit test spares the hash lookup at places where no secret can start.
    if (s.leads.test(Lead(m.data() + i))) {
      auto it = s.byPrefix.find(Prefix(m.data() + i));
      if (it != s.byPrefix.end()) list = &it->second;
    }
    size_t matched = 0;
    if (list)
      for (const std::string& secret : *list)
        if (m.compare(i, secret.size(), secret) == 0) {
          matched = secret.size();
          break;
        }
    if (!matched) {
      ++i;
      continue;
    }
    // With the secret "abcd", "x=abcd;" copies "x=", adds the mask, jumps from 2 to 6 and leaves
    // ";" to the final append.
    out.append(m.substr(copied, i - copied));
    out += "***";
    i += matched;
    copied = i;
  }
  out.append(m.substr(copied));
  return out;
}

void Write(Level level, std::string_view message) {
  auto& s = S();
  std::map<int, Hook> hooks;
  std::string line;
  std::string stack;
  // Taken before the lock, so that other threads do not wait for the symbol lookup.
  if (level == Level::Error || level == Level::Exception) stack = StackText();
  {
    std::lock_guard lock(s.mutex);
    line = MaskLocked(s, message);
    stack = MaskLocked(s, stack);
    if (level >= s.stderrLevel) std::fprintf(stderr, "[%s] %s\n", LevelName(level), line.c_str());
    if (s.inHook) return;  // a hook that logs does not recurse into the hooks
    // A copy lets the hooks run without the lock: the mutex is not recursive, so a hook that logs
    // or calls AddHook or RemoveHook would otherwise deadlock. Such a change counts from the next
    // line on.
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
  // backtrace_symbols returns one allocated block that holds the strings too, so only the array is
  // freed.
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

std::string Mask(std::string_view message) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  return MaskLocked(s, message);
}

void AddSecret(std::string value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  if (value.size() < kMinSecret || !s.secrets.insert(std::move(value)).second) return;
  Reindex(s);
}

void SetSecret(std::string_view kind, std::string value) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  auto it = s.kindSecrets.find(kind);
  // Anything under four bytes, not just an empty value, drops the kind.
  if (value.size() < kMinSecret) {
    if (it == s.kindSecrets.end()) return;
    s.kindSecrets.erase(it);
  } else if (it == s.kindSecrets.end()) {
    s.kindSecrets.emplace(std::string(kind), std::move(value));
  } else if (it->second != value) {
    it->second = std::move(value);
  } else {
    return;
  }
  // Rebuilt whole rather than patched, as the replaced value may still be held under another kind
  // or by AddSecret.
  Reindex(s);
}

void ClearSecrets() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.secrets.clear();
  s.kindSecrets.clear();
  Reindex(s);
}

size_t SecretCount() {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  size_t n = 0;
  for (const auto& [prefix, list] : s.byPrefix) n += list.size();
  return n;
}

void SetStderrLevel(Level level) {
  auto& s = S();
  std::lock_guard lock(s.mutex);
  s.stderrLevel = level;
}

}  // namespace engine::log
