#pragma once
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "standins/Services.h"

namespace httplib {
class Server;
}

namespace standin {

// The stand-in on loopback: an HTTP server on 127.0.0.1 that hands every request to Services.
class Server {
 public:
  explicit Server(const Options& options);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds 127.0.0.1:port (0 = a free port) and serves on a background thread; returns the port, or -1.
  int Start(int port);
  // Stops serving; held (injected time-out) connections are released at once.
  void Stop();
  int Port() const { return port_; }
  Services& services() { return services_; }

 private:
  void Wait(int ms);

  Services services_;
  std::unique_ptr<httplib::Server> http_;
  std::thread thread_;
  int port_ = -1;
  int listenSocket_ = -1;
  std::mutex waitMutex_;
  std::condition_variable waitCv_;
  bool stopping_ = false;
};

// A text setting of the program's settings file ("keys.signingKey"); "" when absent or unreadable.
std::string SettingsText(const std::string& settingsPath, const std::string& dottedKey);

// The signing key: the flag, else PELLORY_SIGNING_KEY, else "keys.signingKey" of the settings file, else "" (the
// seed's "signingKey" then applies).
std::string ResolveSigningKey(const std::string& flag, const std::string& settingsPath);

}  // namespace standin
