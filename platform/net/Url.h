#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine::url {

struct Parts {
  std::string scheme;  // lower case
  std::string host;    // without brackets for IPv6
  int port = 0;        // 0 when not given
  std::string path;
  bool userInfo = false;  // a user name or password before the host ("user:pw@host")
};

// Splits an absolute URL; nullopt when it is not one.
std::optional<Parts> Parse(std::string_view url);
// "localhost", 127.0.0.0/8 and ::1.
bool IsLoopbackHost(std::string_view host);

// The URL as a log line shows it: the values of query parameters that carry tokens, secrets, signatures or
// advertising ids ("rta_token", "access_token", "sign", "gaid", ...) read "***".
std::string ForLog(std::string_view url);

// Why a web URL may not be fetched or opened, "" when it may: https to any host, plain http only to loopback
// hosts, and neither with user-info (which disguises the real host: "https://bank.example@evil.example/").
std::string WebUrlProblem(const Parts& parts);

// Percent-encodes everything but A-Z a-z 0-9 - . _ ~ (upper-case hex per UTF-8 byte).
std::string Escape(std::string_view text);
// The "file://" URL of an absolute local path: each "/"-separated piece percent-encoded as by Escape, so that a
// space, "#", "?" or "%" in a folder name reaches the file and not a fragment or query.
std::string FromPath(std::string_view absolutePath);
// base + "?" + escaped "k=v" pairs joined by "&", in the given order ("base?" for no pairs).
std::string WithQuery(std::string_view base, const std::vector<std::pair<std::string, std::string>>& params);

}  // namespace engine::url
