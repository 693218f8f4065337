/*
 * Runs web requests on one curl multi handle and answers file URLs from disk. Send checks the URL
 * and builds a Transfer, which goes to active_ when curl runs it or to ready_ when its outcome is
 * known at once. Poll drives curl, lets Finish turn each ended transfer into a response, and hands
 * these and the ready ones to Deliver, which resolves the future. Nothing is resolved inside Send,
 * so callers can attach to the future first. The lists have no lock, so calls on one client belong
 * on one thread.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/net/Url.h"
#include "platform/settings/Paths.h"

namespace engine {

namespace fs = std::filesystem;

// One request from Send to delivery, owning its curl handle, header list and temporary file. Curl
// keeps raw pointers to it, its error buffer and its request body, so it stays at one heap address
// while the unique_ptr moves between lists.
struct HttpClient::Transfer {
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  HttpRequest request;
  HttpResponse response;
  Future<HttpResponse> future;
  std::size_t maxBody = 0;
  std::size_t received = 0;
  bool tooLarge = false;
  std::FILE* file = nullptr;
  // Not empty while there is a temporary file to delete; Finish clears it once the file is
  // renamed.
  std::string tempPath;
  double lastProgress = -1;
  char errorBuffer[CURL_ERROR_SIZE] = {};

  ~Transfer() {
    if (file) std::fclose(file);
    if (!tempPath.empty()) {
      std::error_code ec;
      fs::remove(tempPath, ec);
    }
    // Handle before list, as curl may use the header list until the handle is gone. A handle added
    // to the multi must have been removed from it by then.
    if (easy) curl_easy_cleanup(easy);
    if (headers) curl_slist_free_all(headers);
  }
};

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpClient::Transfer*>(user);
  size_t n = size * count;
  // Checked before storing, so the cap is never passed: with a cap of 1000 and 900 received, a
  // chunk of 200 is refused whole, while one of 100 still fits.
  if (t->received + n > t->maxBody) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->received += n;
  if (t->file) return std::fwrite(data, 1, n, t->file);
  t->response.body.append(data, n);
  return n;
}

// Curl calls this for each header line, the blank last one included, and takes a return other than
// n as a failure. "Content-Type: text/html" is stored as "content-type" with "text/html".
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<HttpClient::Transfer*>(user);
  size_t n = size * count;
  std::string_view line(data, n);
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.remove_suffix(1);
  if (line.substr(0, 5) == "HTTP/") {
    t->response.headers.clear();  // a new reply (after a redirect or "100 Continue")
  } else if (size_t colon = line.find(':'); colon != std::string_view::npos) {
    std::string name(line.substr(0, colon));
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && value.front() == ' ') value.remove_prefix(1);
    t->response.headers[name] = std::string(value);
  }
  return n;
}

// Why a URL may not be fetched, or "" when it may.
std::string CheckUrl(const std::string& url, url::Parts& parts) {
  auto parsed = url::Parse(url);
  if (!parsed) return "malformed URL";
  parts = *parsed;
  if (parts.scheme == "https" || parts.scheme == "http") return url::WebUrlProblem(parts);
  if (parts.scheme == "file") return "";
  return "unsupported URL scheme \"" + parts.scheme + "\"";
}

std::string Unescape(const std::string& s) {
  int len = 0;
  char* out = curl_easy_unescape(nullptr, s.c_str(), static_cast<int>(s.size()), &len);
  if (!out) return s;
  std::string r(out, len);
  curl_free(out);
  return r;
}

}  // namespace

HttpClient::HttpClient() {
  GlobalInit();
  multi_ = curl_multi_init();
  SetOptions(options_);
}

HttpClient::~HttpClient() {
  // Handles leave the multi before the transfers clean them up, and the multi goes last. Requests
  // still waiting are dropped without delivery.
  for (auto& t : active_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
  active_.clear();
  ready_.clear();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient& HttpClient::Default() {
  static HttpClient client;
  return client;
}

void HttpClient::SetOptions(Options options) {
  options_ = std::move(options);
  // The limit acts on the multi handle at once, while the other options are read by each later
  // Send. Curl takes 0 as no limit.
  curl_multi_setopt(static_cast<CURLM*>(multi_), CURLMOPT_MAX_HOST_CONNECTIONS,
                    options_.maxConnectionsPerHost > 0 ? options_.maxConnectionsPerHost : 0L);
}

Future<HttpResponse> HttpClient::Send(HttpRequest request) {
  auto t = std::make_unique<Transfer>();
  Future<HttpResponse> future = t->future;
  t->request = std::move(request);
  const HttpRequest& rq = t->request;
  t->maxBody = rq.maxBodyBytes ? rq.maxBodyBytes : options_.maxBodyBytes;
  double timeout = rq.timeoutSeconds > 0 ? rq.timeoutSeconds : options_.defaultTimeoutSeconds;

  url::Parts parts;
  std::string refusal = CheckUrl(rq.url, parts);
  if (!refusal.empty()) {
    log::Warning("HTTP request refused (" + refusal + "): " + rq.url);
    t->response.error = refusal;
    ready_.push_back(std::move(t));
    return future;
  }
  if (parts.scheme == "file") {
    // Decoded before the folder check, so that the check and the open use the same text.
    std::string path = Unescape(parts.path);
    std::error_code ec;
    if (!Paths::IsInsideDataPath(path)) {
      t->response.error = "file URL outside the data folder";
    } else if (std::ifstream in{path, std::ios::binary}) {
      std::ostringstream ss;
      ss << in.rdbuf();
      t->response.body = ss.str();
      if (t->response.body.size() > t->maxBody) {
        t->response.body.clear();
        t->response.error = "response body exceeds " + std::to_string(t->maxBody) + " bytes";
      } else {
        // A file has no HTTP status; 200 makes ok() true for it.
        t->response.status = 200;
      }
    } else {
      t->response.error = "file not found";
    }
    ready_.push_back(std::move(t));
    return future;
  }

  CURL* e = curl_easy_init();
  t->easy = e;
  curl_easy_setopt(e, CURLOPT_URL, rq.url.c_str());
  curl_easy_setopt(e, CURLOPT_PRIVATE, t.get());
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t->errorBuffer);
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  // A redirect may lead to https only: one to plain http ends in an error, even on loopback.
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  if (!options_.caFile.empty()) curl_easy_setopt(e, CURLOPT_CAINFO, options_.caFile.c_str());
  // Plain http (loopback only) goes direct, never through a proxy from the environment; https never takes one to
  // loopback either.
  if (parts.scheme == "http") curl_easy_setopt(e, CURLOPT_PROXY, "");
  curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.0/8,::1");
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
  curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, t.get());
  curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(e, CURLOPT_HEADERDATA, t.get());

  if (rq.method == "GET") {
    curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
  } else if (rq.method == "HEAD") {
    curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
  } else {
    if (rq.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POST, 1L);
    } else {
      curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, rq.method.c_str());
    }
    // A POST without a body still sets size and data, or curl would ask its read callback for one,
    // by default stdin. The explicit size also lets a body hold zero bytes.
    if (!rq.body.empty() || rq.method == "POST") {
      curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(rq.body.size()));
      curl_easy_setopt(e, CURLOPT_POSTFIELDS, rq.body.data());  // kept alive by the transfer
    }
  }
  // Expect without a value stops curl from announcing a larger body with "Expect: 100-continue"
  // and waiting for the server's go-ahead.
  t->headers = curl_slist_append(t->headers, "Expect:");
  for (const auto& [name, value] : rq.headers) {
    // Header text must stay on one line.
    if (name.find_first_of("\r\n:") != std::string::npos || value.find_first_of("\r\n") != std::string::npos) {
      log::Warning("HTTP header with a line break dropped: " + name);
      continue;
    }
    // Curl's list syntax: "X-A: 1" sends a value, "X-A;" sends the name with an empty value, and
    // "X-A:" would remove the header.
    std::string line = value.empty() ? name + ";" : name + ": " + value;
    t->headers = curl_slist_append(t->headers, line.c_str());
  }
  curl_easy_setopt(e, CURLOPT_HTTPHEADER, t->headers);

  if (!rq.downloadPath.empty()) {
    std::error_code ec;
    fs::path target(rq.downloadPath);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    static unsigned serial = 0;
    // The counter keeps two downloads to one target apart, as in "a.bin.part-1" and
    // "a.bin.part-2". Staying in the target's folder lets Finish use a plain rename.
    t->tempPath = rq.downloadPath + ".part-" + std::to_string(++serial);
    t->file = std::fopen(t->tempPath.c_str(), "wb");
    if (!t->file) {
      t->response.error = "cannot write " + t->tempPath;
      t->tempPath.clear();
      ready_.push_back(std::move(t));
      return future;
    }
  }

  if (curl_multi_add_handle(static_cast<CURLM*>(multi_), e) != CURLM_OK) {
    t->response.error = "cannot start the transfer";
    ready_.push_back(std::move(t));
    return future;
  }
  active_.push_back(std::move(t));
  return future;
}

void HttpClient::Send(HttpRequest request, Callback done) {
  auto future = Send(std::move(request));
  if (done) future.Then(std::move(done));
}

Future<HttpResponse> HttpClient::Get(std::string url, std::vector<std::pair<std::string, std::string>> headers,
                                     double timeoutSeconds) {
  HttpRequest r;
  r.url = std::move(url);
  r.headers = std::move(headers);
  r.timeoutSeconds = timeoutSeconds;
  return Send(std::move(r));
}

Future<HttpResponse> HttpClient::Post(std::string url, std::string body,
                                      std::vector<std::pair<std::string, std::string>> headers, double timeoutSeconds) {
  HttpRequest r;
  r.method = "POST";
  r.url = std::move(url);
  r.body = std::move(body);
  r.headers = std::move(headers);
  r.timeoutSeconds = timeoutSeconds;
  return Send(std::move(r));
}

Future<HttpResponse> HttpClient::Download(std::string url, std::string path, double timeoutSeconds) {
  HttpRequest r;
  r.url = std::move(url);
  r.downloadPath = std::move(path);
  r.timeoutSeconds = timeoutSeconds;
  return Send(std::move(r));
}

// Runs after the handle has left the multi but before its cleanup, as the status is read from it.
// A reply that breaks off midway keeps its status, say 200, but the error makes ok() false.
void HttpClient::Finish(Transfer* t, int code) {
  auto result = static_cast<CURLcode>(code);
  long status = 0;
  curl_easy_getinfo(t->easy, CURLINFO_RESPONSE_CODE, &status);
  t->response.status = status;
  // Asked first: OnBody's refusal reaches curl as a write error, whose text would hide the real
  // cause.
  if (t->tooLarge) {
    t->response.error = "response body exceeds " + std::to_string(t->maxBody) + " bytes";
  } else if (result != CURLE_OK) {
    t->response.error = t->errorBuffer[0] ? t->errorBuffer : curl_easy_strerror(result);
  }
  if (!t->response.error.empty()) t->response.body.clear();
  if (t->file) {
    // fclose flushes what is still buffered, so a full disk may show only here.
    bool written = std::fclose(t->file) == 0;
    t->file = nullptr;
    if (written && t->response.ok()) {
      std::error_code ec;
      // If the rename fails, tempPath stays set and the destructor deletes the file. The same
      // happens after a reply such as 404.
      fs::rename(t->tempPath, t->request.downloadPath, ec);
      if (ec) t->response.error = "cannot move the download into place: " + ec.message();
      else t->tempPath.clear();
    } else if (!written && t->response.error.empty()) {
      t->response.error = "cannot write " + t->tempPath;
    }
  }
}

// Owns the transfer, so the handle and any leftover temporary file go when it returns, after the
// callbacks. An exception is logged here and does not keep Poll from delivering the rest.
void HttpClient::Deliver(std::unique_ptr<Transfer> t) {
  try {
    if (t->request.onProgress && t->response.ok()) t->request.onProgress(1.0);
    t->future.Resolve(std::move(t->response));
  } catch (const std::exception& ex) {
    log::Exception(std::string("HTTP callback failed: ") + ex.what());
  } catch (...) {
    log::Exception("HTTP callback failed");
  }
}

void HttpClient::Poll() {
  if (active_.empty() && ready_.empty()) return;
  // Taken out first, so that requests started by a callback go to the member list and wait for the
  // next poll.
  std::vector<std::unique_ptr<Transfer>> done = std::move(ready_);
  ready_.clear();
  if (!active_.empty()) {
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      // Copied out now, as msg is no longer valid once its handle is removed from the multi.
      CURL* easy = msg->easy_handle;
      CURLcode code = msg->data.result;
      auto it = std::find_if(active_.begin(), active_.end(), [&](const auto& t) { return t->easy == easy; });
      if (it == active_.end()) continue;
      curl_multi_remove_handle(multi, easy);
      Finish(it->get(), code);
      done.push_back(std::move(*it));
      active_.erase(it);
    }
    for (auto& t : active_) {
      if (!t->request.onProgress) continue;
      curl_off_t got = 0, total = 0;
      curl_easy_getinfo(t->easy, CURLINFO_SIZE_DOWNLOAD_T, &got);
      curl_easy_getinfo(t->easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &total);
      // 256 of 1024 bytes give 0.25. Curl reports -1 for an unknown length, which gives 0 here.
      double p = total > 0 ? std::min(1.0, static_cast<double>(got) / static_cast<double>(total)) : 0.0;
      if (p != t->lastProgress) {
        t->lastProgress = p;
        try {
          t->request.onProgress(p);
        } catch (...) {
          log::Error("HTTP progress callback failed");
        }
      }
    }
  }
  for (auto& t : done) Deliver(std::move(t));
}

void HttpClient::WaitForActivity(int ms) {
  if (active_.empty()) return;
  int numfds = 0;
  curl_multi_poll(static_cast<CURLM*>(multi_), nullptr, 0, ms, &numfds);
}

void HttpClient::CancelAll() {
  // Both lists are emptied before delivery, so a request sent from a callback is not cancelled
  // with them.
  auto active = std::move(active_);
  active_.clear();
  auto ready = std::move(ready_);
  ready_.clear();
  for (auto& t : active) {
    curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    t->response.error = "cancelled";
    t->response.body.clear();
    Deliver(std::move(t));
  }
  // These already have their outcome and keep it instead of "cancelled".
  for (auto& t : ready) Deliver(std::move(t));
}

std::size_t HttpClient::inFlight() const { return active_.size() + ready_.size(); }

}  // namespace engine
