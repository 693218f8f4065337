#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <sstream>
#include <string>

namespace engine::testing {

struct ScenarioRefusal {
  std::string script;
  const char* message;  // part of the error printed
};

// Each script fails with status 1 and prints an error holding its message.
inline void ExpectRefused(const std::function<int(const std::string&)>& run, std::ostringstream& err,
                          std::initializer_list<ScenarioRefusal> cases) {
  for (const ScenarioRefusal& c : cases) {
    err.str("");
    const std::string shown = c.script.substr(0, 60);
    EXPECT_EQ(run(c.script), 1) << shown;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << shown << " -> " << err.str().substr(0, 300);
  }
}

}  // namespace engine::testing
