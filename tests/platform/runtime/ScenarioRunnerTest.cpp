/*
 * Runs short text scripts through ScenarioRunner on an in-process Engine and checks the exit
 * status and the error text; ControlUrl, ScenarioKeyCode and ParseRuntimeOptions are tested
 * without an engine. A script holds one command to a line. Status 0 means that it ran through or
 * quit, 1 that a command was refused or an expectation failed, with the reason in err. That stream
 * is shared by the runs of a test, so it has to be cleared before a search that must not match
 * older text.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/ScenarioRunner.h"
#include "platform/scene/Engine.h"
#include "tests/platform/runtime/ScenarioRefusals.h"

using namespace engine;

namespace {

struct Counter : Component {
  int frames = 0;
  void Update() override { ++frames; }
};

class ScenarioRunnerTest : public ::testing::Test {
 protected:
  // Every call builds a new runner on the same engine, so objects and a quit request carry over
  // from one script to the next, while the start that expect-log counts from does not.
  int Run(const std::string& script) {
    std::istringstream in(script);
    ScenarioRunner runner(engine, nullptr, out, err);
    return runner.Run(in);
  }
  void ExpectRefused(std::initializer_list<engine::testing::ScenarioRefusal> cases) {
    engine::testing::ExpectRefused([this](const std::string& script) { return Run(script); }, err, cases);
  }
  Engine engine;
  std::ostringstream out, err;
};

}  // namespace

TEST_F(ScenarioRunnerTest, WaitAndFramesAdvanceTheManualClock) {
  auto* c = GameObject::Create("Root")->AddComponent<Counter>();
  // At 45 frames a second wait 1 is 45 frames; the comment and the blank line cost none.
  EXPECT_EQ(Run("frames 2\n# comment\n\nwait 1\n"), 0) << err.str();
  EXPECT_EQ(c->frames, 2 + 45);
}

TEST_F(ScenarioRunnerTest, ExpectationsByPathAndBareName) {
  auto* root = GameObject::Create("Root");
  auto* panel = GameObject::Create("Panel", root);
  GameObject::Create("Close", panel)->SetActive(false);
  // Close exists but is hidden, and Nope does not exist: expect-missing accepts both.
  EXPECT_EQ(Run("expect-active Root/Panel\nexpect-active Panel\nexpect-missing Close\nexpect-missing Nope\n"), 0)
      << err.str();
}

TEST_F(ScenarioRunnerTest, ExpectLogFindsLinesWrittenSinceTheStart) {
  engine::log::Debug("before the scenario");
  struct Logger : Component {
    void Update() override { engine::log::Debug("frame line 上报事件：x"); }
  };
  GameObject::Create("Root")->AddComponent<Logger>();
  EXPECT_EQ(Run("frames 1\nexpect-log frame line 上报事件：x\n"), 0) << err.str();
  EXPECT_EQ(Run("expect-log before the scenario\n"), 1);
  EXPECT_NE(err.str().find("no log line since the start holds this text"), std::string::npos) << err.str();
  ExpectRefused({{"expect-log", "expect-log needs a TEXT"}});
}

TEST_F(ScenarioRunnerTest, FailedExpectationReportsCommandFindingAndNearbyTree) {
  auto* root = GameObject::Create("Root");
  GameObject::Create("Close", GameObject::Create("Panel", root))->SetActive(false);
  EXPECT_EQ(Run("frames 1\nexpect-active Root/Panel/Close\nquit\n"), 1);
  std::string e = err.str();
  EXPECT_NE(e.find("line 2: expect-active Root/Panel/Close"), std::string::npos) << e;
  EXPECT_NE(e.find("found it inactive"), std::string::npos) << e;
  EXPECT_NE(e.find("Close [inactive]"), std::string::npos) << e;
}

TEST_F(ScenarioRunnerTest, BadCommandsAreClearErrors) {
  ExpectRefused({{"jump 3", "unknown command \"jump\""}, {"wait soon", "wait needs a number"},
                 {"frames -1", "frames needs a whole number"}, {"tap", "tap needs a PATH"},
                 {"tap-at 1", "tap-at needs X Y"}, {"screenshot", "screenshot needs a FILE"},
                 {"screenshot a.png", "no display"}, {"expect-text", "needs a PATH and a TEXT"}});
}

TEST_F(ScenarioRunnerTest, StandinCommandsNeedALoopbackServerAndWellFormedArguments) {
  // No server is given to any of these scripts, yet the malformed ones report their arguments, so
  // those are checked first.
  ExpectRefused({{"standin GET state", "no stand-in server was given"},
                 {"standin PUT state", "standin needs a METHOD"}, {"standin POST", "standin needs a PATH"},
                 {"standin POST faults {\"path\":", "the body is not JSON"},
                 {"expect-standin state /data", "expect-standin needs a PATH, a JSON POINTER and a VALUE"},
                 {"expect-standin state data/x 1", "a JSON pointer starts with"}});
}

TEST(ControlUrl, StaysOnTheLoopbackControlSurface) {
  struct Case {
    const char* base;
    const char* path;
    const char* url;  // "" = refused
  };
  // A bare name gets the control prefix, a path that already has it is kept with its query, and a
  // slash at the end of the base is not doubled. The rest are refused: other hosts, another
  // scheme, an empty base, a path outside the prefix, one climbing out with dots, and the prefix
  // with nothing after it.
  for (Case c : {Case{"http://127.0.0.1:5000", "faults", "http://127.0.0.1:5000/__control/faults"},
                 Case{"http://127.0.0.1:5000/", "/__control/requests?path=/standin/login",
                      "http://127.0.0.1:5000/__control/requests?path=/standin/login"},
                 Case{"http://[::1]:7", "state", "http://[::1]:7/__control/state"},
                 Case{"http://10.0.0.1:5000", "state", ""}, Case{"http://example.test", "state", ""},
                 Case{"", "state", ""}, Case{"ftp://127.0.0.1", "state", ""},
                 Case{"http://127.0.0.1:5000", "/standin/login", ""},
                 Case{"http://127.0.0.1:5000", "../standin/login", ""},
                 Case{"http://127.0.0.1:5000", "/__control/", ""}}) {
    std::string error;
    EXPECT_EQ(ControlUrl(c.base, c.path, error), c.url) << c.base << " " << c.path;
    EXPECT_EQ(error.empty(), *c.url != 0) << c.base << " " << c.path;
  }
  EXPECT_EQ(ScenarioKeyCode("BackSpace"), 8);
  EXPECT_EQ(ScenarioKeyCode("7"), '7');
  EXPECT_EQ(ScenarioKeyCode("Tab"), -1);
}

// What the runner cannot run is refused, never passed as an empty success.
TEST_F(ScenarioRunnerTest, RefusesScriptsItCannotRun) {
  // The two limits agree: 3600 s at 45 frames a second are 162000 frames. 1e308 is a number, only
  // too large, so it gets the range message, while inf is not accepted as a number.
  ExpectRefused({{"wait 3601", "from 0 to 3600"}, {"wait 1e308", "from 0 to 3600"},
                 {"wait inf", "wait needs a number"}, {"frames 162001", "from 0 to 162000"},
                 {"frames 99999999999", "frames needs a whole number"}, {"wait 1 2", "wait needs a number"},
                 {"frames 3 x", "frames needs a whole number"}, {"tap-at 1 2 3", "tap-at needs X Y"},
                 {"quit now", "quit takes no arguments"}, {"dump-tree all", "dump-tree takes no arguments"},
                 {"expect-text Root", "needs a PATH and a TEXT"},
                 {"frames 1\n" + std::string(70000, 'x') + "\nquit\n", "line 2: longer than 65536 bytes"}});
  EXPECT_FALSE(engine.quitRequested()) << "nothing after the long line ran";

  // An empty text is written as "".
  GameObject::Create("Root");
  err.str("");
  // The complaint about the reader shows that "" was taken as a given but empty TEXT; otherwise
  // the script would fail on its arguments.
  EXPECT_EQ(Run("expect-text Root \"\"\n"), 1);
  EXPECT_NE(err.str().find("no text reader"), std::string::npos) << err.str();

  // A stream that cannot be read (a folder opened as a file) is an error.
  std::ifstream folder(std::filesystem::temp_directory_path());
  ScenarioRunner runner(engine, nullptr, out, err);
  // Whether a folder opens as a stream depends on the platform, so this part runs only where it
  // does.
  if (folder.is_open()) {
    EXPECT_EQ(runner.Run(folder), 1);
    EXPECT_NE(err.str().find("cannot be read"), std::string::npos) << err.str();
  }
}

// Only the first /a exists; the rest of the 60000-character tail does not. The time limit catches
// a search or report whose cost grows with the square of the path length.
TEST_F(ScenarioRunnerTest, FailureNearAVeryLongPathIsQuick) {
  GameObject::Create("a", GameObject::Create("Root"));
  std::string path = "Root";
  for (int i = 0; i < 30000; ++i) path += "/a";
  auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(Run("expect-active " + path), 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
  EXPECT_NE(err.str().find("object tree near"), std::string::npos);
}

TEST_F(ScenarioRunnerTest, QuitStopsTheScript) {
  // The expectation after quit would fail, so status 0 shows that it never ran.
  EXPECT_EQ(Run("quit\nexpect-active Nothing\n"), 0);
  EXPECT_TRUE(engine.quitRequested());
}

TEST(RuntimeOptions, ParsesFlagsAndRejectsUnknownOnes) {
  // The argument counts passed below are written by hand and must follow the arrays. a.b=c is
  // split at the equals sign; a setting without one is refused.
  const char* argv[] = {"pellory", "--headless", "--data-dir", "/tmp/d", "--set", "a.b=c", "--script", "-"};
  RuntimeOptions o;
  std::string error;
  ASSERT_TRUE(ParseRuntimeOptions(8, const_cast<char**>(argv), o, error)) << error;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.script, "-");
  ASSERT_EQ(o.settingOverrides.size(), 1u);
  EXPECT_EQ(o.settingOverrides[0].second, "c");
  const char* bad[] = {"pellory", "--fly"};
  RuntimeOptions o2;
  EXPECT_FALSE(ParseRuntimeOptions(2, const_cast<char**>(bad), o2, error));
  const char* missing[] = {"pellory", "--set", "novalue"};
  EXPECT_FALSE(ParseRuntimeOptions(3, const_cast<char**>(missing), o2, error));
}
