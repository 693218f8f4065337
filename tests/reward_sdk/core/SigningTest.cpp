#include <gtest/gtest.h>

#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "platform/crypto/Digest.h"
#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/HeaderUtils.h"

namespace sdk = Drelmo::Sorvik::QXSDK;
using sdk::HeaderUtils;

TEST(HeaderUtils, UrlEncodeTable) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"a=b c&d", "a%3Db c%26d"},
      {"é", "%C3%A9"},
      {"AZaz09 ()*-._~", "AZaz09 ()*-._~"},
      {"@&;:<>=?\"'/\\!#%+$,{}|^[]`", "%40%26%3B%3A%3C%3E%3D%3F%22%27%2F%5C%21%23%25%2B%24%2C%7B%7D%7C%5E%5B%5D%60"},
      {"\n\t", "%0A%09"},
      {"\xF0\x9F\x98\x80", "%EF%BF%BD%EF%BF%BD"},  // each half of a surrogate pair stands alone
      {"\xFF", "%EF%BF%BD"},
  };
  for (const auto& c : cases) EXPECT_EQ(HeaderUtils::UrlEncode(c.in), c.out) << c.in;
}

TEST(HeaderUtils, SignsTheEncodedTextAndKeepsKeyOrder) {
  std::string header = R"({"prdId":"18","a":1,"deviceId":"dev|1","timestamp":"old"})";
  std::string signedOnce = HeaderUtils::SignHeader(header, 1700000000, "K3y16charsSecret");
  std::string expected = engine::crypto::Md5Hex(
      HeaderUtils::UrlEncode("prdId=18&deviceId=dev|1&timestamp=1700000000&key=K3y16charsSecret"));
  EXPECT_EQ(signedOnce, R"({"prdId":"18","a":1,"deviceId":"dev|1","timestamp":"1700000000","signature":")" +
                            expected + "\"}");
  // Twice within one second: the same text, one timestamp and one signature.
  EXPECT_EQ(HeaderUtils::SignHeader(signedOnce, 1700000000, "K3y16charsSecret"), signedOnce);
}

TEST(HeaderUtils, NonTextIdsSignAsEmptyAndBadHeadersStay) {
  std::string s = HeaderUtils::SignHeader(R"({"prdId":18,"deviceId":"d"})", 5, "k");
  auto j = engine::json::Parse(s);
  ASSERT_TRUE(j);
  EXPECT_EQ((*j)["signature"], HeaderUtils::ToMD5("prdId=&deviceId=d&timestamp=5&key=k"));
  EXPECT_EQ((*j)["prdId"], 18);
  EXPECT_EQ(HeaderUtils::SignHeader("[1,2]", 5, "k"), "[1,2]");
  EXPECT_EQ(HeaderUtils::SignHeader("not json", 5, "k"), "not json");
}

TEST(HeaderUtils, ChangeHeaderWithoutHeaderDoesNothing) {
  sdk::FrameConst::Reset();
  HeaderUtils::ChangeHeader();
  EXPECT_EQ(sdk::FrameConst::AdHeader(), "");
  sdk::FrameConst::SetAdHeader(R"({"prdId":"p","deviceId":"d"})");
  HeaderUtils::ChangeHeader();
  EXPECT_NE(sdk::FrameConst::AdHeader().find("\"signature\":\""), std::string::npos);
  sdk::FrameConst::Reset();
}

// The server takes a signature once: signings in quick succession still differ, each a later second.
TEST(HeaderUtils, EachReSigningHasItsOwnTimestamp) {
  sdk::FrameConst::Reset();
  sdk::FrameConst::SetAdHeader(R"({"prdId":"p","deviceId":"d"})");
  std::vector<std::int64_t> stamps;
  std::set<std::string> signatures;
  for (int k = 0; k < 5; ++k) {
    HeaderUtils::ChangeHeader();
    auto j = engine::json::Parse(sdk::FrameConst::AdHeader());
    ASSERT_TRUE(j);
    stamps.push_back(std::stoll((*j)["timestamp"].get<std::string>()));
    signatures.insert((*j)["signature"].get<std::string>());
  }
  EXPECT_EQ(signatures.size(), 5u);
  for (size_t k = 1; k < stamps.size(); ++k) EXPECT_GT(stamps[k], stamps[k - 1]);
  EXPECT_LE(stamps.back() - std::time(nullptr), 5) << "within the server's window";
  sdk::FrameConst::Reset();
}

