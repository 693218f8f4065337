/*
 * Plays a scenario script against the engine and stops at the first line that fails. Run reads
 * bounded lines and hands each to RunLine, which splits off the command word and either handles it
 * in place or passes it to Type, Drag, Key, Standin or ExpectStandin. Input commands go through
 * the probe hooks or the current EventSystem and then step frames, so the next line sees their
 * effect. Expectations read the object tree, the log lines gathered by the hook, or a reply
 * fetched by CallControl. Failures are reported through Fail, which prints the line and, when
 * given a path, the object tree around it.
 */
#include "platform/runtime/ScenarioRunner.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <regex>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/json/JsonParse.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "platform/runtime/TreeDump.h"
#include "platform/scene/Display.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Probes.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"

namespace engine {

namespace {

// Dropping "\r" matters because ReadLine cuts at "\n" only, so a script with CRLF line ends would
// otherwise carry a "\r" into its last argument.
std::string Trim(const std::string& s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return "";
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// Splits "command rest" at the first blank.
std::pair<std::string, std::string> SplitCommand(const std::string& line) {
  // The rest comes back trimmed, which lets callers split it again: "type  Login/Name  Ann" gives
  // "type" and "Login/Name  Ann", and a second split gives "Login/Name" and "Ann". A PATH taken
  // this way therefore ends at its first blank.
  size_t sp = line.find_first_of(" \t");
  if (sp == std::string::npos) return {line, ""};
  return {line.substr(0, sp), Trim(line.substr(sp + 1))};
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// A finite number; negative ones only when `allowNegative`.
bool ParseNumber(const std::string& s, double& out, bool allowNegative = false) {
  if (s.empty()) return false;
  char* end = nullptr;
  // strtod must stop at the terminator, so "5s" fails, and the finite test refuses "inf", "nan"
  // and an overflow such as "1e999". `out` may be overwritten even when the result is false.
  out = std::strtod(s.c_str(), &end);
  return end && *end == '\0' && std::isfinite(out) && (allowNegative || out >= 0);
}

bool ParseDouble(const std::string& s, double& out) { return ParseNumber(s, out); }

// Takes decimal digits only: from_chars accepts no leading blank or "+", the end check refuses
// "10.5", and a value too large for int comes back as an error code.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size() && out >= 0;
}

// Depth-first, parent before children and siblings in order. The first match wins whether it is
// active or not, so with duplicate names the later ones cannot be reached by bare name.
GameObject* FindBareName(GameObject& o, const std::string& name) {
  if (o.name() == name) return &o;
  for (size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* f = FindBareName(*o.child(i), name)) return f;
  return nullptr;
}

// "" written as two quotes is the empty text.
std::string TextArgument(const std::string& s) { return s == "\"\"" ? "" : s; }

// UTF-8 text split into its characters (a broken sequence passes as single bytes).
std::vector<std::string> Characters(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    // The top bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes; 0xE2 >> 4 is
    // 14, so three. A stray continuation byte falls through to 1, and a sequence cut off by the
    // end of the text is also taken byte by byte, so the loop always moves forward.
    size_t len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    if (i + len > s.size()) len = 1;
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

// True when one object is the other or lies above or below it. A hit or the focus may rest on a
// child or a parent of the named object, and both count; siblings do not. Null on either side
// gives false.
bool Related(GameObject* a, GameObject* b) { return a && b && (a == b || a->IsChildOf(b) || b->IsChildOf(a)); }

constexpr int kDefaultDragFrames = 10;
constexpr double kMaxWaitSeconds = 3600;  // an hour of scenario time
// 3600 * 45 = 162000. The messages in RunLine spell out this limit and the 3600 seconds as text,
// so they have to change together with the constants.
constexpr int kMaxFrames = 3600 * 45;
constexpr size_t kMaxLineBytes = 64 * 1024;

// The deepest object that exists along a "/" path (its nearest existing ancestor), one step per segment.
GameObject* DeepestOnPath(Engine& engine, const std::string& path) {
  size_t slash = path.find('/');
  if (slash == std::string::npos) return FindByScenarioPath(engine, path);
  GameObject* best = nullptr;
  size_t bestDepth = 0;
  // Several roots may share the first name, so each is walked and the deepest result is kept, the
  // earlier one on a tie. Within a level the first child with the name is followed, without going
  // back to try its namesakes.
  for (auto& r : engine.world().roots()) {
    if (r->name() != std::string_view(path).substr(0, slash)) continue;
    GameObject* cur = r.get();
    size_t depth = 1;
    for (size_t start = slash + 1; start <= path.size();) {
      size_t end = std::min(path.find('/', start), path.size());
      std::string_view name = std::string_view(path).substr(start, end - start);
      GameObject* next = nullptr;
      for (size_t i = 0; i < cur->childCount() && !next; ++i)
        if (cur->child(i)->name() == name) next = cur->child(i);
      if (!next) break;
      // Stepping past the slash ends the loop after the last segment: for "A/B" the end is 3 and
      // the next start 4, beyond the size. For "A/B/C" with no C under B, the loop breaks and B is
      // the result.
      cur = next, ++depth, start = end + 1;
    }
    if (depth > bestDepth) best = cur, bestDepth = depth;
  }
  return best;
}

// Reads one line of at most kMaxLineBytes; false at the end of the stream. `tooLong` when the bound was passed
// (the rest is not read).
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  tooLong = false;
  std::streambuf* buf = in.rdbuf();
  bool any = false;
  for (;;) {
    int c = std::char_traits<char>::eof();
    try {
      // Reading from the buffer directly lets the catch below turn a thrown read error into
      // badbit, which Run tests afterwards to tell a broken script from one that simply ended.
      if (buf) c = buf->sbumpc();
    } catch (const std::exception&) {  // the file stream's read error (a folder, a failing disk)
      in.setstate(std::ios::badbit);
      return false;
    }
    if (c == std::char_traits<char>::eof()) {
      in.setstate(std::ios::eofbit);
      // A last line without "\n" still counts: `any` is true for it, and the following call reads
      // nothing and returns false.
      return any;
    }
    any = true;
    if (c == '\n') return true;
    // The bound is tested after the newline, so a line of exactly 65536 bytes followed by "\n"
    // passes and one more byte sets `tooLong`. The rest of that line stays in the stream, so the
    // caller must not go on reading.
    if (line.size() >= kMaxLineBytes) {
      tooLong = true;
      return true;
    }
    line.push_back(static_cast<char>(c));
  }
}
constexpr double kControlTimeoutSeconds = 10;

}  // namespace

GameObject* FindByScenarioPath(Engine& engine, const std::string& path) {
  World& w = engine.world();
  // Without a slash the name is looked for in the whole subtree of each root, not just among the
  // roots. With a slash, World::Find resolves the path from a root.
  if (path.find('/') == std::string::npos) {
    for (auto& r : w.roots())
      if (GameObject* f = FindBareName(*r, path)) return f;
    return nullptr;
  }
  return w.Find(path, true);
}

// Letters and digits map to their upper-case ASCII code, so "a" and "A" both give 65 and "7" gives
// 55. The unsigned char casts are needed because the cctype functions are undefined for negative
// char values.
int ScenarioKeyCode(const std::string& name) {
  std::string n;
  for (char c : name) n += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (n == "space") return 32;
  if (n == "backspace") return 8;
  if (n == "enter" || n == "return") return 13;
  if (n == "escape") return 27;
  if (n.size() == 1 && std::isalnum(static_cast<unsigned char>(n[0])))
    return std::toupper(static_cast<unsigned char>(n[0]));
  return -1;
}

std::string ControlUrl(const std::string& base, const std::string& path, std::string& error) {
  auto parts = url::Parse(base);
  // Control calls go to a loopback host only. The check comes before anything is built, so a base
  // that is empty, cannot be parsed or names another host yields "" and an error, and CallControl
  // then sends nothing.
  if (!parts || (parts->scheme != "http" && parts->scheme != "https") || !url::IsLoopbackHost(parts->host)) {
    error = base.empty() ? "no stand-in server was given (--server)"
                         : "the stand-in server " + base + " is not a loopback address";
    return "";
  }
  const std::string prefix = "/__control/";
  // The prefix is optional: "faults" and "/__control/faults" give the same URL. Any other absolute
  // path keeps its leading slash and is refused below.
  std::string rest = path.rfind(prefix, 0) == 0 ? path.substr(prefix.size()) : path;
  // The slash and ".." tests apply to the part before "?", so "requests?path=/x" is accepted.
  // Blanks and "#" are refused in the query as well.
  std::string route = rest.substr(0, rest.find('?'));
  if (route.empty() || route[0] == '/' || route.find("..") != std::string::npos ||
      rest.find_first_of(" \t\r\n#") != std::string::npos) {
    error = "\"" + path + "\" is not a path of the /__control/ surface";
    return "";
  }
  // An IPv6 host needs its brackets back before a port can follow: "::1" with port 8080 becomes
  // "[::1]:8080". A path in the base URL is not carried over.
  std::string host = parts->host.find(':') != std::string::npos ? "[" + parts->host + "]" : parts->host;
  return parts->scheme + "://" + host + (parts->port ? ":" + std::to_string(parts->port) : "") + prefix + rest;
}

ScenarioRunner::ScenarioRunner(Engine& engine, Display* display, std::ostream& out, std::ostream& err)
    : engine_(engine), display_(display), out_(out), err_(err) {
  // The hook holds `this`, so the destructor has to remove it before the runner goes away. At
  // 50000 lines the oldest 25000 are dropped in one go, which avoids shifting the vector for every
  // new line; expect-log can no longer find the dropped ones.
  logHook_ = log::AddHook([this](log::Level, const std::string& line, const std::string&) {
    if (logLines_.size() >= kMaxLogLines) logLines_.erase(logLines_.begin(), logLines_.begin() + kMaxLogLines / 2);
    logLines_.push_back(line);
  });
}

ScenarioRunner::~ScenarioRunner() { log::RemoveHook(logHook_); }
// Always returns false, so a command can end with `return Fail(...)`. An empty `near` leaves the
// tree out, for failures that have nothing to do with an object's place.
bool ScenarioRunner::Fail(int line, const std::string& command, const std::string& what, const std::string& near) {
  err_ << "scenario line " << line << ": " << command << "\n  " << what << "\n";
  if (!near.empty()) {
    // The tree around the path: the subtree of its nearest existing ancestor.
    GameObject* anchor = DeepestOnPath(engine_, near);
    err_ << "  object tree near \"" << near << "\":\n";
    // Starting at the anchor's parent shows the siblings too, where a misspelt name usually stands
    // out. When not even the first segment exists, the whole world is printed.
    std::string tree = anchor ? DumpTreeText(anchor->parent() ? *anchor->parent() : *anchor, 3)
                              : DumpTreeText(engine_.world());
    std::istringstream lines(tree);
    for (std::string l; std::getline(lines, l);) err_ << "    " << l << "\n";
  }
  return false;
}

// Returns true for blank lines and comments. Commands that resolve a PATH do so afresh on each
// line, so no object pointer is kept between lines, while frames may create or destroy objects.
bool ScenarioRunner::RunLine(const std::string& raw, int n) {
  std::string line = Trim(raw);
  if (line.empty() || line[0] == '#') return true;
  auto [cmd, arg] = SplitCommand(line);
  auto& probes = ProbeHooks();

  if (cmd == "wait") {
    double s;
    // ParseDouble comes first because it leaves `s` unset for an empty argument; the `||` keeps
    // the limit test from reading it then.
    if (!ParseDouble(arg, s) || s > kMaxWaitSeconds)
      return Fail(n, line, "wait needs a number of seconds from 0 to 3600", "");
    engine_.Advance(s);
    return true;
  }
  if (cmd == "frames") {
    int f;
    if (!ParseInt(arg, f) || f > kMaxFrames) return Fail(n, line, "frames needs a whole number from 0 to 162000", "");
    engine_.StepFrames(f);
    return true;
  }
  if (cmd == "tap") {
    if (arg.empty()) return Fail(n, line, "tap needs a PATH", "");
    // The whole argument is the path here, so names with blanks work, unlike in `type`, `drag` and
    // `expect-text`.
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
    // `extra` catches a third word, so "tap-at 10 20 30" fails instead of quietly ignoring the 30.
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
  if (cmd == "type") return Type(n, line, arg);
  if (cmd == "drag") return Drag(n, line, arg);
  if (cmd == "key") return Key(n, line, arg);
  if (cmd == "standin") return Standin(n, line, arg);
  if (cmd == "expect-standin") return ExpectStandin(n, line, arg);
  if (cmd == "expect-log") {
    if (arg.empty()) return Fail(n, line, "expect-log needs a TEXT", "");
    for (const std::string& l : logLines_)
      if (l.find(arg) != std::string::npos) return true;
    return Fail(n, line, "no log line since the start holds this text", "");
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
    // An object that exists but is inactive, itself or through a parent, counts as missing.
    if (o && o->activeInHierarchy()) return Fail(n, line, "expected no active object, found one", arg);
    return true;
  }
  if (cmd == "expect-text") {
    auto [path, written] = SplitCommand(arg);
    if (path.empty() || written.empty())
      return Fail(n, line, "expect-text needs a PATH and a TEXT (\"\" for an empty text)", "");
    const std::string text = TextArgument(written);
    GameObject* o = FindByScenarioPath(engine_, path);
    if (!o) return Fail(n, line, "no object at this path", path);
    if (!probes.readText) return Fail(n, line, "no text reader is installed", "");
    auto shown = probes.readText(*o);
    if (!shown) return Fail(n, line, "the object shows no text", path);
    // The comparison is exact, but the expected text was trimmed when the line was split. A shown
    // text with blanks at its ends can therefore be matched only by a pattern in expect-text-like.
    if (*shown != text) return Fail(n, line, "expected text \"" + text + "\", found \"" + *shown + "\"", path);
    return true;
  }
  if (cmd == "expect-text-like") {
    auto [path, written] = SplitCommand(arg);
    if (path.empty() || written.empty()) return Fail(n, line, "expect-text-like needs a PATH and a PATTERN", "");
    std::regex pattern;
    try {
      // std::regex throws on a malformed pattern, so the catch turns a typing error in the script
      // into an ordinary failure with its line number.
      pattern = std::regex(TextArgument(written), std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
      return Fail(n, line, std::string("the pattern is not a regular expression: ") + e.what(), "");
    }
    GameObject* o = FindByScenarioPath(engine_, path);
    if (!o) return Fail(n, line, "no object at this path", path);
    if (!probes.readText) return Fail(n, line, "no text reader is installed", "");
    auto shown = probes.readText(*o);
    if (!shown) return Fail(n, line, "the object shows no text", path);
    if (!std::regex_match(*shown, pattern))
      return Fail(n, line, "expected text like \"" + TextArgument(written) + "\", found \"" + *shown + "\"", path);
    return true;
  }
  if ((cmd == "dump-tree" || cmd == "quit") && !arg.empty())
    return Fail(n, line, cmd + " takes no arguments", "");
  if (cmd == "dump-tree") {
    out_ << DumpTreeText(engine_.world());
    return true;
  }
  if (cmd == "screenshot") {
    if (arg.empty()) return Fail(n, line, "screenshot needs a FILE", "");
    if (!display_) return Fail(n, line, "no display to take a screenshot from", "");
    std::error_code ec;
    // Passing `ec` keeps create_directories from throwing. Its value is not read; the outcome of
    // the command rests on what Screenshot returns.
    if (auto dir = std::filesystem::path(arg).parent_path(); !dir.empty()) std::filesystem::create_directories(dir, ec);
    std::string error;
    if (!display_->Screenshot(engine_, arg, error)) return Fail(n, line, "screenshot failed: " + error, "");
    return true;
  }
  if (cmd == "quit") {
    // This only asks the engine to quit; Run sees quitRequested after this line and leaves the
    // rest of the script unread.
    engine_.Quit(0);
    return true;
  }
  return Fail(n, line, "unknown command \"" + cmd + "\"", "");
}

bool ScenarioRunner::Type(int n, const std::string& line, const std::string& arg) {
  auto [path, rest] = SplitCommand(arg);
  if (path.empty() || rest.empty()) return Fail(n, line, "type needs a PATH and a TEXT (\"\" for none)", "");
  GameObject* o = FindByScenarioPath(engine_, path);
  if (!o) return Fail(n, line, "no object at this path", path);
  auto& probes = ProbeHooks();
  if (!probes.tapObject) return Fail(n, line, "no pointer input is installed", "");
  std::string error;
  if (!probes.tapObject(*o, error)) return Fail(n, line, "tap failed: " + error, path);
  EventSystem& es = EventSystem::Current();
  // Without this check the characters would go to whatever else holds the focus, or to nothing,
  // and the mistake would only show up in a later expectation.
  if (!Related(es.selected(), o)) return Fail(n, line, "the object took no keyboard focus", path);
  engine_.StepFrames(1);
  // One frame per character lets the game react to each one. "Ann" takes five frames here: one
  // after the tap, three for the letters and one after the focus is cleared.
  for (const std::string& c : Characters(TextArgument(rest))) {
    es.TextInput(c);
    engine_.StepFrames(1);
  }
  es.SetSelected(nullptr);  // the edit ends as when the player taps elsewhere
  engine_.StepFrames(1);
  return true;
}

bool ScenarioRunner::Drag(int n, const std::string& line, const std::string& arg) {
  const char* usage = "drag needs PATH|X Y, then X Y for each further point, then optionally frames N";
  std::vector<std::string> w = Words(arg);
  int frames = kDefaultDragFrames;
  // The optional tail is cut off first, so that the words left are a start followed by X Y pairs
  // and the parity test below holds.
  if (w.size() >= 2 && w[w.size() - 2] == "frames") {
    if (!ParseInt(w.back(), frames) || frames < 1 || frames > 3600)
      return Fail(n, line, "frames N needs a whole number from 1 to 3600", "");
    w.resize(w.size() - 2);
  }
  if (w.empty()) return Fail(n, line, usage, "");
  std::vector<Vec2> points;  // reference coordinates
  size_t next = 0;
  GameObject* start = nullptr;
  double x, y;
  // A first word that reads as a number, even a negative one, starts a list of coordinates;
  // anything else is a PATH. "-5 10 ..." is thus not looked up as an object but refused below,
  // since negative values are allowed only as offsets.
  if (!ParseNumber(w[0], x, true)) {
    start = FindByScenarioPath(engine_, w[0]);
    if (!start) return Fail(n, line, "no object at this path", w[0]);
    if (!start->activeInHierarchy()) return Fail(n, line, "the object is not active", w[0]);
    auto rect = ProbeHooks().screenRect ? ProbeHooks().screenRect(*start) : std::nullopt;
    if (!rect) return Fail(n, line, "the object has no rect on screen", w[0]);
    points.push_back(rect->Center());
    next = 1;
  }
  if ((w.size() - next) % 2 != 0) return Fail(n, line, usage, "");
  for (size_t i = next; i < w.size(); i += 2) {
    if (!ParseNumber(w[i], x, start != nullptr) || !ParseNumber(w[i + 1], y, start != nullptr))
      return Fail(n, line, start ? std::string("offsets after a PATH are numbers") : usage, "");
    Vec2 p{static_cast<float>(x), static_cast<float>(y)};
    // Each offset counts from the centre, not from the previous point: with the centre at (100,
    // 100), "40 0 40 -30" gives (140, 100) and then (140, 70).
    points.push_back(start ? points.front() + p : p);
  }
  if (points.size() < 2) return Fail(n, line, usage, "");

  World& world = engine_.world();
  ui::Refresh(world);
  auto screen = [&](Vec2 reference) { return ui::ScreenFromReference(world, reference); };
  if (start) {
    // The press would reach the topmost hit, so a covered object fails here instead of having
    // whatever lies over it dragged. A drag given by coordinates has no such check and presses
    // whatever is there.
    auto hits = ui::RaycastAll(world, screen(points.front()));
    if (hits.empty() || !Related(hits.front().gameObject, start))
      return Fail(n, line,
                  "the press at the centre of " + start->Path() + " lands on " +
                      (hits.empty() ? std::string("nothing") : hits.front().gameObject->Path()),
                  w[0]);
  }
  // Points at even shares of the path's length, one a frame.
  std::vector<float> at{0};
  // `at[i]` is the path length up to point i. Segments of 30 and 10 give {0, 30, 40}; with 10
  // frames, frame 8 asks for 32, which is 0.2 of the way along the second segment.
  for (size_t i = 1; i < points.size(); ++i) at.push_back(at.back() + (points[i] - points[i - 1]).Length());
  auto along = [&](float d) {
    for (size_t i = 1; i < points.size(); ++i)
      if (d <= at[i] || i + 1 == points.size()) {
        float seg = at[i] - at[i - 1];
        // A segment of zero length, from a repeated point, would divide by zero; it counts as
        // finished instead.
        float t = seg > 0 ? std::clamp((d - at[i - 1]) / seg, 0.f, 1.f) : 1.f;
        return points[i - 1] + (points[i] - points[i - 1]) * t;
      }
    return points.back();
  };
  EventSystem& es = EventSystem::Current();
  constexpr int finger = 0;
  es.PointerDown(finger, screen(points.front()));
  engine_.StepFrames(1);
  for (int k = 1; k <= frames; ++k) {
    // The release and its frame still follow when the loop stops early. Otherwise the last move,
    // at k == frames, has already reached the final point before the release.
    if (!es.IsPointerDown(finger)) break;  // the pressed page went away
    es.PointerMove(finger, screen(along(at.back() * k / frames)));
    engine_.StepFrames(1);
  }
  es.PointerUp(finger, screen(points.back()));
  engine_.StepFrames(1);
  return true;
}

bool ScenarioRunner::Key(int n, const std::string& line, const std::string& arg) {
  if (arg.empty() || arg.find_first_of(" \t") != std::string::npos)
    return Fail(n, line, "key needs one NAME (Space, Backspace, Enter, Escape, A-Z, 0-9)", "");
  int code = ScenarioKeyCode(arg);
  if (code < 0) return Fail(n, line, "unknown key \"" + arg + "\" (Space, Backspace, Enter, Escape, A-Z, 0-9)", "");
  EventSystem::Current().Key(code);
  engine_.StepFrames(1);
  return true;
}

bool ScenarioRunner::CallControl(const std::string& method, const std::string& path, const std::string& body,
                                 std::string& reply, std::string& error) {
  std::string url = ControlUrl(standin_, path, error);
  if (url.empty()) return false;
  // The client is made on the first control call, so scripts without `standin` lines never create
  // one.
  if (!http_) http_ = std::make_unique<HttpClient>();
  HttpRequest req;
  req.method = method;
  req.url = url;
  req.body = body;
  req.timeoutSeconds = kControlTimeoutSeconds;
  if (!body.empty()) req.headers.emplace_back("Content-Type", "application/json");
  bool done = false;
  HttpResponse answer;
  // The callback writes to `done` and `answer` on this stack frame, so the request must be
  // finished or cancelled before the function returns.
  http_->Send(std::move(req), [&](const HttpResponse& r) { answer = r, done = true; });
  // The wait allows 15 seconds against the request's own 10, so a timeout is normally reported by
  // the client with its own error. The loop steps no engine frames, so scenario time stands still
  // during the call.
  auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(kControlTimeoutSeconds + 5);
  while (!done && std::chrono::steady_clock::now() < until) {
    http_->Poll();
    if (!done) http_->WaitForActivity(20);
  }
  if (!done) {
    http_->CancelAll();
    error = "the stand-in server did not answer";
    return false;
  }
  if (!answer.ok()) {
    error = answer.networkError() ? "the stand-in server did not answer: " + answer.error
                                  : "the stand-in server answered HTTP " + std::to_string(answer.status) + ": " +
                                        answer.body.substr(0, 300);
    return false;
  }
  reply = answer.body;
  return true;
}

bool ScenarioRunner::Standin(int n, const std::string& line, const std::string& arg) {
  auto [method, rest] = SplitCommand(arg);
  auto [path, body] = SplitCommand(rest);
  if (method != "GET" && method != "POST" && method != "DELETE")
    return Fail(n, line, "standin needs a METHOD (GET, POST, DELETE), a PATH and optionally a JSON body", "");
  if (path.empty()) return Fail(n, line, "standin needs a PATH", "");
  // The body is checked here so that a typing error is reported as such, before any request is
  // made.
  if (!body.empty() && !ParsePlainJson(body))
    return Fail(n, line, "the body is not JSON", "");
  std::string reply, error;
  if (!CallControl(method, path, body, reply, error)) return Fail(n, line, error, "");
  return true;
}

bool ScenarioRunner::ExpectStandin(int n, const std::string& line, const std::string& arg) {
  auto [path, rest] = SplitCommand(arg);
  auto [pointer, value] = SplitCommand(rest);
  if (path.empty() || pointer.empty() || value.empty())
    return Fail(n, line, "expect-standin needs a PATH, a JSON POINTER and a VALUE (\"\" for an empty text)", "");
  if (!pointer.empty() && pointer[0] != '/') return Fail(n, line, "a JSON pointer starts with \"/\"", "");
  std::string reply, error;
  if (!CallControl("GET", path, "", reply, error)) return Fail(n, line, error, "");
  auto parsedDoc = ParsePlainJson(reply);
  if (!parsedDoc) return Fail(n, line, "the stand-in's answer is not JSON", "");
  const nlohmann::json& doc = *parsedDoc;
  nlohmann::json found;
  try {
    // A malformed pointer, such as one with a bad "~" escape, throws here. Testing contains()
    // first keeps a well-formed pointer to nothing apart from that case.
    nlohmann::json::json_pointer ptr(pointer);
    if (!doc.contains(ptr)) return Fail(n, line, "nothing at " + pointer + " in " + reply.substr(0, 300), "");
    found = doc.at(ptr);
  } catch (const nlohmann::json::exception& e) {
    return Fail(n, line, std::string("bad JSON pointer: ") + e.what(), "");
  }
  auto wanted = ParsePlainJson(value);
  // VALUE is compared as JSON first, so 3 matches the number 3. A string also matches its plain
  // spelling, so ok needs no quotes, and an unquoted 3 matches the string "3" as well.
  bool same = (wanted && *wanted == found) ||
              (found.is_string() && found.get<std::string>() == TextArgument(value));
  if (!same) return Fail(n, line, "expected " + value + " at " + pointer + ", found " + found.dump(), "");
  return true;
}

int ScenarioRunner::Run(std::istream& script) {
  int n = 0;
  std::string line;
  bool tooLong = false;
  while (ReadLine(script, line, tooLong)) {
    // Blank lines and comments are counted too, so the printed number is the line's place in the
    // script.
    ++n;
    if (tooLong) {
      err_ << "scenario line " << n << ": longer than " << kMaxLineBytes << " bytes; the script is not read on\n";
      return 1;
    }
    if (!RunLine(line, n)) return 1;
    // Tested after every line, because the game itself may ask to quit during a step. Leaving this
    // way still returns 0.
    if (engine_.quitRequested()) break;
  }
  if (script.bad()) {
    err_ << "scenario: the script cannot be read after line " << n << "\n";
    return 1;
  }
  return 0;
}

}  // namespace engine
