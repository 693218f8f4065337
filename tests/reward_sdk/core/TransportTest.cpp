/*
 * Exercises how the SDK sends and answers text requests and how it hides private values in what it
 * logs. In the fixture tests a request goes through SDKTool::Start, a stepped frame brings it into
 * `sent`, Answer feeds a reply to the entry at a given index, and a further frame delivers the
 * text to the success or failure callback. Outcome gathers those texts, so each test can check
 * which callback ran and with what. The plain tests call the envelope, masking, colour and screen
 * helpers directly and need neither login nor engine.
 */
#include "SdkFixture.h"

#include "platform/log/Log.h"

using sdk::SDKTool;

namespace {
// Keeps every text handed to the success and failure callbacks, in order. The callbacks capture
// `this`, so an Outcome has to stay in place for as long as one of them may still be called.
struct Outcome {
  std::vector<std::string> ok, fail;
  SDKTool::TextAction Ok() {
    return [this](const std::string& s) { ok.push_back(s); };
  }
  SDKTool::TextAction Fail() {
    return [this](const std::string& s) { fail.push_back(s); };
  }
};
}  // namespace

// The first request finds no login at all, the second a default login info with no header set.
// Both must end in the failure callback with the same text, and nothing may reach `sent`.
TEST_F(SdkFixture, PostRefusedWithoutLoginOrHeader) {
  Outcome o;
  SDKTool::Start(SDKTool::SendPostRequest("http://127.0.0.1:9/overseas_game_service/api/x", "{}", o.Ok(), o.Fail()));
  sdk::FrameConst::SetLoginInfo(sdk::LoginInfo{});
  SDKTool::Start(SDKTool::SendPostRequest("http://127.0.0.1:9/overseas_game_service/api/x", "{}", o.Ok(), o.Fail()));
  engine.StepFrames(2);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(o.fail, (std::vector<std::string>{"login info is null", "login info is null"}));
}

TEST_F(SdkFixture, PostCarriesHeadersBodyAndTimeout) {
  LogIn();
  Outcome o;
  std::string url = sdk::FrameConst::ServerHost() + "/api/game/enter_sdk";
  SDKTool::Start(SDKTool::SendPostRequest(url, "{}", o.Ok(), o.Fail()));
  // An empty body is still a valid POST: it goes out as it is and keeps its Content-Type header.
  SDKTool::Start(SDKTool::SendPostRequest(url, "", o.Ok(), o.Fail()));
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 2u);
  const auto& r = sent[0].request;
  EXPECT_EQ(r.method, "POST");
  EXPECT_EQ(r.timeoutSeconds, 20);
  EXPECT_EQ(r.body, "{}");
  // The headers are compared as an ordered list, so Authorization has to come before Content-Type
  // and no further header may appear.
  EXPECT_EQ(r.headers, (std::vector<std::pair<std::string, std::string>>{
                           {"Authorization", sdk::FrameConst::AdHeader()}, {"Content-Type", "application/json"}}));
  EXPECT_EQ(sent[1].request.body, "");
  EXPECT_EQ(sent[1].request.headers.back().first, "Content-Type");
}

TEST_F(SdkFixture, PostOutcomes) {
  LogIn();
  // The HTTP status picks the callback, not the code inside the body: 200 with code 7 is a
  // success, 500 hands its body to the failure callback. Status 0 is a request that got no HTTP
  // reply, and there the transport's error text takes the place of the body.
  struct Case {
    int status;
    const char* body;
    const char* error;
    bool success;
    const char* text;
  } cases[] = {
      {200, R"({"code":0,"data":{"name":null}})", "", true, R"({"code":0,"data":{"name":null}})"},
      {200, R"({"code":7,"msg":"no"})", "", true, R"({"code":7,"msg":"no"})"},  // the caller reads the code
      {500, R"({"code":1,"msg":"x"})", "", false, R"({"code":1,"msg":"x"})"},
      {0, "", "Timeout was reached", false, "Timeout was reached"},
  };
  for (const auto& c : cases) {
    Outcome o;
    // Each case answers index 0, so requests left from the case before must be gone.
    sent.clear();
    SDKTool::Start(SDKTool::SendPostRequest(sdk::FrameConst::ServerHost() + "/api/x", "{}", o.Ok(), o.Fail()));
    engine.StepFrames(1);
    ASSERT_EQ(sent.size(), 1u);
    Answer(0, c.status, c.body, c.error);
    engine.StepFrames(1);
    EXPECT_EQ(c.success ? o.ok : o.fail, std::vector<std::string>{c.text}) << c.body;
    EXPECT_TRUE(c.success ? o.fail.empty() : o.ok.empty());
  }
}

