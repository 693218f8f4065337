/*
 * Runs the HTTP client against real loopback servers and checks what it delivers, refuses and
 * leaves on disk. Results reach the caller while the engine is being stepped, not inside Send, so
 * tests step until a future or flag is ready instead of blocking. The fixture opens an in-memory
 * store and installs the services on its engine before a request is sent, and cancels outstanding
 * requests before the engine and server are destroyed. URL escaping, host checks and the masking
 * of logged URLs are covered too.
 */
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <fstream>
#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/net/Url.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/settings/Paths.h"
#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "tests/platform/services/ServiceTestSupport.h"

using namespace engine;
using servicetest::StepUntil;

namespace {

// A loopback server on an ephemeral port, with a handler that can be held until the test ends.
class LoopbackServer {
 public:
  LoopbackServer() {
    server.Get("/hello", [](const httplib::Request& rq, httplib::Response& rs) {
      rs.set_header("X-Reply", "yes");
      rs.set_content("q=" + rq.get_param_value("q") + ";auth=" + rq.get_header_value("Authorization"), "text/plain");
    });
    server.Post("/echo", [](const httplib::Request& rq, httplib::Response& rs) {
      rs.set_content(rq.get_header_value("Content-Type") + "|" + rq.get_header_value("Content-Length") + "|" + rq.body,
                     "text/plain");
    });
    server.Get("/fail", [](const httplib::Request&, httplib::Response& rs) {
      rs.status = 500;
      rs.set_content(R"({"code":1,"msg":"x"})", "application/json");
    });
    server.Get("/big", [](const httplib::Request&, httplib::Response& rs) {
      rs.set_content(std::string(2 << 20, 'b'), "application/octet-stream");
    });
    server.Get("/slow", [this](const httplib::Request&, httplib::Response& rs) {
      std::unique_lock lock(mutex);
      // Waits at most 5 s for the destructor to set release. The predicate handles spurious
      // wake-ups as well as a release that was set before the wait began.
      released.wait_for(lock, std::chrono::seconds(5), [this] { return release; });
      rs.set_content("late", "text/plain");
    });
    server.set_keep_alive_max_count(1);  // no idle connections to wait for at shutdown
    // Binding before the thread starts makes the port known to Url(). The loop below then waits
    // until the server runs, so a test can send a request as soon as the constructor returns.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Releases a held /slow handler before stopping; otherwise the join could wait for that
  // handler's full 5 s.
  ~LoopbackServer() {
    {
      // Changing the flag under the mutex prevents a lost wake-up between the handler's check and
      // its sleep.
      std::lock_guard lock(mutex);
      release = true;
    }
    released.notify_all();
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::condition_variable released;
  bool release = false;
};

// A port nobody listens on.
int ClosedPort() {
  int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port was left at zero, so the system picks a free one, which getsockname reads back.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t len = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  // The socket never listened, so a connection to this port is refused as long as no other process
  // takes it.
  close(fd);
  return ntohs(addr.sin_port);
}

class HttpTest : public ::testing::Test {
 protected:
  // Settings and the store are reached through static calls, so they are set up afresh for each
  // test before the services are installed.
  HttpTest() {
    Settings::Reset();
    KeyValueStore::OpenInMemory();
    InstallServices(engine);
    mainThread = std::this_thread::get_id();
  }
  ~HttpTest() override {
    // The destructor body runs before the members are destroyed, so requests are cancelled while
    // the engine and server still exist.
    HttpClient::Default().CancelAll();
    KeyValueStore::Close();
  }
  HttpResponse Run(HttpRequest request) {
    auto f = HttpClient::Default().Send(std::move(request));
    EXPECT_TRUE(StepUntil(engine, [&] { return f.ready(); }));
    // If no result arrives, the expectation above records the failure and an empty response lets
    // the calling test go on.
    return f.ready() ? f.value() : HttpResponse{};
  }

  LoopbackServer server;
  Engine engine;
  std::thread::id mainThread;
};

TEST_F(HttpTest, GetAndPostDeliverStatusHeadersAndBodyOnTheMainThread) {
  HttpRequest get;
  get.url = url::WithQuery(server.Url("/hello"), {{"q", "a&b=c d#é"}});
  get.headers = {{"Authorization", R"({"prdId":"1"})"}};
  bool onMain = false;
  HttpResponse got;
  HttpClient::Default().Send(get, [&](const HttpResponse& r) {
    onMain = std::this_thread::get_id() == mainThread;
    got = r;
  });
  // Either outcome ends the wait: a reply sets the status, a failure sets the error text.
  ASSERT_TRUE(StepUntil(engine, [&] { return got.status != 0 || !got.error.empty(); }));
  EXPECT_TRUE(onMain);
  EXPECT_TRUE(got.ok()) << got.error;
  EXPECT_EQ(got.body, R"(q=a&b=c d#é;auth={"prdId":"1"})") << "query values are escaped, headers sent as given";
  // The server sent "X-Reply", so finding it under the lower-case name shows that the header's
  // case does not matter here.
  EXPECT_EQ(got.headers["x-reply"], "yes");

  HttpRequest post;
  post.method = "POST";
  post.url = server.Url("/echo");
  post.headers = {{"Content-Type", "application/json"}};
  post.body = R"({"data": {"gameCode": "client_json"}})";
  auto r = Run(post);
  EXPECT_EQ(r.status, 200);
  // 37 is the byte length of the JSON body, which the server echoes from Content-Length.
  EXPECT_EQ(r.body, "application/json|37|" + post.body);
  post.body.clear();
  EXPECT_EQ(Run(post).body, "application/json|0|") << "an empty body is sent as none, headers kept";
}

TEST_F(HttpTest, FailuresAreReportedNotThrown) {
  HttpRequest rq;
  rq.url = server.Url("/fail");
  auto r = Run(rq);
  EXPECT_EQ(r.status, 500);
  EXPECT_TRUE(r.httpError());
  // A 500 is still a completed exchange: it counts as an HTTP error, while the error text stays
  // empty.
  EXPECT_TRUE(r.error.empty());
  EXPECT_EQ(r.body, R"({"code":1,"msg":"x"})") << "the body of an error reply is kept";

  rq.url = server.Url("/slow");
  // The handler holds its reply for up to 5 s. The 3 s bound below leaves a slow machine some
  // room, yet still shows that the client did not wait for the handler.
  rq.timeoutSeconds = 0.2;
  auto start = std::chrono::steady_clock::now();
  r = Run(rq);
  EXPECT_TRUE(r.networkError());
  EXPECT_EQ(r.status, 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3)) << "the time-out bounds the request";

  rq.url = "http://127.0.0.1:" + std::to_string(ClosedPort()) + "/x";
  rq.timeoutSeconds = 5;
  r = Run(rq);
  EXPECT_TRUE(r.networkError());
  EXPECT_EQ(r.status, 0);

  rq.url = server.Url("/big");
  // The limit is 1 MiB and the reply is 2 MiB. What was received before the limit is dropped, so
  // the body is empty.
  rq.maxBodyBytes = 1 << 20;
  r = Run(rq);
  EXPECT_NE(r.error.find("exceeds"), std::string::npos) << r.error;
  EXPECT_TRUE(r.body.empty());
}

TEST_F(HttpTest, OnlyHttpsOrLoopbackHttpAndNeverSynchronously) {
  // Covers plain http to other hosts, a loopback address used as the start of a longer host name,
  // other schemes, text that is no URL, a file outside the data folder, and user info before the
  // host, which is refused even when the host is loopback.
  const char* refused[] = {"http://example.com/api", "http://10.0.0.1/", "http://127.0.0.1.example.com/",
                           "ftp://127.0.0.1/", "gopher://x/", "not a url", "file:///etc/passwd",
                           "https://bank.example.test@127.0.0.1/", "http://user:pw@127.0.0.1/"};
  for (const char* u : refused) {
    bool called = false;
    HttpRequest rq;
    rq.url = u;
    HttpClient::Default().Send(rq, [&](const HttpResponse& r) {
      called = true;
      EXPECT_TRUE(r.networkError()) << u;
    });
    EXPECT_FALSE(called) << "results arrive during the poll, not inside Send";
    // One frame is enough, because a refusal does not wait for the network.
    engine.StepFrames(1);
    EXPECT_TRUE(called) << u;
  }
  EXPECT_TRUE(url::IsLoopbackHost("localhost"));
  // The whole 127 block is loopback, not just its first address; a host name that merely begins
  // with such an address is not.
  EXPECT_TRUE(url::IsLoopbackHost("127.1.2.3"));
  EXPECT_TRUE(url::IsLoopbackHost("::1"));
  EXPECT_FALSE(url::IsLoopbackHost("127.0.0.1.nip.io"));
  EXPECT_FALSE(url::IsLoopbackHost("128.0.0.1"));
}

TEST(UrlForLog, TokensSignaturesAndAdvertisingIdsAreMaskedInLoggedUrls) {
  // Masking goes by parameter name and is not limited to one spelling or case: rta_token, Token
  // and secretKey are masked, while rta_event_id and app_key pass through. The fragment, empty
  // parameters and a trailing question mark stay as they were.
  struct Case {
    const char* url;
    const char* logged;
  } cases[] = {
      {"lazada://gw?c=1&rta_token=rta-5521&rta_event_id=e1", "lazada://gw?c=1&rta_token=***&rta_event_id=e1"},
      {"https://t.example/i?gaid=5f0c&sign=AB12&app_key=k#frag", "https://t.example/i?gaid=***&sign=***&app_key=k#frag"},
      {"https://x.example/a?access_token=t&Token=u&secretKey=s", "https://x.example/a?access_token=***&Token=***&secretKey=***"},
      {"https://x.example/plain", "https://x.example/plain"},
      {"https://x.example/a?", "https://x.example/a?"},
      {"https://x.example/a?flag&&n=2", "https://x.example/a?flag&&n=2"},
  };
  for (const Case& c : cases) EXPECT_EQ(url::ForLog(c.url), c.logged) << c.url;
}

// A proxy named by the environment never carries plain http (loopback only) in clear text.
TEST_F(HttpTest, PlainHttpNeverGoesThroughAnEnvironmentProxy) {
  LoopbackServer proxy;
  int proxied = 0;
  // Answers each request before routing, so anything sent to the proxy is counted and gets a 200.
  proxy.server.set_pre_routing_handler([&](const httplib::Request&, httplib::Response& rs) {
    ++proxied;
    rs.set_content("via proxy", "text/plain");
    return httplib::Server::HandlerResponse::Handled;
  });
  const std::string proxyUrl = "http://127.0.0.1:" + std::to_string(proxy.port);
  for (const char* name : {"http_proxy", "HTTP_PROXY", "ALL_PROXY"}) setenv(name, proxyUrl.c_str(), 1);
  HttpRequest direct;
  direct.url = server.Url("/hello?q=1");
  HttpResponse r = Run(direct);
  HttpRequest elsewhere;  // another loopback address, nobody listening there
  // Through the proxy this would succeed with "via proxy"; a network error therefore shows that
  // the client tried to connect directly.
  elsewhere.url = "http://127.0.0.2:" + std::to_string(ClosedPort()) + "/hello";
  HttpResponse refused = Run(elsewhere);
  // The environment belongs to the whole process, so the variables are removed before later tests
  // can see them.
  for (const char* name : {"http_proxy", "HTTP_PROXY", "ALL_PROXY"}) unsetenv(name);
  EXPECT_EQ(r.status, 200);
  EXPECT_EQ(r.body, "q=1;auth=");
  EXPECT_TRUE(refused.networkError()) << refused.status << " " << refused.body;
  EXPECT_EQ(proxied, 0);
}

TEST_F(HttpTest, DownloadsReplaceTheFileOnlyOnSuccess) {
  servicetest::TempDir dir;
  ASSERT_TRUE(Paths::SetPersistentDataPath(dir.str()));
  std::string target = dir.str() + "/WebCache/png/abc.png";
  auto f = HttpClient::Default().Download(server.Url("/hello?q=1"), target);
  ASSERT_TRUE(StepUntil(engine, [&] { return f.ready(); }));
  EXPECT_TRUE(f.value().ok());
  std::ifstream in(target);
  // The extra parentheses stop the line from being parsed as a function declaration.
  std::string content((std::istreambuf_iterator<char>(in)), {});
  EXPECT_EQ(content, "q=1;auth=");

  auto fail = HttpClient::Default().Download(server.Url("/fail"), target);
  ASSERT_TRUE(StepUntil(engine, [&] { return fail.ready(); }));
  EXPECT_EQ(fail.value().status, 500);
  // Opened anew because the first stream is already at its end and could still refer to a replaced
  // file.
  std::ifstream again(target);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(again)), {}), "q=1;auth=") << "a failed download changes nothing";
  int files = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(dir.str() + "/WebCache/png")) ++files;
  EXPECT_EQ(files, 1) << "no partial file is left behind";

  // The cached file reads back through file:// (only inside the data folder).
  HttpRequest fromCache;
  fromCache.url = url::FromPath(target);
  auto cached = Run(fromCache);
  EXPECT_EQ(cached.status, 200);
  EXPECT_EQ(cached.body, "q=1;auth=");
}

struct Fetcher : Component {
  std::string result;
  // The URL is taken by value, so the coroutine frame holds its own copy; a reference to the
  // caller's temporary would dangle once the routine suspends.
  Routine Fetch(std::string url) {
    const HttpResponse& r = co_await HttpClient::Default().Get(url);
    result = r.body;
  }
};

TEST_F(HttpTest, RoutinesAwaitRequests) {
  auto* fetcher = GameObject::Create("Fetcher")->AddComponent<Fetcher>();
  fetcher->StartRoutine(fetcher->Fetch(url::WithQuery(server.Url("/hello"), {{"q", "r"}})));
  // A non-empty body is the sign of completion, so a failed request with an empty body would end
  // in StepUntil giving up.
  ASSERT_TRUE(StepUntil(engine, [&] { return !fetcher->result.empty(); }));
  EXPECT_EQ(fetcher->result, "q=r;auth=");
}

}  // namespace
