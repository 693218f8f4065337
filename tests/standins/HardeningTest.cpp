#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "standins/Faults.h"
#include "tests/standins/StandinFixture.h"

// A hostile peer's requests: each gets the error envelope (or a clamped answer), the server stays up, the ledger
// never goes below zero nor to infinity.
namespace standin::test {
namespace {

const std::string G = "/overseas_game_service";
const std::string C = "/overseas_coin_service";

class HardeningTest : public StandinTest {
 protected:
  bool StaysUp() { return Control("GET", "state").value("code", -1) == 0; }
};

TEST_F(HardeningTest, HugeOrNegativePagesAreClampedNotFatal) {
  for (const char* value : {"0", "-1", "2147483648", "9223372036854775807", "9223372036854775808", "1e300"}) {
    const std::string v = value;
    for (const std::string& path : {G + "/api/invitation_ad/coin_start?pageNum=" + v + "&pageSize=" + v,
                                    G + "/api/invitation_ad/rank?pageNum=" + v + "&pageSize=" + v,
                                    G + "/api/invitation_ad/coin_record?pageNum=" + v + "&pageSize=" + v}) {
      Json reply = Get(path);
      ASSERT_TRUE(reply.is_object()) << path;
      EXPECT_TRUE(reply.contains("code")) << path;
    }
    Json reply = Post(G + "/api/invitation", R"({"data":{"pageNo":)" + v + R"(,"pageSize":)" + v + "}}");
    ASSERT_TRUE(reply.is_object()) << v;
    if (reply["code"] == 0) {
      EXPECT_LE(reply["data"]["friendInviteds"].size(), 100u) << v;
    }
    ASSERT_TRUE(StaysUp()) << v;
  }
  // The first page of one row, and the page past the end, as a client would see them.
  EXPECT_EQ(Get(G + "/api/invitation_ad/rank?pageNum=0&pageSize=1")["data"].size(), 1u);
  EXPECT_TRUE(Get(G + "/api/invitation_ad/rank?pageNum=9223372036854775807&pageSize=100")["data"].empty());
}

TEST_F(HardeningTest, OversizeBodyGets413WithTheEnvelope) {
  auto res = client_->Post((G + "/api/game/enter_sdk").c_str(), Auth(header_), std::string(5u << 20, 'x'),
                           "application/json");
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 413);
  EXPECT_EQ(ParseOrNull(res->body).value("code", 0), 413);
  EXPECT_TRUE(StaysUp());
}

// The cap holds however a body is sent: with a length or chunked, the body past 4 MiB is refused and kept nowhere;
// a chunked body within it is taken as any other.
TEST_F(HardeningTest, ChunkedBodyPastTheCapGets413AndIsNotKept) {
  auto chunked = [&](size_t total) {
    const std::string piece(64u << 10, 'x');
    return client_->Post((G + "/api/game/enter_sdk").c_str(), Auth(header_),
                         [&, sent = size_t{0}](size_t, httplib::DataSink& sink) mutable {
                           if (sent >= total) {
                             sink.done();
                             return true;
                           }
                           size_t n = std::min(piece.size(), total - sent);
                           sent += n;
                           return sink.write(piece.data(), n);
                         },
                         "application/json");
  };
  Control("DELETE", "requests");
  auto res = chunked(5u << 20);
  ASSERT_TRUE(res) << httplib::to_string(res.error());
  EXPECT_EQ(res->status, 413);
  EXPECT_EQ(ParseOrNull(res->body).value("code", 0), 413);
  // A body far past the cap is read only so far, then the connection goes: either way nothing of it is taken.
  auto huge = chunked(200u << 20);
  if (huge) {
    EXPECT_EQ(huge->status, 413);
  }
  EXPECT_TRUE(Control("GET", "requests")["data"].empty());

  const std::string body = R"({"data":{"gameCode":"Slot"}})";
  auto small = client_->Post((G + "/api/game/enter_sdk").c_str(), Auth(header_),
                             [&](size_t, httplib::DataSink& sink) {
                               sink.write(body.data(), body.size());
                               sink.done();
                               return true;
                             },
                             "application/json");
  ASSERT_TRUE(small);
  EXPECT_EQ(ParseOrNull(small->body).value("code", -1), 0) << small->body;
  Json logged = Control("GET", "requests")["data"];
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0]["body"], body);
  EXPECT_TRUE(StaysUp());
}

// One signed header books once: the same one again is refused within its window, a fresh signing is taken.
TEST_F(HardeningTest, ASignedHeaderIsTakenOnce) {
  const std::string rebate = G + "/api/ad_rebate/finished";
  const double before = BalanceOf("coin");
  Json once = Signed(header_);
  EXPECT_EQ(Send("GET", rebate, "", once)["code"], 0);
  const double paid = BalanceOf("coin");
  EXPECT_GT(paid, before);
  Json again = Send("GET", rebate, "", once);
  EXPECT_EQ(again["code"], kErrBadSignature);
  EXPECT_EQ(again["msg"], "signature already used");
  EXPECT_EQ(Send("POST", rebate, R"({"data":{"gameCode":"new_lucky_wheel"}})", once)["code"], kErrBadSignature);
  EXPECT_EQ(BalanceOf("coin"), paid);
  // Another device's header of the same second is its own.
  Json other = Login("device-2")["header"];
  other["timestamp"] = once["timestamp"];
  other["signature"] = HeaderSignature(other.value("prdId", ""), "device-2", once["timestamp"].get<std::string>(), kTestKey);
  EXPECT_EQ(Send("GET", rebate, "", other)["code"], 0);
  EXPECT_EQ(Send("GET", rebate, "", Signed(header_))["code"], 0);
  EXPECT_GT(BalanceOf("coin"), paid);
}