// An empty Query and std::nullopt differ: the first still appends a bare "?", the second leaves
// the URL untouched. Reserved characters in values are percent-encoded, with a space as %20 and
// not as a plus sign.
TEST_F(SdkFixture, GetBuildsEscapedQueryAndRewritesNullMembers) {
  LogIn();
  Outcome o;
  std::string url = sdk::FrameConst::ServerHost() + "/api/ad_rebate/V1";
  SDKTool::Start(SDKTool::SendGetRequest(url, SDKTool::Query{{"page", "2"}, {"size", "20"}}, o.Ok(), o.Fail()));
  SDKTool::Start(SDKTool::SendGetRequest(url, SDKTool::Query{{"q", "a&b=c d"}}, o.Ok(), o.Fail()));
  SDKTool::Start(SDKTool::SendGetRequest(url, SDKTool::Query{}, o.Ok(), o.Fail()));
  SDKTool::Start(SDKTool::SendGetRequest(url, std::nullopt, o.Ok(), o.Fail()));
  SDKTool::Start(SDKTool::SendGetRequest("https://partner.example/m", std::nullopt, o.Ok(), o.Fail()));
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0].request.url, url + "?page=2&size=20");
  EXPECT_EQ(sent[1].request.url, url + "?q=a%26b%3Dc%20d");
  EXPECT_EQ(sent[2].request.url, url + "?");
  EXPECT_EQ(sent[3].request.url, url);
  EXPECT_EQ(sent[0].request.timeoutSeconds, 10);
  EXPECT_EQ(sent[0].request.headers.front().first, "Authorization");
  EXPECT_EQ(sent[4].request.headers.size(), 1u);  // Content-Type alone off the reward servers
  // Null stands in three places here. Only the object member "name" becomes an empty string; the
  // characters "null" inside a text and the null array element must survive, so a plain text
  // replacement would not do.
  Answer(0, 200, R"({"code":0,"data":{"name":null,"t":"a:null","list":[null]}})");
  // A failure with neither body nor error text still calls the failure callback, with an empty
  // string.
  Answer(1, 404, "", "");
  engine.StepFrames(1);
  EXPECT_EQ(o.ok, std::vector<std::string>{R"({"code":0,"data":{"name":"","t":"a:null","list":[null]}})"});
  EXPECT_EQ(o.fail, std::vector<std::string>{""});
}

TEST_F(SdkFixture, GetRefusedWithoutLogin) {
  Outcome o;
  SDKTool::Start(SDKTool::SendGetRequest("http://127.0.0.1:9/x", std::nullopt, o.Ok(), o.Fail()));
  engine.StepFrames(1);
  EXPECT_TRUE(sent.empty());
  // The GET refusal is worded differently from the POST one, and callers receive exactly this
  // text.
  EXPECT_EQ(o.fail, std::vector<std::string>{"logininfo is null"});
}

// A missing msg reads as an empty string, but a numeric code is required: without it, or with the
// code as a string, no envelope comes back.
TEST(SDKToolEnvelope, ParsesCodeMsgAndData) {
  auto e = SDKTool::ParseEnvelope(R"({"code":0,"data":{"a":1}})");
  ASSERT_TRUE(e);
  EXPECT_EQ(e->code, 0);
  EXPECT_EQ(e->msg, "");
  EXPECT_EQ(e->data["a"], 1);
  auto f = SDKTool::ParseEnvelope(R"({"code":3,"msg":"bad"})");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->code, 3);
  EXPECT_EQ(f->msg, "bad");
  for (const char* bad : {"", "not json", "[1]", R"({"msg":"x"})", R"({"code":"0"})"})
    EXPECT_FALSE(SDKTool::ParseEnvelope(bad)) << bad;
}

TEST(SDKToolHelpers, MaskBodyHexToColorIsPhone) {
  // Members are masked by their key at any depth shown here, and the rest of the document keeps
  // its values and order.
  EXPECT_EQ(SDKTool::MaskBody(R"({"data":{"email":"a@b.c","cardNo":"4111","amount":5,"accessToken":"t"}})"),
            R"({"data":{"email":"***","cardNo":"***","amount":5,"accessToken":"***"}})");
  EXPECT_EQ(SDKTool::MaskBody("plain"), "plain");
  // Eight hex digits are read as red, green, blue and alpha, each divided by 255: the last pair,
  // 80, is 128 / 255, about 0.5. Four digits give no colour.
  auto red = SDKTool::HexToColor("FF000080");
  ASSERT_TRUE(red);
  EXPECT_FLOAT_EQ((*red)[0], 1.0f);
  EXPECT_FLOAT_EQ((*red)[3], 128 / 255.0f);
  EXPECT_FALSE(SDKTool::HexToColor("FF00"));
  // The decision follows the screen's proportions: 1620 / 1080 is 1.5 and not a phone, 1920 / 1080
  // is about 1.78 and is one.
  EXPECT_FALSE(SDKTool::IsPhone(1080, 1620));
  EXPECT_TRUE(SDKTool::IsPhone(1080, 1920));
}

