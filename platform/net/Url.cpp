/*
 * Takes URLs apart, judges which may be fetched, and builds URLs and masked copies for the log.
 * Parse leaves the syntax to curl's URL parser and returns plain Parts with the scheme in lower
 * case and an IPv6 host without brackets; WebUrlProblem and IsLoopbackHost rely on that form.
 * ForLog works on the raw text instead, so it also takes text that Parse would refuse. FromPath
 * and WithQuery build on Escape. The functions share no state.
 */
#include "platform/net/Url.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <charconv>

namespace engine::url {

namespace {
// A part the URL lacks gives an empty string. Curl allocates the text, so it is copied and then
// released with curl_free.
std::string Part(CURLU* u, CURLUPart part) {
  char* value = nullptr;
  if (curl_url_get(u, part, &value, 0) != CURLUE_OK || !value) return {};
  std::string out(value);
  curl_free(value);
  return out;
}
}  // namespace

std::optional<Parts> Parse(std::string_view url) {
  CURLU* u = curl_url();
  if (!u) return std::nullopt;
  std::string text(url);
  std::optional<Parts> out;
  // Non-web schemes are kept as given so that callers can judge them.
  if (curl_url_set(u, CURLUPART_URL, text.c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
    Parts p;
    p.scheme = Part(u, CURLUPART_SCHEME);
    std::transform(p.scheme.begin(), p.scheme.end(), p.scheme.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    p.host = Part(u, CURLUPART_HOST);
    if (p.host.size() > 1 && p.host.front() == '[' && p.host.back() == ']') p.host = p.host.substr(1, p.host.size() - 2);
    std::string port = Part(u, CURLUPART_PORT);
    // Curl gives a port only where the URL names one; otherwise p.port keeps the default it has in
    // Parts.
    if (!port.empty()) std::from_chars(port.data(), port.data() + port.size(), p.port);
    p.path = Part(u, CURLUPART_PATH);
    p.userInfo = !Part(u, CURLUPART_USER).empty() || !Part(u, CURLUPART_PASSWORD).empty() ||
                 !Part(u, CURLUPART_OPTIONS).empty();
    out = std::move(p);
  }
  curl_url_cleanup(u);
  return out;
}

bool IsLoopbackHost(std::string_view host) {
  std::string h(host);
  std::transform(h.begin(), h.end(), h.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (h == "localhost" || h == "::1" || h == "0:0:0:0:0:0:0:1") return true;
  // 127.a.b.c in dotted decimal only.
  int parts = 0;
  size_t start = 0;
  int first = -1;
  while (start <= h.size()) {
    size_t dot = h.find('.', start);
    if (dot == std::string::npos) dot = h.size();
    std::string_view piece(h.data() + start, dot - start);
    int v = -1;
    auto [p, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), v);
    if (piece.empty() || ec != std::errc() || p != piece.data() + piece.size() || v < 0 || v > 255) return false;
    if (parts == 0) first = v;
    ++parts;
    start = dot + 1;
  }
  return parts == 4 && first == 127;
}

// Names the first rule broken. The scheme has to be lower case already, as Parse leaves it.
std::string WebUrlProblem(const Parts& parts) {
  if (parts.scheme != "https" && parts.scheme != "http") return "not a web URL";
  if (parts.host.empty()) return "no host";
  if (parts.userInfo) return "user-info before the host";
  if (parts.scheme == "http" && !IsLoopbackHost(parts.host)) return "plain http is allowed only to loopback";
  return "";
}

namespace {
// The first group must match the whole name, as "key" would otherwise hide "keyboard"; the second
// matches anywhere, so "access_token" counts.
bool IsSecretParameter(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (name == "gaid" || name == "idfa" || name == "sign" || name == "signature" || name == "key") return true;
  for (const char* word : {"token", "secret", "password"})
    if (name.find(word) != std::string::npos) return true;
  return false;
}
}  // namespace

// Masks the values of secret-looking query parameters and copies the rest: "/p?id=5&Token=abc#top"
// gives "/p?id=5&Token=***#top".
std::string ForLog(std::string_view url) {
  size_t query = url.find('?');
  if (query == std::string_view::npos) return std::string(url);
  size_t end = std::min(url.find('#', query), url.size());
  std::string out(url.substr(0, query + 1));
  size_t at = query + 1;
  while (at <= end) {
    size_t amp = std::min(url.find('&', at), end);
    std::string_view pair = url.substr(at, amp - at);
    size_t eq = pair.find('=');
    if (eq != std::string_view::npos && IsSecretParameter(std::string(pair.substr(0, eq))))
      out.append(pair.substr(0, eq + 1)).append("***");
    else
      out.append(pair);
    if (amp < end) out += '&';
    at = amp + 1;
  }
  out.append(url.substr(end));
  return out;
}

// Works byte by byte and keeps just the unreserved characters of RFC 3986: a space becomes %20,
// and a two-byte UTF-8 letter becomes two such groups. '/' becomes %2F too, so a whole path goes
// through FromPath.
std::string Escape(std::string_view text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~') {
      out.push_back(static_cast<char>(c));
    } else {
      out.push_back('%');
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 15]);
    }
  }
  return out;
}

std::string FromPath(std::string_view absolutePath) {
  std::string out = "file://";
  if (absolutePath.empty() || absolutePath.front() != '/') out.push_back('/');
  size_t start = 0;
  for (;;) {
    const size_t slash = absolutePath.find('/', start);
    out += Escape(absolutePath.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start));
    if (slash == std::string_view::npos) break;
    out.push_back('/');
    start = slash + 1;
  }
  return out;
}

// The '?' is added whatever base holds, so base must not have a query yet. Pairs keep their order
// and repeats: q = "a b" and n = "1" give "?q=a%20b&n=1".
std::string WithQuery(std::string_view base, const std::vector<std::pair<std::string, std::string>>& params) {
  std::string out(base);
  out.push_back('?');
  for (size_t i = 0; i < params.size(); ++i) {
    if (i) out.push_back('&');
    out += Escape(params[i].first);
    out.push_back('=');
    out += Escape(params[i].second);
  }
  return out;
}

}  // namespace engine::url