TEST(RequestLogBound, KeepsTheNewestWithinItsBytes) {
  RequestLog log(5000, 10u << 20);
  for (int k = 0; k < 25; ++k) {
    RecordedRequest r;
    r.path = "/p" + std::to_string(k);
    r.body = std::string(1u << 20, 'b');
    log.Add(std::move(r));
  }
  EXPECT_LE(log.bytes(), 10u << 20);
  Json kept = log.List(0, "");
  ASSERT_FALSE(kept.empty());
  EXPECT_EQ(kept.back()["path"], "/p24");
  EXPECT_GE(kept.size(), 9u);
  log.Clear();
  EXPECT_EQ(log.bytes(), 0u);
  EXPECT_TRUE(log.List(0, "").empty());
}

TEST_F(HardeningTest, HeaderNeedsTheTokenAndSignedRequestsAFreshTimestamp) {
  Json noToken = header_;
  noToken.erase("token");
  EXPECT_EQ(Get(G + "/api/ad_rebate/coin_info", &noToken)["code"], kErrUnknownDevice);
  Json shortToken = header_;
  shortToken["token"] = header_["token"].get<std::string>().substr(1);
  EXPECT_EQ(Get(G + "/api/ad_rebate/coin_info", &shortToken)["code"], kErrUnknownDevice);
  EXPECT_EQ(Get(G + "/api/ad_rebate/coin_info")["code"], 0);

  const std::string rebate = G + "/api/ad_rebate/finished";
  auto signedAt = [&](std::int64_t ts) {
    Json h = header_;
    h["timestamp"] = std::to_string(ts);
    h["signature"] = HeaderSignature(h.value("prdId", ""), h.value("deviceId", ""), std::to_string(ts), kTestKey);
    return h;
  };
  const std::int64_t now = std::time(nullptr);
  for (std::int64_t ts : {now - 3600, now + 3600, std::int64_t{0}}) {
    Json h = signedAt(ts);
    EXPECT_EQ(Send("GET", rebate, "", h)["code"], kErrBadSignature) << ts - now;
  }
  Json fresh = signedAt(now - 5);
  EXPECT_EQ(Send("GET", rebate, "", fresh)["code"], 0);
  // The control clock moves the ledger's days, not the devices' clocks.
  Control("POST", "clock", {{"advance_seconds", 86400}});
  Json later = signedAt(std::time(nullptr));
  EXPECT_EQ(Send("GET", rebate, "", later)["code"], 0);
}

TEST_F(HardeningTest, AmountsAreExactCentsWithinBounds) {
  Control("POST", "balances", {{"balances", {{"sys:pellory_gold", 0.3}}}});
  auto book = [&](const char* verb, const std::string& count) {
    return Post(C + "/api/user/coin/" + verb,
                R"({"data":{"sysCode":"pellory_gold","coinCode":"1","coinCount":)" + count + "}}")["code"];
  };
  struct Case {
    const char* verb;
    std::string count;
  };
  for (const Case& c : {Case{"subUserScore", "0.3000000009"}, Case{"subUserScore", "\"0.3000000009\""},
                        Case{"addUserScore", "1e308"}, Case{"addUserScore", "1e308"}, Case{"addUserScore", "\"NaN\""},
                        Case{"addUserScore", "\"inf\""}, Case{"subUserScore", "-1"}, Case{"addUserScore", "-1"}}) {
    EXPECT_NE(book(c.verb, c.count), 0) << c.verb << " " << c.count;
    double balance = BalanceOf("sys:pellory_gold");
    EXPECT_TRUE(std::isfinite(balance) && balance >= 0) << c.count << " -> " << balance;
  }
  EXPECT_DOUBLE_EQ(BalanceOf("sys:pellory_gold"), 0.3);
  // Cents add up exactly: three subtractions leave nothing, not a negative speck.
  EXPECT_EQ(book("subUserScore", "0.1"), 0);
  EXPECT_EQ(book("subUserScore", "0.2"), 0);
  EXPECT_EQ(BalanceOf("sys:pellory_gold"), 0.0);
  EXPECT_NE(book("subUserScore", "0.01"), 0);

  // A cash withdrawal of more than the balance by less than a cent is refused.
  Control("POST", "balances", {{"balances", {{"invitation", 1.0}}}});
  Json apply = Post(G + "/api/game/withdraw/apply",
                    R"({"amount":1.0000000001,"businessCode":"invitation","id":61,"withdrawType":"DANA"})");
  EXPECT_NE(apply["code"], 0);
  EXPECT_EQ(BalanceOf("invitation"), 1.0);
  EXPECT_TRUE(StaysUp());
}

// Idle kept-alive connections and a held request each take a worker; the control surface still answers at once.
TEST_F(HardeningTest, IdleConnectionsAndAHeldFaultDoNotStallTheControlSurface) {
  Control("POST", "faults", {{"path", G + "/api/game/enter_sdk"}, {"timeout", 1500}});
  std::thread held([&] {
    httplib::Client c("127.0.0.1", server_->Port());
    c.set_read_timeout(3, 0);
    c.Post((G + "/api/game/enter_sdk").c_str(), Auth(header_), "", "application/json");
  });
  std::vector<int> idle;
  for (int k = 0; k < 100; ++k) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(server_->Port()));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0) idle.push_back(fd);
    else close(fd);
  }
  EXPECT_EQ(idle.size(), 100u);
  std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the server has taken them all
  auto start = std::chrono::steady_clock::now();
  EXPECT_TRUE(StaysUp());
  // Without enough workers the answer waits for the idle connections' read time-out (seconds).
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
  for (int fd : idle) close(fd);
  held.join();
}

}  // namespace
}  // namespace standin::test
