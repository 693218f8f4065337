#include "platform/runtime/ScenarioRunner.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <sstream>

#include "platform/runtime/TreeDump.h"
#include "platform/scene/Display.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Probes.h"

namespace engine {

namespace {

std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Splits "command rest" at the first blank.
std::pair<std::string, std::string> SplitCommand(const std::string& line) {
  size_t sp = line.find_first_of(" \t");
  if (sp == std::string::npos) return {line, ""};
  return {line.substr(0, sp), Trim(line.substr(sp + 1))};
}

bool ParseDouble(const std::string& s, double& out) {
  if (s.empty()) return false;
  char* end = nullptr;
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out) && out >= 0;
}

bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

GameObject* FindBareName(GameObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* f = FindBareName(*o.child(i), name)) return f;
  return nullptr;
}

}  // namespace

GameObject* FindByScenarioPath(Engine& engine, const std::string& path) {
  World& w = engine.world();
  if (path.find('/') == std::string::npos) {
    for (auto& r : w.roots())
      if (GameObject* f = FindBareName(*r, path)) return f;
    return nullptr;
  }
  return w.Find(path, true);
}

bool ScenarioRunner::Fail(int line, const std::string& command, const std::string& what, const std::string& near) {
  err_ << "scenario line " << line << ": " << command << "\n  " << what << "\n";
  if (!near.empty()) {
    // The tree around the path: the subtree of its nearest existing ancestor.
    GameObject* anchor = nullptr;
    std::string p = near;
    while (!anchor && !p.empty()) {
      anchor = FindByScenarioPath(engine_, p);
      size_t slash = p.rfind('/');
      if (anchor || slash == std::string::npos) break;
      p = p.substr(0, slash);
    }
    err_ << "  object tree near \"" << near << "\":\n";
    std::string tree = anchor ? DumpTreeText(anchor->parent() ? *anchor->parent() : *anchor, 3)
                              : DumpTreeText(engine_.world());
    std::istringstream lines(tree);
    for (std::string l; std::getline(lines, l);) err_ << "    " << l << "\n";
  }
  return false;
}

bool ScenarioRunner::RunLine(const std::string& raw, int n) {
  std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return true;
  auto [cmd, arg] = SplitCommand(line);
  auto& probes = ProbeHooks();

  if (cmd == "wait") {
    double s;
    if (!ParseDouble(arg, s)) return Fail(n, line, "wait needs a number of seconds", "");
    engine_.Advance(s);
    return true;
  }
  if (cmd == "frames") {
    int f;
    if (!ParseInt(arg, f)) return Fail(n, line, "frames needs a whole number", "");
    engine_.StepFrames(f);
    return true;
  }
  if (cmd == "tap") {
    if (arg.empty()) return Fail(n, line, "tap needs a PATH", "");
    GameObject* o = FindByScenarioPath(engine_, arg);
    if (!o) return Fail(n, line, "no object at this path", arg);
    if (!o->activeInHierarchy()) return Fail(n, line, "the object is not active", arg);
    if (!probes.tapObject) return Fail(n, line, "no pointer input is installed", "");
    std::string error;
    if (!probes.tapObject(*o, error)) return Fail(n, line, "tap failed: " + error, arg);
    engine_.StepFrames(1);
    return true;
  }
  if (cmd == "tap-at") {
    std::istringstream in(arg);
    std::string xs, ys, extra;
    in >> xs >> ys >> extra;
    double x, y;
    if (!ParseDouble(xs, x) || !ParseDouble(ys, y) || !extra.empty())
      return Fail(n, line, "tap-at needs X Y in reference coordinates", "");
    if (!probes.tapAt) return Fail(n, line, "no pointer input is installed", "");
    std::string error;
    if (!probes.tapAt({static_cast<float>(x), static_cast<float>(y)}, error))
      return Fail(n, line, "tap failed: " + error, "");
    engine_.StepFrames(1);
    return true;
  }
  if (cmd == "type") {
    auto [path, text] = SplitCommand(arg);
    if (path.empty()) return Fail(n, line, "type needs a PATH and a TEXT", "");
    GameObject* o = FindByScenarioPath(engine_, path);
    if (!o) return Fail(n, line, "no object at this path", path);
    if (!probes.typeText) return Fail(n, line, "no text input is installed", "");
    std::string error;
    if (!probes.typeText(*o, text, error)) return Fail(n, line, "type failed: " + error, path);
    engine_.StepFrames(1);
    return true;
  }
  if (cmd == "key") {
    static const std::pair<const char*, int> keys[] = {{"space", 32}, {"backspace", 8}, {"enter", 13}, {"escape", 27}};
    int code = -1;
    for (auto& [name, k] : keys)
      if (arg == name) code = k;
    if (code < 0) return Fail(n, line, "key needs one of space, backspace, enter, escape", "");
    if (!probes.pressKey) return Fail(n, line, "no key input is installed", "");
    probes.pressKey(code);
    engine_.StepFrames(1);
    return true;
  }
  if (cmd == "expect-active") {
    if (arg.empty()) return Fail(n, line, "expect-active needs a PATH", "");
    GameObject* o = FindByScenarioPath(engine_, arg);
    if (!o) return Fail(n, line, "expected an active object, found none", arg);
    if (!o->activeInHierarchy()) return Fail(n, line, "expected an active object, found it inactive", arg);
    return true;
  }
  if (cmd == "expect-missing") {
    if (arg.empty()) return Fail(n, line, "expect-missing needs a PATH", "");
    GameObject* o = FindByScenarioPath(engine_, arg);
    if (o && o->activeInHierarchy()) return Fail(n, line, "expected no active object, found one", arg);
    return true;
  }
  if (cmd == "expect-text") {
    auto [path, text] = SplitCommand(arg);
    if (path.empty()) return Fail(n, line, "expect-text needs a PATH and a TEXT", "");
    GameObject* o = FindByScenarioPath(engine_, path);
    if (!o) return Fail(n, line, "no object at this path", path);
    if (!probes.readText) return Fail(n, line, "no text reader is installed", "");
    auto shown = probes.readText(*o);
    if (!shown) return Fail(n, line, "the object shows no text", path);
    if (*shown != text) return Fail(n, line, "expected text \"" + text + "\", found \"" + *shown + "\"", path);
    return true;
  }
  if (cmd == "dump-tree") {
    out_ << DumpTreeText(engine_.world());
    return true;
  }
  if (cmd == "screenshot") {
    if (arg.empty()) return Fail(n, line, "screenshot needs a FILE", "");
    if (!display_) return Fail(n, line, "no display to take a screenshot from", "");
    std::error_code ec;
    if (auto dir = std::filesystem::path(arg).parent_path(); !dir.empty()) std::filesystem::create_directories(dir, ec);
    std::string error;
    if (!display_->Screenshot(engine_, arg, error)) return Fail(n, line, "screenshot failed: " + error, "");
    return true;
  }
  if (cmd == "quit") {
    engine_.Quit(0);
    return true;
  }
  return Fail(n, line, "unknown command \"" + cmd + "\"", "");
}

int ScenarioRunner::Run(std::istream& script) {
  int n = 0;
  for (std::string line; std::getline(script, line);) {
    ++n;
    if (!RunLine(line, n)) return 1;
    if (engine_.quitRequested()) break;
  }
  return 0;
}

}  // namespace engine
