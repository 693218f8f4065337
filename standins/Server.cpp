#include "standins/Server.h"

#include <httplib.h>
#include <sys/socket.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>

namespace standin {

namespace {
constexpr size_t kWorkers = 128;
constexpr size_t kMaxBodyBytes = 4u << 20;
// What is read (and dropped) of a body past the cap before the connection is closed, so that the sender still
// reads the 413.
constexpr size_t kMaxDrainBytes = 64u << 20;
constexpr int kBacklog = 256;
}  // namespace

Server::Server(const Options& options) : services_(options), http_(std::make_unique<httplib::Server>()) {
  auto handler = [this](const httplib::Request& req, httplib::Response& res, std::string body) {
    HttpRequest r;
    r.method = req.method;
    r.path = req.path;
    size_t q = req.target.find('?');
    if (q != std::string::npos) r.query = req.target.substr(q + 1);
    for (const auto& [k, v] : req.params) r.params.emplace_back(k, v);
    for (const auto& [k, v] : req.headers)
      if (k != "REMOTE_ADDR" && k != "REMOTE_PORT" && k != "LOCAL_ADDR" && k != "LOCAL_PORT") r.headers[k] = v;
    r.body = std::move(body);
    HttpReply reply = services_.Handle(r);
    if (reply.delayMs > 0) Wait(reply.delayMs);
    if (reply.holdMs > 0) Wait(reply.holdMs);
    res.status = reply.status;
    res.set_content(reply.body, reply.contentType);
  };
  http_->set_tcp_nodelay(true);
  // Idle kept-alive connections and held (faulted) requests each take a worker: enough workers that the rest, the
  // control surface included, are served at once; an idle connection is closed after a second.
  http_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
  http_->set_keep_alive_timeout(1);
  http_->set_read_timeout(5, 0);
  // The library listens with a backlog of 5; Start widens it, so a burst of connections is not left waiting for
  // SYN retries. The listening socket is taken here, where the library hands it over for its options.
  http_->set_socket_options([this](int sock) {
    int yes = 1;
    setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    listenSocket_ = sock;
  });
  http_->set_payload_max_length(kMaxBodyBytes);  // a larger Content-Length gets HTTP 413 unread
  http_->set_error_handler([](const httplib::Request&, httplib::Response& res) {
    if (!res.body.empty()) return;
    nlohmann::json envelope = {{"code", res.status}, {"msg", res.status == 413 ? "request body too large" : "request refused"},
                               {"data", nlohmann::json::object()}};
    res.set_content(envelope.dump(), "application/json");
  });
  // A body is read here, bounded however it is sent (with a length, chunked, or until the connection closes):
  // past the cap it is dropped and the request answered 413.
  auto withBody = [handler](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    std::string body;
    size_t seen = 0;
    bool tooLarge = false;
    auto take = [&](const char* data, size_t n) {
      seen += n;
      if (!tooLarge && body.size() + n <= kMaxBodyBytes) {
        body.append(data, n);
        return true;
      }
      if (!tooLarge) std::string().swap(body);
      tooLarge = true;
      return seen <= kMaxDrainBytes;
    };
    bool read = req.is_multipart_form_data()
                    ? reader([](const httplib::MultipartFormData&) { return true; }, take)
                    : reader(take);
    if (tooLarge || (!read && res.status == 413)) {
      res.status = 413;
      return;
    }
    if (!read) {
      res.status = 400;
      return;
    }
    handler(req, res, std::move(body));
  };
  http_->Get(".*", [handler](const httplib::Request& req, httplib::Response& res) { handler(req, res, req.body); });
  http_->Post(".*", withBody);
  http_->Delete(".*", withBody);
}

Server::~Server() { Stop(); }

int Server::Start(int port) {
  if (port == 0) port_ = http_->bind_to_any_port("127.0.0.1");
  else port_ = http_->bind_to_port("127.0.0.1", port) ? port : -1;
  if (port_ <= 0) return port_ = -1;
  if (listenSocket_ >= 0) ::listen(listenSocket_, kBacklog);
  services_.SetHost("http://127.0.0.1:" + std::to_string(port_));
  thread_ = std::thread([this] { http_->listen_after_bind(); });
  for (int k = 0; k < 400 && !http_->is_running(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return port_;
}

void Server::Stop() {
  {
    std::lock_guard lock(waitMutex_);
    stopping_ = true;
  }
  waitCv_.notify_all();
  http_->stop();
  if (thread_.joinable()) thread_.join();
}

void Server::Wait(int ms) {
  std::unique_lock lock(waitMutex_);
  waitCv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping_; });
}

std::string SettingsText(const std::string& settingsPath, const std::string& dottedKey) {
  std::ifstream in(settingsPath);
  if (!in) return "";
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  Json j = ParseJson(text);
  const Json* node = &j;
  size_t start = 0;
  while (true) {
    size_t dot = dottedKey.find('.', start);
    std::string part = dottedKey.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
    if (!node->is_object() || !node->contains(part)) return "";
    node = &(*node)[part];
    if (dot == std::string::npos) break;
    start = dot + 1;
  }
  return node->is_string() ? node->get<std::string>() : "";
}

std::string ResolveSigningKey(const std::string& flag, const std::string& settingsPath) {
  if (!flag.empty()) return flag;
  if (const char* env = std::getenv("PELLORY_SIGNING_KEY"); env && *env) return env;
  return SettingsText(settingsPath, "keys.signingKey");
}

}  // namespace standin
