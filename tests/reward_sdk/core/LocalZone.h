#pragma once
#include <cstdlib>
#include <ctime>
#include <string>

// The process's local zone for one test (POSIX TZ text, no zone files needed); the old zone comes back after.
struct LocalZone {
  explicit LocalZone(const char* tz) {
    const char* old = std::getenv("TZ");
    saved = old ? old : "";
    had = old != nullptr;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~LocalZone() {
    if (had)
      setenv("TZ", saved.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  LocalZone(const LocalZone&) = delete;
  LocalZone& operator=(const LocalZone&) = delete;
  std::string saved;
  bool had;
};
