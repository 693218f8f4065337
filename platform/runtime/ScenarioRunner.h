#pragma once
#include <istream>
#include <ostream>
#include <string>

namespace engine {

class Display;
class Engine;
class GameObject;

// Runs a scenario script against a running engine, one command per line:
//   wait SECONDS | frames N | tap PATH | tap-at X Y | expect-active PATH | expect-missing PATH |
//   expect-text PATH TEXT | dump-tree | screenshot FILE | quit
// Blank lines and lines starting with "#" are skipped. A tap is delivered like a finger's and followed by one
// frame. A PATH is "/"-separated from a root object, or a bare name searched depth-first.
class ScenarioRunner {
 public:
  ScenarioRunner(Engine& engine, Display* display, std::ostream& out, std::ostream& err)
      : engine_(engine), display_(display), out_(out), err_(err) {}

  // Returns 0 when every command succeeded, 1 on a failed expectation or a bad command.
  int Run(std::istream& script);
  // Runs one command line; false (with the failure printed) when it fails.
  bool RunLine(const std::string& line, int lineNumber);

 private:
  bool Fail(int line, const std::string& command, const std::string& what, const std::string& near);

  Engine& engine_;
  Display* display_;
  std::ostream& out_;
  std::ostream& err_;
};

// Resolves a scenario PATH, inactive objects included.
GameObject* FindByScenarioPath(Engine& engine, const std::string& path);

}  // namespace engine
