#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "platform/json/JsonParse.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/records/LoginInfo.h"
#include "reward_sdk/extensions/malls/QXIntegralWallConfig.h"
#include "reward_sdk/extensions/tasks/QXNewcomerRecords.h"
#include "standins/ReplyMutator.h"
#include "tests/TestPaths.h"
#include "tests/fuzz/FuzzBudget.h"

namespace {

namespace sdk = Drelmo::Sorvik::QXSDK;
namespace ext = Drelmo::Sorvik::QXSDKExtends;
using engine::json::Json;

// Replies of the usual shapes: the stand-in's seed sections, each as the data of an envelope.
std::vector<std::string> Corpus() {
  std::vector<std::string> corpus = {
      R"({"code":0,"msg":"","data":{"coin":12.5,"list":[{"id":1,"title":"a"},{"id":2,"title":null}]}})",
      R"({"code":4002,"msg":"token","data":{}})",
      R"({"code":0,"msg":"","data":{"config":"{\"config\":{\"level\":3,\"title\":\"Clear {0} levels\"}}"}})",
      R"({"code":0,"msg":"","data":{"cardNumber":"4111 1111 1111 1111","cvc":"123","expiry":"2028-09-30"}})",
  };
  std::ifstream in(SourcePath("/assets/standin/seed.json"));
  std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (auto seed = engine::json::Parse(text); seed && seed->is_object())
    for (const auto& [name, section] : seed->items())
      corpus.push_back(engine::json::Dump(Json{{"code", 0}, {"msg", ""}, {"data", section}}));
  return corpus;
}

// Deepest nesting of a parsed value, counted with a stack of our own.
int Depth(const Json& root) {
  int deepest = 0;
  std::vector<std::pair<const Json*, int>> stack{{&root, 1}};
  while (!stack.empty()) {
    auto [j, d] = stack.back();
    stack.pop_back();
    if (!j->is_structured()) continue;
    deepest = std::max(deepest, d);
    for (const auto& e : *j) stack.push_back({&e, d + 1});
  }
  return deepest;
}

// Byte-level damage on top of the structured mutations: brackets, quotes, escapes and bytes anywhere.
std::string Bytes(std::string text, std::mt19937_64& rng) {
  static const std::string pieces[] = {"[", "{", "]", "}", "\"", "\\", ",", ":", "\xFF", "\\u0000", "\\ud800",
                                       "1e999999", "-", "nul", std::string(1, '\0')};
  int changes = 1 + static_cast<int>(rng() % 4);
  for (int i = 0; i < changes; ++i) {
    size_t at = text.empty() ? 0 : rng() % (text.size() + 1);
    const std::string& piece = pieces[rng() % std::size(pieces)];
    if (rng() % 2 && at < text.size())
      text.replace(at, 1, piece);
    else
      text.insert(at, piece);
  }
  return text;
}

// Everything the program does with a reply before a page sees it, and the readers of a few records.
void ReadEveryWay(const std::string& text) {
  std::string error;
  auto parsed = engine::json::Parse(text, &error);
  auto plain = engine::ParsePlainJson(text);
  EXPECT_EQ(parsed.has_value(), plain.has_value());
  if (parsed) {
    EXPECT_LE(Depth(*parsed), engine::kJsonMaxDepth);
    Json copy = *parsed;
    EXPECT_EQ(engine::json::Dump(copy), engine::json::Dump(*parsed));
  } else {
    EXPECT_FALSE(error.empty());
  }
  auto envelope = sdk::SDKTool::ParseEnvelope(text);
  if (envelope) {
    engine::json::FromJson<sdk::LoginInfo>(envelope->data);
    engine::json::FromJson<ext::QXIntegralWallConfig>(envelope->data);
    engine::json::FromJson<ext::QXnewcomerTask>(envelope->data);
  }
  engine::json::ReadRecord<sdk::LoginInfo>(text);
  sdk::SDKTool::RewriteNulls(text);
  std::string masked = sdk::SDKTool::MaskReply("https://h.example/api/withdraw_account/creditCardInfo", text);
  // Card data never reaches a log line, whether the reply parses or not.
  for (const char* secret : {"4111", "2028-09-30"}) EXPECT_EQ(masked.find(secret), std::string::npos) << masked;
  sdk::SDKTool::MaskBody(text);
}

TEST(JsonEntryFuzz, SeededMutationsOfRepliesNeverCrashAndStayWithinTheBound) {
  const FuzzBudget budget = FuzzBudget::Of("JsonEntryFuzz", 3000);
  std::mt19937_64 rng(budget.seed);
  const std::vector<std::string> corpus = Corpus();
  ASSERT_GT(corpus.size(), 10u);
  sdk::SDKTool::MaskWholeReply("/api/withdraw_account/creditCardInfo");
  int refused = 0;
  for (int i = 0; i < budget.inputs; ++i) {
    const std::string& base = corpus[rng() % corpus.size()];
    auto kind = static_cast<standin::Mutation>(rng() % standin::kMutationCount);
    std::string text = standin::MutateReply(base, kind, rng());
    // A second mutation of the result, or byte damage, now and then.
    if (rng() % 3 == 0) text = standin::MutateReply(text, static_cast<standin::Mutation>(rng() % standin::kMutationCount), rng());
    if (rng() % 4 == 0) text = Bytes(text, rng);
    SCOPED_TRACE("input " + std::to_string(i) + " (" + standin::MutationName(kind) + ", " +
                 std::to_string(text.size()) + " bytes): " + text.substr(0, 120));
    ASSERT_NO_THROW(ReadEveryWay(text));
    if (!engine::json::Parse(text)) ++refused;
    if (HasFatalFailure() || HasNonfatalFailure()) break;
  }
  // The deep and damaged inputs were refused, the others read.
  EXPECT_GT(refused, 0);
  EXPECT_LT(refused, budget.inputs);
}

}  // namespace
