#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/scene/Routine.h"

namespace engine {

struct HttpRequest {
  std::string method = "GET";  // GET, POST, PUT, DELETE, HEAD
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;              // sent when not empty
  double timeoutSeconds = 0;     // whole request; 0 takes the client's default
  std::size_t maxBodyBytes = 0;  // reply cap; 0 takes the client's default
  // When set, the reply body goes to this file: written under a temporary name and renamed only on success
  // (status 2xx, whole body); nothing is left behind on failure. The response body is then empty.
  std::string downloadPath;
  // Called on the main thread during polls with the share received so far (0..1), and 1 at the end.
  std::function<void(double)> onProgress;
};

struct HttpResponse {
  long status = 0;    // 0 when no reply arrived
  std::string body;   // bytes as received
  std::string error;  // transport error text (refused, time-out, TLS, too large); empty when a reply arrived
  std::map<std::string, std::string> headers;  // lower-case names; the last value of a repeated header

  bool networkError() const { return !error.empty(); }
  bool httpError() const { return error.empty() && status >= 400; }
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

// HTTP(S) on curl's multi interface, driven by Poll() on the main thread once per frame (InstallServices adds the
// hook). Results are delivered during Poll, in completion order: awaitable `Future`s and callbacks.
// TLS certificates and host names are always verified. Plain http only to loopback hosts and no user-info (see
// url::WebUrlProblem); "file://" reads only files inside the persistent data folder. Requests end within time-out.
class HttpClient {
 public:
  using Request = HttpRequest;
  using Response = HttpResponse;
  using Callback = std::function<void(const HttpResponse&)>;

  struct Options {
    double defaultTimeoutSeconds = 30;
    std::size_t maxBodyBytes = 32u << 20;
    std::string caFile;  // extra trust root (PEM) besides the system ones; empty for the system store only
    long maxConnectionsPerHost = 4;  // more requests to one host wait for a free connection (within their time-out)
  };

  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  // The app's client (polled by the services hook).
  static HttpClient& Default();

  void SetOptions(Options options);
  const Options& options() const { return options_; }

  Future<HttpResponse> Send(HttpRequest request);
  void Send(HttpRequest request, Callback done);
  Future<HttpResponse> Get(std::string url, std::vector<std::pair<std::string, std::string>> headers = {},
                           double timeoutSeconds = 0);
  Future<HttpResponse> Post(std::string url, std::string body,
                            std::vector<std::pair<std::string, std::string>> headers = {}, double timeoutSeconds = 0);
  Future<HttpResponse> Download(std::string url, std::string path, double timeoutSeconds = 0);

  // Advances transfers and delivers finished ones. Returns at once when nothing is in flight.
  void Poll();
  // Blocks up to `ms` until a transfer has socket activity (loops without frames to pace, benchmarks).
  void WaitForActivity(int ms);
  // Ends every transfer now with the error "cancelled" (delivered at once).
  void CancelAll();
  std::size_t inFlight() const;

  struct Transfer;

 private:
  void Finish(Transfer* t, int curlCode);
  void Deliver(std::unique_ptr<Transfer> t);

  void* multi_ = nullptr;
  Options options_;
  std::vector<std::unique_ptr<Transfer>> active_;
  std::vector<std::unique_ptr<Transfer>> ready_;  // finished without curl (refused, file://), delivered next poll
};

}  // namespace engine
