// HTTP client: the per-frame cost when idle, and many concurrent loopback requests.
#include <benchmark/benchmark.h>
#include <httplib.h>

#include <thread>

#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"
#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"

using namespace engine;

namespace {

// Poll of a client with nothing in flight (what every frame pays).
void BM_IdlePoll(benchmark::State& state) {
  HttpClient client;
  for (auto _ : state) client.Poll();
}
BENCHMARK(BM_IdlePoll);

// A whole headless frame with the services installed and nothing to do.
void BM_IdleFrameWithServices(benchmark::State& state) {
  Settings::Reset();
  KeyValueStore::OpenInMemory();
  Engine engine;
  InstallServices(engine);
  for (auto _ : state) engine.StepFrames(1);
  KeyValueStore::Close();
}
BENCHMARK(BM_IdleFrameWithServices);

// `range(0)` GET requests started at once against a loopback server; all must succeed.
void BM_ConcurrentLoopbackRequests(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  httplib::Server server;
  server.new_task_queue = [] { return new httplib::ThreadPool(64); };
  server.set_keep_alive_timeout(1);
  server.set_tcp_nodelay(true);
  server.Get("/r", [](const httplib::Request& rq, httplib::Response& rs) {
    rs.set_content("ok " + rq.get_param_value("i"), "text/plain");
  });
  int port = server.bind_to_any_port("127.0.0.1");
  std::thread thread([&] { server.listen_after_bind(); });
  while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  std::string base = "http://127.0.0.1:" + std::to_string(port) + "/r?i=";

  // cpp-httplib listens with a backlog of 5: more simultaneous connects can lose a SYN and wait a second for
  // its retry, which would measure the server, not the client.
  HttpClient client;
  HttpClient::Options options;
  options.maxConnectionsPerHost = 4;
  client.SetOptions(options);
  for (auto _ : state) {
    int succeeded = 0, finished = 0;
    std::string firstError;
    for (int i = 0; i < count; ++i)
      client.Send({.method = "GET", .url = base + std::to_string(i), .headers = {}, .body = {}, .timeoutSeconds = 20,
                   .maxBodyBytes = 0, .downloadPath = {}, .onProgress = {}},
                  [&, i](const HttpResponse& r) {
                    ++finished;
                    if (r.ok() && r.body == "ok " + std::to_string(i))
                      ++succeeded;
                    else if (firstError.empty())
                      firstError = std::to_string(r.status) + " " + r.error;
                  });
    while (finished < count) {
      client.WaitForActivity(5);
      client.Poll();
    }
    if (succeeded != count) {
      static std::string message;
      message = std::to_string(count - succeeded) + " requests failed, first: " + firstError;
      state.SkipWithError(message.c_str());
      break;
    }
  }
  state.SetItemsProcessed(state.iterations() * count);
  server.stop();
  thread.join();
}
BENCHMARK(BM_ConcurrentLoopbackRequests)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
