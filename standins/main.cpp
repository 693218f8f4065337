// pellory-standin --port N (0 = free port) --db FILE [--port-file FILE] [--seed FILE] [--signing-key K]
//                 [--timestamp-window-minutes M]
#include <pthread.h>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "standins/Server.h"

namespace {

int Usage() {
  std::cerr << "usage: pellory-standin --port N --db FILE [--port-file FILE] [--seed FILE] [--signing-key K]\n"
               "                       [--timestamp-window-minutes M]\n";
  // Differs from the 1 returned for a failed start, so a calling script can tell a bad command
  // line apart.
  return 2;
}
}  // namespace

int main(int argc, char** argv) {
  standin::Options options;
  // Set before the arguments are read, so --seed can replace the seed path; the files folder has
  // no option.
  options.seedPath = PELLORY_SOURCE_DIR "/assets/standin/seed.json";
  options.filesDir = PELLORY_SOURCE_DIR "/assets/standin/files";
  std::string portFile, key;
  // Means "not given", since 0 is a valid request for a free port; the range check after the loop
  // then refuses it.
  int port = -1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Each option takes a value, so a last word without one is refused before its name is looked
    // at.
    if (i + 1 >= argc) return Usage();
    std::string v = argv[++i];
    if (a == "--port") {
      try { port = std::stoi(v); } catch (const std::exception&) { return Usage(); }
    } else if (a == "--db") options.dbPath = v;
    else if (a == "--port-file") portFile = v;
    else if (a == "--seed") options.seedPath = v;
    else if (a == "--signing-key") key = v;
    else if (a == "--timestamp-window-minutes") {
      // Kept in seconds: 5 minutes become 300. Without this option the default in Options stays.
      try { options.timestampWindowSeconds = std::stoll(v) * 60; } catch (const std::exception&) { return Usage(); }
      if (options.timestampWindowSeconds <= 0) return Usage();
    }
    else return Usage();
  }
  if (port < 0 || port > 65535 || options.dbPath.empty()) return Usage();
  const std::string settings = PELLORY_SOURCE_DIR "/assets/settings.json";
  options.signingKey = standin::ResolveSigningKey(key, settings);
  options.lazadaSecret = standin::SettingsText(settings, "partners.lazada.appSecret");
  options.lazadaAppKey = standin::SettingsText(settings, "partners.lazada.appKey");
  options.lazadaMemberId = standin::SettingsText(settings, "partners.lazada.memberId");

  // Every thread the server starts inherits this mask, so the stop signals reach only the wait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGTERM);
  sigaddset(&stopSignals, SIGINT);
  // Must come before the server is built. sigwait needs the signals blocked, and an unblocked
  // SIGTERM would by default end the process without reaching Stop.
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
  try {
    standin::Server server(options);
    if (server.Start(port) < 0) {
      std::cerr << "pellory-standin: cannot listen on 127.0.0.1:" << port << "\n";
      return 1;
    }
    // Asks the server for its port because `port` may be 0; std::endl flushes, so a reader on a
    // pipe sees the line at once.
    std::cout << "listening on 127.0.0.1:" << server.Port() << std::endl;
    if (!portFile.empty()) {
      // Written under a temporary name and renamed once closed, so a process polling for the port
      // file does not find it half written.
      std::string tmp = portFile + ".tmp";
      { std::ofstream(tmp) << server.Port() << "\n"; }
      std::rename(tmp.c_str(), portFile.c_str());
    }
    int received = 0;
    // The main thread sleeps here until a stop signal comes; either one leads to the same orderly
    // stop and exit code 0.
    sigwait(&stopSignals, &received);
    server.Stop();
  } catch (const std::exception& e) {
    std::cerr << "pellory-standin: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
