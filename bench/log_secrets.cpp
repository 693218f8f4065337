// Log lines masked against the secrets list after N re-signs of the request header: the cost per line stays the
// same whether the header was signed once or 10,000 times.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/HeaderUtils.h"

namespace {

namespace sdk = Drelmo::Sorvik::QXSDK;

void BM_TenThousandLinesAfterResigns(benchmark::State& state) {
  engine::Settings::Reset({{"keys", {{"signingKey", "Pl7Rk2Vq9Xs4Tm8N"}}}});
  engine::log::SetStderrLevel(engine::log::Level::Error);
  sdk::FrameConst::Reset();
  const std::string base = R"({"prdId":"pellory","deviceId":"device-0001","token":"access-token-0001"})";
  for (int t = 0; t < state.range(0); ++t)
    sdk::FrameConst::SetAdHeader(sdk::HeaderUtils::SignHeader(base, 1700000000 + t, "Pl7Rk2Vq9Xs4Tm8N"));
  const std::string line =
      "POST http://127.0.0.1:18080/overseas_game_service/api/box/open header=" + sdk::FrameConst::AdHeader() +
      " body={\"sceneType\":\"BubbleBox\",\"amount\":12.5,\"note\":\"a reply line of ordinary length\"}";
  for (auto _ : state)
    for (int i = 0; i < 10000; ++i) engine::log::Debug(line);
  state.counters["secrets"] = static_cast<double>(engine::log::SecretCount());
  sdk::FrameConst::Reset();
  engine::log::ClearSecrets();
  engine::Settings::Reset();
}
BENCHMARK(BM_TenThousandLinesAfterResigns)->Arg(1)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
