/*
 * Tests how LazadaUtils asks a partner for an offer: which parameters are sent, how they are
 * signed, how a reply becomes one LazadaBean and what reaches the log. The Lazada tests find the
 * request in sent and reply through Answer, while LazadaStandin runs the same call against a local
 * server that checks the signature. Host, keys and campaigns come from the partners.lazada
 * settings, so PartnerSettings must run before a request is built.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/crypto/Digest.h"
#include "platform/log/Log.h"
#include "reward_sdk/extensions/malls/LazadaUtils.h"
#include "standins/Server.h"
#include "tests/reward_sdk/core/SdkFixture.h"
#include "tests/reward_sdk/core/StandinSdkFixture.h"
#include "tests/TestPaths.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using engine::json::Json;

namespace {

// The links all end in the campaign id, so a link in an offer shows which campaign it was taken
// from.
Json Campaign(const std::string& id, const std::string& type) {
  return {{"campaign_id", id},
          {"campaign_type", type},
          {"deeplink", "lazada://gw?c=" + id},
          {"click_url", "http://p.test/click?c=" + id},
          {"impression_tracking_url", "http://p.test/imp?c=" + id},
          {"click_tracking_url", "http://p.test/ct?c=" + id}};
}

void PartnerSettings(const std::string& host) {
  engine::Settings::Set("partners.lazada",
                        Json{{"host", host},
                             {"appKey", "123456"},
                             {"appSecret", "Secret0123456789Secret0123456789"},
                             {"memberId", "100200300"},
                             {"campaigns", Json::array({Campaign("11", "App Install"), Campaign("22", "Retargeting"),
                                                        Campaign("33", "Retargeting")})}});
  engine::log::AddSecret("Secret0123456789Secret0123456789");
}

class Lazada : public SdkFixture {
 protected:
  void SetUp() override {
    SdkFixture::SetUp();
    PartnerSettings("http://partner.test");
    // The hook captures this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    hook = engine::log::AddHook([this](engine::log::Level, const std::string& m, const std::string&) {
      lines.push_back(m);
    });
  }
  void TearDown() override {
    engine::log::RemoveHook(hook);
    SdkFixture::TearDown();
  }
  std::string Param(const LazadaUtils::Params& p, const std::string& key) {
    for (const auto& [k, v] : p)
      if (k == key) return v;
    // A marker in place of an empty string lets the tables tell a missing parameter from one sent
    // empty.
    return "<absent>";
  }
  int hook = 0;
  std::vector<std::string> lines;
};

TEST_F(Lazada, SignsTheSortedNonEmptyPairsAsUpperCaseHex) {
  // The pairs are out of order and idfa is empty, so the expected value depends on SignRequest
  // sorting them and leaving out the empty one. The path is signed too.
  LazadaUtils::Params p{{"app_key", "1"}, {"timestamp", "2"}, {"sign_method", "sha256"}, {"country", "ID"},
                        {"member_id", "3"}, {"gaid", "g"},     {"campaign_id_list", R"(["x"])"}, {"idfa", ""}};
  EXPECT_EQ(LazadaUtils::SignRequest(p, "secret", "/marketing/rta/adrequest"),
            "2D90AFC18AE73FC286802D35089202220A2EC07740A12E9F6B5BA663AC5806D6");
}

TEST_F(Lazada, ParametersCarryOneAdvertisingIdAndTheCampaignListInTableOrder) {
  // gaid wins when both ids are known, and an empty id is left out instead of being sent with no
  // value.
  struct Case {
    std::string gaid, idfa, wantGaid, wantIdfa;
  } cases[] = {{"g-1", "i-1", "g-1", "<absent>"}, {"", "i-1", "<absent>", "i-1"}, {"", "", "<absent>", "<absent>"}};
  for (const auto& c : cases) {
    auto p = LazadaUtils::BuildParams(c.gaid, c.idfa, "ID", 1700000000123);
    EXPECT_EQ(Param(p, "gaid"), c.wantGaid);
    EXPECT_EQ(Param(p, "idfa"), c.wantIdfa);
    EXPECT_EQ(p.front(), (std::pair<std::string, std::string>{"app_key", "123456"}));
    EXPECT_EQ(Param(p, "timestamp"), "1700000000123");
    EXPECT_EQ(Param(p, "member_id"), "100200300");
    EXPECT_EQ(Param(p, "campaign_id_list"), R"(["11","22","33"])");
    EXPECT_EQ(p.back().first, "sign");
    // The signature can't cover itself, so the last pair is cut off and the rest signed again for
    // comparison.
    LazadaUtils::Params unsigned_(p.begin(), p.end() - 1);
    EXPECT_EQ(p.back().second, LazadaUtils::SignRequest(unsigned_, "Secret0123456789Secret0123456789",
                                                         "/marketing/rta/adrequest"));
  }
}

TEST_F(Lazada, RepliesEndInOneFinishWithTheOfferOrShowFalse) {
  const std::string token = R"("token":"tk-9")";
  // Failures such as invalid JSON, a 502 or a time-out with status 0 must still end in one
  // callback, or the caller would go on waiting. A targeted campaign gives no offer when the
  // settings don't list it: 99 is none of 11, 22 and 33.
  struct Case {
    const char* name;
    int status;
    std::string body, error;
    std::string campaign;  // empty: show false
  } cases[] = {
      {"third of three", 200,
       R"({"code":"0","data":{"target_list":[{"campaign_id":"11","target":false},{"campaign_id":"22","target":false},)"
       R"({"campaign_id":"33","target":true}],)" + token + "}}", "", "33"},
      {"null tips", 200, R"({"code":"0","data":{"target_list":[{"campaign_id":"22","tips":null,"target":true}],)" + token + "}}", "", "22"},
      {"code 1", 200, R"({"code":"1","data":{"target_list":[{"campaign_id":"11","target":true}]}})", "", ""},
      {"none targeted", 200, R"({"code":"0","data":{"target_list":[{"campaign_id":"11","target":false}]}})", "", ""},
      {"invalid JSON", 200, "<html>busy", "", ""},
      {"unknown campaign", 200, R"({"code":"0","data":{"target_list":[{"campaign_id":"99","target":true}]}})", "", ""},
      {"HTTP error", 502, "{}", "", ""},
      {"time-out", 0, "", "timed out", ""},
  };
  for (const auto& c : cases) {
    // Answer(0, ...) replies to the first request in the list, so those of earlier rows must go.
    sent.clear();
    std::vector<LazadaBean> got;
    // Collecting the results in a vector makes a second callback visible.
    LazadaUtils::RatRequest("gaid-7&x", "ID", [&](const LazadaBean& b) { got.push_back(b); });
    ASSERT_EQ(sent.size(), 1u) << c.name;
    EXPECT_EQ(sent[0].request.method, "GET");
    EXPECT_EQ(sent[0].request.timeoutSeconds, 30);
    for (const auto& [k, v] : sent[0].request.headers) EXPECT_NE(k, "Authorization");
    Answer(0, c.status, c.body, c.error);
    ASSERT_EQ(got.size(), 1u) << c.name;
    EXPECT_EQ(got[0].show, !c.campaign.empty()) << c.name;
    if (c.campaign.empty()) {
      // Comparing the whole bean shows that no field of a refused reply is passed on, such as
      // campaign 11 in the "code 1" row.
      EXPECT_EQ(got[0], LazadaBean{}) << c.name;
      continue;
    }
    EXPECT_EQ(got[0].campaignId, c.campaign);
    EXPECT_EQ(got[0].token, "tk-9");
    // The reply names only the campaign and the token; links and type are looked up in the
    // settings by that id.
    EXPECT_EQ(got[0].deeplink, "lazada://gw?c=" + c.campaign);
    EXPECT_EQ(got[0].clickTrackingUrl, "http://p.test/ct?c=" + c.campaign);
    EXPECT_EQ(got[0].campaignType, "Retargeting");
    EXPECT_EQ(got[0].eventId.size(), 32u);
    EXPECT_EQ(got[0].eventId.find_first_not_of("0123456789abcdef"), std::string::npos);
  }
}

TEST_F(Lazada, TheUrlEncodesValuesAndTheLogHidesIdsSignAndSecret) {
  LazadaUtils::RatRequest("gaid-7&x=1", "ID", [](const LazadaBean&) {});
  ASSERT_EQ(sent.size(), 1u);
  const std::string& url = sent[0].request.url;
  EXPECT_EQ(url.rfind("http://partner.test/rest/marketing/rta/adrequest?app_key=123456&", 0), 0u) << url;
  // Left as it is, the value gaid-7&x=1 would split into two parameters, so & must become %26 and
  // = must become %3D.
  EXPECT_NE(url.find("gaid=gaid-7%26x%3D1&"), std::string::npos) << url;
  EXPECT_NE(url.find("campaign_id_list=%5B%2211%22"), std::string::npos) << url;
  Answer(0, 200, R"({"code":"0","data":{"target_list":[]}})");
  // Takes all that follows the six characters of "&sign=", which works only while sign is the last
  // parameter.
  std::string sign = url.substr(url.find("&sign=") + 6);
  // Without this flag the test would pass even if no line mentioned the request.
  bool logged = false;
  for (const auto& line : lines) {
    if (line.find("rta/adrequest") == std::string::npos) continue;
    logged = true;
    EXPECT_EQ(line.find("gaid-7"), std::string::npos) << line;
    EXPECT_EQ(line.find(sign), std::string::npos) << line;
    EXPECT_EQ(line.find("Secret0123456789"), std::string::npos) << line;
    EXPECT_NE(line.find("gaid=***"), std::string::npos) << line;
  }
  EXPECT_TRUE(logged);
}

// The stand-in partner checks the sign over the decoded values, the app key and the member id.
class LazadaStandin : public StandinSdkFixture {};

TEST_F(LazadaStandin, TheStandinAcceptsTheSignedRequestAndRefusesAnotherKeySecretOrMember) {
  standin::Options o;
  // The process id keeps test runs side by side from sharing one database, and a file left by an
  // earlier run is removed before the server opens it.
  o.dbPath = (std::filesystem::temp_directory_path() / ("lazada-" + std::to_string(::getpid()) + ".sqlite")).string();
  std::filesystem::remove(o.dbPath);
  o.seedPath = SourcePath("/assets/standin/seed.json");
  o.signingKey = kKey;
  o.lazadaSecret = "Secret0123456789Secret0123456789";
  o.lazadaAppKey = "123456";
  o.lazadaMemberId = "100200300";
  standin::Server partner(o);
  // Port 0 lets the system choose a free port, which Port() then gives for the host setting.
  ASSERT_GT(partner.Start(0), 0);
  engine::Settings::Set("server.override", "");  // loopback partner hosts would follow the fixture's server
  PartnerSettings("http://127.0.0.1:" + std::to_string(partner.Port()) + "/lazada");
  // The changed list has to be stored back, because an offer for a campaign absent from the
  // settings would come out as show false.
  auto campaigns = engine::Settings::GetJson("partners.lazada.campaigns");
  campaigns[1]["campaign_id"] = "12345678901234";  // the seed's targeted campaign
  engine::Settings::Set("partners.lazada.campaigns", campaigns);

  // The second row is signed with the right secret but for member 999, so its refusal shows that
  // the member id itself is checked. The last row has the right ids and fails on the signature
  // alone.
  struct Case {
    std::string appKey, secret, member;
    bool show;
  } cases[] = {
      {"123456", "Secret0123456789Secret0123456789", "100200300", true},
      {"123456", "Secret0123456789Secret0123456789", "999", false},
      {"654321", "Secret0123456789Secret0123456789", "100200300", false},
      {"123456", "Another0123456789Another0123456", "100200300", false},
  };
  for (const auto& c : cases) {
    engine::Settings::Set("partners.lazada.appKey", c.appKey);
    engine::Settings::Set("partners.lazada.appSecret", c.secret);
    engine::Settings::Set("partners.lazada.memberId", c.member);
    std::optional<LazadaBean> got;
    // The id holds &, = and a space, so the signatures would differ if one side signed encoded
    // values and the other decoded ones.
    LazadaUtils::RatRequest("g&a=b c", "ID", [&](const LazadaBean& b) { got = b; });
    // The reply comes over a real connection, so the program has to be stepped until the callback
    // has run.
    ASSERT_TRUE(StepUntil([&] { return got.has_value(); })) << c.appKey << " " << c.member;
    EXPECT_EQ(got->show, c.show) << c.appKey << " " << c.secret << " " << c.member;
    if (got->show) {
      EXPECT_EQ(got->campaignId, "12345678901234");
      EXPECT_EQ(got->token, "rta-token-5521");
    }
  }
  partner.Stop();
  std::filesystem::remove(o.dbPath);
}

}  // namespace