TEST(HeaderUtils, ReSigningKeepsOneLogSecretPerKind) {
  engine::log::ClearSecrets();
  sdk::FrameConst::Reset();
  const std::string base = R"({"prdId":"p","deviceId":"d","token":"tok-4711"})";
  sdk::FrameConst::SetAdHeader(HeaderUtils::SignHeader(base, 1, "k"));
  const size_t afterOne = engine::log::SecretCount();
  std::string last;
  for (int t = 2; t <= 2000; ++t) {
    last = HeaderUtils::SignHeader(sdk::FrameConst::AdHeader(), t, "k");
    sdk::FrameConst::SetAdHeader(last);
  }
  EXPECT_EQ(engine::log::SecretCount(), afterOne);
  auto j = engine::json::Parse(last);
  ASSERT_TRUE(j);
  const std::string signature = (*j)["signature"].get<std::string>();
  const std::string first = (*engine::json::Parse(HeaderUtils::SignHeader(base, 1, "k")))["signature"];
  EXPECT_EQ(engine::log::Mask("h=" + last + " s=" + signature + " t=tok-4711"), "h=*** s=*** t=***");
  EXPECT_EQ(engine::log::Mask(first), first);  // the first header's signature is no longer listed
  sdk::FrameConst::Reset();
  engine::log::ClearSecrets();
}

TEST(FrameConst, HostSelectionTable) {
  // customHost comes from the "server.customHost" setting over the login configuration's own; an empty setting
  // leaves the configuration's value in place.
  struct Case {
    bool isDebug;
    const char* customHost;
    const char* configHost;
    const char* host;
    const char* center;
  } cases[] = {
      {false, "", "", "https://prod", "https://center"},
      {false, "https://custom/", "", "https://custom", "https://center"},
      {false, "", "https://config", "https://config", "https://center"},
      {false, "https://custom", "https://config", "https://custom", "https://center"},
      {true, "https://custom", "", "https://test", "https://test"},
      {true, "", "https://config", "https://test", "https://test"},
  };
  for (const auto& c : cases) {
    engine::Settings::Reset({{"server",
                              {{"testHost", "https://test"}, {"productionHost", "https://prod"},
                               {"centerHost", "https://center"}, {"customHost", c.customHost}}},
                             {"sdk", {{"loginConfig", {{"isDebug", c.isDebug}, {"customHost", c.configHost}}}}}});
    EXPECT_EQ(sdk::FrameConst::Host(), c.host) << c.customHost << " / " << c.configHost;
    EXPECT_EQ(sdk::FrameConst::ServerHost(), std::string(c.host) + "/overseas_game_service");
    EXPECT_EQ(sdk::FrameConst::CoinServerHost(), std::string(c.host) + "/overseas_coin_service");
    EXPECT_EQ(sdk::FrameConst::AttributionServerHost(), std::string(c.center) + "/overseas_attribution_service");
  }
  // The server override reaches every host, the custom one included.
  engine::Settings::Reset({{"server", {{"productionHost", "https://prod"}, {"customHost", "https://c"},
                                       {"override", "http://127.0.0.1:5"}}},
                           {"sdk", {{"loginConfig", {{"isDebug", false}}}}}});
  EXPECT_EQ(sdk::FrameConst::Host(), "http://127.0.0.1:5");
  EXPECT_TRUE(sdk::FrameConst::IsRewardServerUrl("http://127.0.0.1:5/overseas_game_service/api/x"));
  EXPECT_FALSE(sdk::FrameConst::IsRewardServerUrl("http://127.0.0.1:55/api"));
  engine::Settings::Reset();
}
