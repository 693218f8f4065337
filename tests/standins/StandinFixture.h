/*
 * Gives each test its own running server, database directory and HTTP client, plus helpers that
 * send requests and parse the replies. SetUp logs in and keeps the returned header; Get and Post
 * send it by default, and both go through Send. Control reaches the server's control paths without
 * that header.
 */
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>

#include "standins/Server.h"
#include "standins/Signing.h"
#include "tests/TestPaths.h"

namespace standin::test {

inline constexpr const char* kTestKey = "TestKey123456789";

// A stand-in on an ephemeral loopback port with a fresh database, and a logged-in device.
class StandinTest : public ::testing::Test {
 protected:
  // The process id and the counter keep directories apart between parallel runs and between tests.
  // The client is made after Start, since the port is known only then.
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("standin-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::create_directories(dir_);
    Options o;
    o.dbPath = (dir_ / "standin.sqlite").string();
    o.seedPath = SourcePath("/assets/standin/seed.json");
    o.filesDir = SourcePath("/assets/standin/files");
    o.signingKey = kTestKey;
    o.lazadaSecret = "test-secret";
    server_ = std::make_unique<Server>(o);
    ASSERT_GT(server_->Start(0), 0);
    client_ = std::make_unique<httplib::Client>("127.0.0.1", server_->Port());
    client_->set_read_timeout(5, 0);
    header_ = Login("device-1")["header"];
  }
  // The directory goes last, once the server that used the database in it is gone.
  void TearDown() override {
    client_.reset();
    server_->Stop();
    server_.reset();
    std::filesystem::remove_all(dir_);
  }

  // Text that does not parse gives a discarded value, not a null one, and no exception.
  static Json ParseOrNull(const std::string& text) { return Json::parse(text, nullptr, false); }

  Json Login(const std::string& deviceId, const std::string& country = "") {
    Json body = {{"deviceId", deviceId}};
    if (!country.empty()) body["country"] = country;
    auto res = client_->Post("/standin/login", body.dump(), "application/json");
    EXPECT_TRUE(res);
    Json j = res ? ParseOrNull(res->body) : Json();
    // The default of -99 makes a reply without a code fail too.
    EXPECT_EQ(j.value("code", -99), 0) << (res ? res->body : "");
    return j["data"];
  }

  // The header re-signed as the client does before the checked requests: a signature is taken once, so each one
  // has a later timestamp than the one before.
  Json Signed(Json header, const std::string& key = kTestKey) {
    // Two calls within second 1000 give 1000 and 1001, so the stamps may run ahead of the real
    // clock.
    lastSigned_ = std::max<std::int64_t>(std::time(nullptr), lastSigned_ + 1);
    std::string ts = std::to_string(lastSigned_);
    header["timestamp"] = ts;
    header["signature"] = HeaderSignature(header.value("prdId", ""), header.value("deviceId", ""), ts, key);
    return header;
  }

  httplib::Headers Auth(const Json& header) { return {{"Authorization", header.dump()}}; }

  // A method other than GET is sent as POST, and a null header sends no Authorization. On a
  // transport failure the test is marked failed but goes on, with a null result and status
  // untouched.
  Json Send(const std::string& method, const std::string& path, const std::string& body, const Json& header,
            int* status = nullptr) {
    httplib::Headers h;
    if (!header.is_null()) h = Auth(header);
    auto res = method == "GET" ? client_->Get(path.c_str(), h)
                               : client_->Post(path.c_str(), h, body, "application/json");
    if (!res) {
      ADD_FAILURE() << method << " " << path << " failed: " << httplib::to_string(res.error());
      return Json();
    }
    if (status) *status = res->status;
    return ParseOrNull(res->body);
  }
  Json Post(const std::string& path, const std::string& body = "", const Json* header = nullptr) {
    return Send("POST", path, body, header ? *header : header_);
  }
  Json Get(const std::string& path, const Json* header = nullptr) { return Send("GET", path, "", header ? *header : header_); }
  Json Control(const std::string& method, const std::string& what, const Json& body = Json::object()) {
    auto res = method == "GET" ? client_->Get(("/__control/" + what).c_str())
               : method == "DELETE" ? client_->Delete(("/__control/" + what).c_str())
                                    : client_->Post(("/__control/" + what).c_str(), body.dump(), "application/json");
    EXPECT_TRUE(res);
    return res ? ParseOrNull(res->body) : Json();
  }
  // An account the ledger does not list reads as 0.
  double BalanceOf(const std::string& account, const std::string& device = "device-1") {
    return Control("GET", "ledger?deviceId=" + device)["data"]["balances"].value(account, 0.0);
  }

  std::filesystem::path dir_;
  std::unique_ptr<Server> server_;
  std::unique_ptr<httplib::Client> client_;
  Json header_;
  std::int64_t lastSigned_ = 0;
  // Static, because the test framework builds a new fixture object for each test.
  static inline int counter_ = 0;
};

}  // namespace standin::test
