#pragma once
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace engine {

class Display;
class Engine;
class GameObject;
class HttpClient;

// Runs a scenario script against a running engine, one command per line:
//   wait SECONDS | frames N | tap PATH | tap-at X Y | type PATH TEXT | drag PATH|X Y  X Y [X Y ...] [frames N] |
//   key NAME | expect-active PATH | expect-missing PATH | expect-text PATH TEXT | expect-text-like PATH PATTERN |
//   standin METHOD PATH [JSON] | expect-standin PATH POINTER VALUE | expect-log TEXT | dump-tree | screenshot FILE |
//   quit
// Blank lines and lines starting with "#" are skipped. Input goes through the event system as a player's would:
// a tap is a finger's down and up followed by one frame; `type` taps the field, enters one character a frame and
// ends the edit; `drag` presses, moves along the points over N frames (default 10) and releases (points after a
// PATH are offsets from its centre); `key` is one key press (Space, Backspace, Enter, Escape, A-Z, 0-9);
// `expect-text-like` matches the whole text against an ECMAScript regular expression. A PATH is
// "/"-separated from a root object, or a bare name searched depth-first. `standin` and `expect-standin` talk to
// the stand-in server's /__control/ surface (the loopback server given with SetStandin). `expect-log` passes when a
// log line written since the runner was made holds TEXT.
class ScenarioRunner {
 public:
  ScenarioRunner(Engine& engine, Display* display, std::ostream& out, std::ostream& err);
  ~ScenarioRunner();

  // The stand-in server's base URL ("http://127.0.0.1:PORT"); "" when there is none.
  void SetStandin(std::string baseUrl) { standin_ = std::move(baseUrl); }

  // Returns 0 when every command succeeded, 1 on a failed expectation or a bad command.
  int Run(std::istream& script);
  // Runs one command line; false (with the failure printed) when it fails.
  bool RunLine(const std::string& line, int lineNumber);

 private:
  bool Fail(int line, const std::string& command, const std::string& what, const std::string& near);
  bool Type(int n, const std::string& line, const std::string& arg);
  bool Drag(int n, const std::string& line, const std::string& arg);
  bool Key(int n, const std::string& line, const std::string& arg);
  bool Standin(int n, const std::string& line, const std::string& arg);
  bool ExpectStandin(int n, const std::string& line, const std::string& arg);
  // One call to the control surface; false with `error` on a refused path, a transport error or a non-2xx answer.
  bool CallControl(const std::string& method, const std::string& path, const std::string& body, std::string& reply,
                   std::string& error);

  Engine& engine_;
  Display* display_;
  std::ostream& out_;
  std::ostream& err_;
  std::string standin_;
  std::unique_ptr<HttpClient> http_;
  static constexpr size_t kMaxLogLines = 50000;
  std::vector<std::string> logLines_;
  int logHook_ = 0;  // its own client: control calls never deliver the game's replies
};

// Resolves a scenario PATH, inactive objects included.
GameObject* FindByScenarioPath(Engine& engine, const std::string& path);

// Key names of the `key` command to key codes (case-insensitive); -1 when unknown.
int ScenarioKeyCode(const std::string& name);

// The control-surface URL for a scenario PATH ("faults", "/__control/faults", "requests?path=/x"); "" with
// `error` set when the base is not a loopback http(s) URL or the path leaves the control surface.
std::string ControlUrl(const std::string& base, const std::string& path, std::string& error);

}  // namespace engine