// A reply that does not parse is logged as its length and a head with every digit masked: the free-text mask
// would miss a spaced card number, a three-digit CVV and a date.
TEST(SDKToolHelpers, UnparsableRepliesAreLoggedWithoutTheirBody) {
  // The whole text is 97 bytes, which explains the logged lengths: 96 with the last brace cut off,
  // 98 with one invalid byte inserted, 103 with six characters appended.
  const std::string card =
      R"({"code":0,"msg":"","data":{"cardNumber":"4111 1111 1111 1111","cvc":"123","expiry":"2028-09-30"}})";
  const std::string url = "https://h.example/overseas_pay_service/api/withdraw_account/creditCardInfo";
  // The logged head is 24 characters long and ends in dots only if something was cut, so the
  // 16-byte HTML page appears whole. Bytes that are not valid text show as question marks, and an
  // empty reply logs as nothing.
  struct Case {
    std::string body;
    std::string logged;
  } cases[] = {
      {card.substr(0, card.size() - 1), "not JSON (96 bytes): {\"code\":*,\"msg\":\"\",\"data..."},
      {card.substr(0, 40) + "\xFF" + card.substr(40), "not JSON (98 bytes): {\"code\":*,\"msg\":\"\",\"data..."},
      {card + "}]junk", "not JSON (103 bytes): {\"code\":*,\"msg\":\"\",\"data..."},
      {"\xFF\xFE" + std::string("4111 1111 1111 1111 123"), "not JSON (25 bytes): ??**** **** **** **** **..."},
      {"<html>502</html>", "not JSON (16 bytes): <html>***</html>"},
      {"", ""},
  };
  for (const Case& c : cases) {
    // The outcome must not depend on the address: a damaged body is treated alike on the card
    // endpoint and elsewhere.
    EXPECT_EQ(SDKTool::MaskReply(url, c.body), c.logged) << c.body;
    EXPECT_EQ(SDKTool::MaskReply("https://h.example/api/other", c.body), c.logged) << c.body;
  }
  // Text that begins like JSON is a damaged body wherever it is logged; other messages keep the free-text mask.
  EXPECT_EQ(SDKTool::MaskBody(card.substr(0, 30)), "not JSON (30 bytes): {\"code\":*,\"msg\":\"\",\"data...");
  EXPECT_EQ(SDKTool::MaskBody("denied for 0812345678"), "denied for ***");
}

// Masking walks a reply with a stack of its own: a reply as deep as the JSON entry allows, JSON texts nested in
// texts included, is masked without recursing per level.
TEST(SDKToolHelpers, MaskingIsBoundedWhateverTheNesting) {
  std::string deep = R"({"token":"t0","a":)";
  // Each round opens an array and an object, so 120 rounds inside the outer object make 241
  // levels. The second loop closes them in reverse order to keep the text valid JSON.
  for (int i = 0; i < 120; ++i) deep += R"([{"cardNo":"4111","x":)";
  deep += "1";
  for (int i = 0; i < 120; ++i) deep += "}]";
  deep += "}";
  std::string masked = SDKTool::MaskReply("https://h.example/api/x", deep);
  EXPECT_EQ(masked.find("4111"), std::string::npos);
  EXPECT_EQ(masked.find("t0"), std::string::npos);
  // JSON in a text in a text ...: masked a few texts deep, then as free text.
  std::string inner = R"({"email":"a@b.example","n":"0812345678"})";
  // Each round turns the whole previous document into a string value, escaping its quotes once
  // more. The checks only ask that the secrets are gone, since the exact text depends on where
  // masking switches to free text.
  for (int i = 0; i < 6; ++i) inner = engine::json::Dump(engine::json::Json{{"cfg", inner}});
  masked = SDKTool::MaskBody(inner);
  EXPECT_EQ(masked.find("a@b.example"), std::string::npos) << masked;
  EXPECT_EQ(masked.find("0812345678"), std::string::npos) << masked;
}

TEST_F(SdkFixture, HeaderAndTokenAreMaskedInLogLines) {
  std::vector<std::string> lines;
  int hook = engine::log::AddHook([&](engine::log::Level, const std::string& m, const std::string&) { lines.push_back(m); });
  // The token and header are set before the line is logged, as the log masks the values currently
  // held. The token and signature also appear on their own in the line, so hiding the header alone
  // is not enough.
  sdk::LoginInfo info;
  info.accountDto.accessToken = "tok-123456";
  sdk::FrameConst::SetLoginInfo(info);
  sdk::FrameConst::SetAdHeader(R"({"prdId":"p","deviceId":"d","signature":"abcdef0123"})");
  engine::log::Debug("h=" + sdk::FrameConst::AdHeader() + " t=tok-123456 s=abcdef0123");
  // The hook writes to the local `lines`, so it is removed before the first ASSERT, which could
  // leave the test early.
  engine::log::RemoveHook(hook);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].find("tok-123456"), std::string::npos);
  EXPECT_EQ(lines[0].find("abcdef0123"), std::string::npos);
  EXPECT_EQ(lines[0].find("deviceId"), std::string::npos);
}
