/*
 * Answers HTTP requests for a rewards app from a JSON seed and a ledger database. Handle holds one
 * mutex for the whole call, so the code beneath it uses the ledger, seed, fault table and request
 * log without locking again. Control paths are answered first; other requests are logged, may draw
 * an injected fault, and normally reach Dispatch, which runs the matching route inside a ledger
 * transaction and turns exceptions into error replies. The seed is held twice: rawSeed_ keeps its
 * "{host}" marks, and SetHost derives the working copy seed_ from it. Several control settings are
 * stored as ledger metadata and read back by the helpers that build ordinary replies.
 */
#include "standins/Services.h"

#include <charconv>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "standins/RouteHelpers.h"
#include "standins/Signing.h"

namespace standin {
namespace fs = std::filesystem;

namespace {

Json Envelope(int code, const std::string& msg, Json data) {
  return Json{{"code", code}, {"msg", msg}, {"data", std::move(data)}};
}

// Dumps compactly, and the replace handler swaps invalid UTF-8 for the replacement character. The
// default handler would throw instead, and many callers build their reply inside a catch block.
HttpReply JsonReply(const Json& j, int status = 200) {
  HttpReply r;
  r.status = status;
  r.body = j.dump(-1, ' ', false, Json::error_handler_t::replace);
  return r;
}

// Rebuilds the value recursively, filling in the mark in string values at any depth; object keys
// stay as they are. Numbers, booleans and null come back unchanged.
Json ReplaceHost(const Json& j, const std::string& host) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    // The search resumes after the inserted text, not at its start, so a host that itself
    // contained "{host}" could not loop forever. The 6 below is the length of the mark.
    for (size_t at = s.find("{host}"); at != std::string::npos; at = s.find("{host}", at + host.size()))
      s.replace(at, 6, host);
    return s;
  }
  if (j.is_array() || j.is_object()) {
    Json out = j;
    for (auto it = out.begin(); it != out.end(); ++it) it.value() = ReplaceHost(it.value(), host);
    return out;
  }
  return j;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Matches the extension case-sensitively, so "a.PNG" is sent as application/octet-stream.
std::string ContentType(const fs::path& p) {
  std::string ext = p.extension().string();
  if (ext == ".png") return "image/png";
  if (ext == ".gif") return "image/gif";
  if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
  if (ext == ".ogg") return "audio/ogg";
  if (ext == ".mp3") return "audio/mpeg";
  if (ext == ".json") return "application/json";
  return "application/octet-stream";
}

// Checks only the shape, two upper-case letters. Callers run Upper first on client input, so "id"
// passes as "ID" while "IDN" fails.
bool IsCountry(const std::string& c) {
  return c.size() == 2 && std::isupper(static_cast<unsigned char>(c[0])) &&
         std::isupper(static_cast<unsigned char>(c[1]));
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Header names are compared without regard to case, as HTTP requires. The length test comes first
// to spare the two upper-cased copies. An absent header and an empty one both give "".
std::string HeaderValue(const HttpRequest& req, const std::string& name) {
  for (const auto& [k, v] : req.headers)
    if (k.size() == name.size() && Upper(k) == Upper(name)) return v;
  return "";
}

}  // namespace

// Serves both as the key set Switches builds and as the list of names the control surface accepts,
// so a switch missing here can be neither reported nor set.
const std::vector<std::string>& SwitchNames() {
  static const std::vector<std::string> names = {
      "LuckyScratch", "Slot", "Checkin", "LuckyWheel", "Openbox__bubble", "Openbox__popup", "Openbox__offline",
      "Openbox__float", "Balance", "invitation", "Achievement", "daily_task", "new_user_envelope",
      "invitation_ad_rebate", "ad_rebate", "lucky_draw", "coin_wall", "client_json", "bonus_pool", "newcomer_task",
      "christmas", "daily_bonus", "old_invited", "new_lucky_wheel", "pop_up_ad", "announce", "custom_withdraw",
      "guess_color"};
  return names;
}

// ---- Call ----

const Json& Services::Call::Body() {
  // The body is parsed on first use and kept, so Body and Data can be called repeatedly. The
  // returned references point into this Call and must not outlive it.
  if (!parsed) {
    // A blank body counts as {}, so routes whose fields are all optional need no body. Text that
    // fails to parse comes back as a discarded value rather than an exception, and is turned into
    // an error here.
    if (req.body.find_first_not_of(" \t\r\n") == std::string::npos) {
      parsed = Json::object();
    } else {
      Json j = ParseJson(req.body);
      if (j.is_discarded()) throw ApiError(kErrBadBody, "malformed request body");
      parsed = std::move(j);
    }
  }
  return *parsed;
}

const Json& Services::Call::Data() {
  const Json& b = Body();
  // The checks must come before the lookup: on a const Json, operator[] with a missing key is
  // undefined behaviour, not an insertion.
  if (!b.is_object() || !b.contains("data") || !b["data"].is_object())
    throw ApiError(kErrBadBody, "request body needs a data object");
  return b["data"];
}

std::string Services::Call::Param(const std::string& key, const std::string& def) const {
  // The first match wins when a parameter is repeated. One that is present but empty returns "",
  // not the default.
  for (const auto& [k, v] : req.params)
    if (k == key) return v;
  return def;
}

// ---- set-up ----

Services::Services(const Options& options) : options_(options), ledger_(options.dbPath) {
  Json seed = ParseJson(ReadFile(options_.seedPath));
  if (!seed.is_object()) throw std::runtime_error("seed is not a JSON object: " + options_.seedPath);
  // Kept with its marks intact so that SetHost can run again with another address, for example
  // once the port is known.
  rawSeed_ = seed;
  prdId_ = rawSeed_.value("prdId", "10086");
  // A key given in the options wins over the seed's.
  if (options_.signingKey.empty()) options_.signingKey = rawSeed_.value("signingKey", "");
  // Fills seed_ with a provisional address, so Seed and the helpers built on it work before the
  // real address is set.
  SetHost("http://127.0.0.1");
  RegisterGameRoutes();
  RegisterOtherRoutes();
  RegisterInviteRoutes();
}

void Services::SetHost(const std::string& baseUrl) {
  // Takes the same non-recursive mutex as Handle, so calling this from a route would deadlock.
  // Rebuilding from rawSeed_ also discards whatever the "seed" control has merged into seed_.
  std::lock_guard lock(mutex_);
  host_ = baseUrl;
  seed_ = ReplaceHost(rawSeed_, baseUrl);
}

void Services::Add(const std::string& method, const std::string& path, Route route, bool signedRequest) {
  // Routes match on the exact method and path, with no patterns. Registering the same pair again
  // replaces the earlier route.
  routes_[method + " " + path] = {std::move(route), signedRequest};
}

// A missing section yields a shared empty object, so callers can go straight on to contains, find
// or value. The reference is good only while seed_ is not replaced, which the mutex ensures during
// a request.
const Json& Services::Seed(const char* key) const {
  static const Json empty = Json::object();
  auto it = seed_.find(key);
  return it == seed_.end() ? empty : *it;
}

// A limit that is absent or not a number reads as 0.
double Services::Limit(const char* key) const {
  const Json& limits = Seed("limits");
  return limits.contains(key) && limits[key].is_number() ? limits[key].get<double>() : 0.0;
}

std::pair<std::string, std::string> Services::Currency(const std::string& country) const {
  // A row must be an array of exactly two strings, code then symbol, such as ["USD", "$"]. A
  // country with no such row falls back to US dollars.
  const Json& table = Seed("currencies");
  if (table.contains(country) && table[country].is_array() && table[country].size() == 2)
    return {table[country][0].get<std::string>(), table[country][1].get<std::string>()};
  return {"USD", "$"};
}

std::string Services::WalletOf(const std::string& country) const {
  const Json& table = Seed("wallets");
  if (table.contains(country)) return table[country].get<std::string>();
  return table.value("default", "Paypal");
}

std::string Services::TimeText(std::int64_t seconds) const {
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // The text is in UTC whatever the machine's time zone, in line with the control clock, which
  // also puts midnight at multiples of 86400 seconds.
  gmtime_r(&t, &tm);
  char buf[32];
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
  return buf;
}

Json Services::Switches() {
  // Each switch takes its stored value if there is one, else the seed's, else 0. Stored names that
  // are not in SwitchNames are ignored.
  Json out = Json::object();
  Json stored = Json::object();
  if (auto s = ledger_.Meta("switches")) stored = ParseJson(*s);
  const Json& seeded = Seed("switches");
  for (const std::string& name : SwitchNames()) {
    if (stored.is_object() && stored.contains(name)) out[name] = stored[name];
    else out[name] = seeded.value(name, 0);
  }
  return out;
}

std::string Services::DefaultCountry() {
  if (auto c = ledger_.Meta("country")) return *c;
  return rawSeed_.value("country", "ID");
}

void Services::ApplyDefaultBalances(const Player& p) {
  // Three layers are written in order, later ones over earlier: the plain seed balances, those for
  // the player's currency, then those stored by the control surface. An account at 100, 50000 and
  // 7 in the three layers ends at 7. Entries that are not numbers are skipped.
  for (const auto& [account, amount] : Seed("balances").items())
    if (amount.is_number()) ledger_.SetBalance(p.id, account, amount.get<double>());
  // Cash balances in the player's currency where the plain ones would not reach its cash-out options.
  const Json& byCurrency = Seed("currencyBalances");
  if (auto own = byCurrency.find(Currency(p.country).first); own != byCurrency.end() && own->is_object())
    for (const auto& [account, amount] : own->items())
      if (amount.is_number()) ledger_.SetBalance(p.id, account, amount.get<double>());
  if (auto stored = ledger_.Meta("balances")) {
    Json j = ParseJson(*stored);
    if (j.is_object())
      for (const auto& [account, amount] : j.items())
        if (amount.is_number()) ledger_.SetBalance(p.id, account, amount.get<double>());
  }
}

// ---- dispatch ----

HttpReply Services::Handle(const HttpRequest& req) {
  // Held until the reply is built, so requests run strictly one after another. The delays are only
  // noted in the reply here and are not slept through under the lock.
  std::lock_guard lock(mutex_);
  // Control calls return before the log and the fault table are touched, so a test's own set-up
  // neither shows in the recorded requests nor uses up a fault.
  if (req.path.rfind("/__control/", 0) == 0) {
    try {
      return Control(req);
    } catch (const ApiError& e) {
      // ApiError defaults to HTTP 200, which suits the client's envelope convention. Control
      // callers get 400 in its place, so that a refused set-up shows in the status line.
      return JsonReply(Envelope(e.code, e.what(), Json::object()), e.status == 200 ? 400 : e.status);
    } catch (const std::exception& e) {
      return JsonReply(Envelope(500, e.what(), Json::object()), 500);
    }
  }

  RecordedRequest rec;
  rec.method = req.method;
  rec.path = req.path;
  rec.query = req.query;
  rec.body = req.body;
  for (const auto& [k, v] : req.headers) rec.headers[k] = v;
  log_.Add(std::move(rec));

  // Taken after logging, so a request that meets a fault is still recorded. The branches below are
  // exclusive and their order decides which effect wins when a fault sets several.
  std::optional<Fault> fault = faults_.Take(req.method, req.path);
  HttpReply reply;
  // Must be tested before the plain time-out, because a lost reply also uses timeoutMs. The
  // difference is that here the route has run and its bookings stand, which lets a test check how
  // the client retries.
  if (fault && fault->lostReply) {
    // Booked as usual; the caller never learns it.
    Dispatch(req);
    reply = JsonReply(Envelope(504, "reply lost", Json::object()), 504);
    reply.holdMs = fault->timeoutMs;
  } else if (fault && fault->timeoutMs > 0) {
    reply = JsonReply(Envelope(504, "time-out injected", Json::object()), 504);
    reply.holdMs = fault->timeoutMs;
  } else if (fault && fault->httpStatus) {
    // Comes before the code-only branch so that a fault with both sends them together: status 503
    // with code 9 answers HTTP 503 and an envelope code of 9. Without a code, the status fills
    // both places.
    reply = JsonReply(Envelope(fault->code.value_or(fault->httpStatus),
                               fault->msg.value_or("injected HTTP error"), Json::object()),
                      fault->httpStatus);
  } else if (fault && fault->code) {
    reply = JsonReply(Envelope(*fault->code, fault->msg.value_or(""), Json::object()));
  } else if (fault && fault->malformedJson) {
    // Cut off in the middle of the data object but sent with status 200, so the client's parser
    // fails rather than its status check.
    reply.body = R"({"code":0,"msg":"","data":{"coin":)";
  } else {
    reply = Dispatch(req);
    // Works on the genuine reply, after its bookings were made. If the reply is not JSON, or
    // MakeWrongType reports no change, it goes out as it was.
    if (fault && fault->wrongTypeField) {
      Json j = ParseJson(reply.body);
      if (!j.is_discarded() && MakeWrongType(j, *fault->wrongTypeField)) reply = JsonReply(j, reply.status);
    }
    // Applied last and to the body text, so it can follow a type change from the same fault. The
    // status is left alone.
    if (fault && fault->mutation) reply.body = MutateReply(reply.body, *fault->mutation, fault->seed);
  }
  // The delay goes with whatever branch was taken, so a fault that sets nothing else yields a
  // correct but slow reply.
  if (fault) reply.delayMs = fault->delayMs;
  return reply;
}

HttpReply Services::Dispatch(const HttpRequest& req) {
  try {
    // The logins are handled ahead of the route table because they hand out the token that
    // Authorize asks for.
    if (req.method == "POST" && req.path == "/standin/login") return JsonReply(Envelope(0, "", StandinLogin(req, false)));
    if (req.method == "POST" && req.path == "/standin/login_again")
      return JsonReply(Envelope(0, "", StandinLogin(req, true)));
    auto it = routes_.find(req.method + " " + req.path);
    if (it == routes_.end()) {
      // A GET without a route is tried as a static file, and ServeFile gives the 404 if there is
      // none. Other methods are refused at once.
      if (req.method == "GET") return ServeFile(req);
      throw ApiError(kErrNotFound, "no such endpoint", 404);
    }
    // Paths outside "/overseas_" and "/standin/" belong to the partner. They skip Authorize, run
    // with an empty Player, and get their JSON back without the envelope, though errors still use
    // it. A new route's path prefix therefore decides whether its caller is identified.
    const bool partner = req.path.rfind("/overseas_", 0) != 0 && req.path.rfind("/standin/", 0) != 0;
    Call call{req, partner ? Player{} : Authorize(req, it->second.second), std::nullopt};
    // Opened after Authorize, so a refused caller never starts a transaction. Any exception from
    // the route or the commit rolls back and is rethrown to the handlers below, so a claim refused
    // halfway leaves nothing booked.
    ledger_.Begin();
    try {
      Json data = it->second.first(call);
      ledger_.Commit();
      if (partner) return JsonReply(data);
      return JsonReply(Envelope(0, "", std::move(data)));
    } catch (...) {
      ledger_.Rollback();
      throw;
    }
  } catch (const ApiError& e) {
    // Most failures keep HTTP 200 and signal through a non-zero envelope code. This handler must
    // stay above the std::exception one, which would otherwise catch ApiError too and answer 500.
    return JsonReply(Envelope(e.code, e.what(), Json::object()), e.status);
  } catch (const std::logic_error&) {  // a query number that does not parse
    // std::stoi and its relatives throw invalid_argument and out_of_range, both logic errors, so
    // bad numbers in a query need no check in each route.
    return JsonReply(Envelope(kErrBadBody, "bad request parameter", Json::object()));
  } catch (const std::exception& e) {
    return JsonReply(Envelope(500, e.what(), Json::object()), 500);
  }
}

Player Services::Authorize(const HttpRequest& req, bool signedRequest) {
  std::string text = HeaderValue(req, "Authorization");
  if (text.empty()) throw ApiError(kErrMissingHeader, "missing Authorization header");
  // The Authorization header carries a JSON object rather than a scheme and credentials.
  Json h = ParseJson(text);
  if (!h.is_object()) throw ApiError(kErrUnknownDevice, "Authorization is not a JSON object");
  // A field that is missing or not a string reads as "", and then fails the comparisons below.
  auto textOf = [&](const char* key) {
    return h.contains(key) && h[key].is_string() ? h[key].get<std::string>() : std::string();
  };
  std::string prdId = textOf("prdId"), deviceId = textOf("deviceId");
  std::optional<Player> p = ledger_.FindPlayer(deviceId);
  // A wrong product, an unknown device and a wrong token all give the same code and message, so
  // the reply does not tell which one failed.
  if (prdId != prdId_ || !p) throw ApiError(kErrUnknownDevice, "unknown device");
  // The empty test keeps a player stored without a token from matching a header that leaves the
  // token out.
  if (!SameText(textOf("token"), p->token) || p->token.empty()) throw ApiError(kErrUnknownDevice, "unknown device");
  if (signedRequest) {
    std::string ts = textOf("timestamp"), sig = textOf("signature");
    // The signature covers the timestamp text as sent, so it is checked before that text is read
    // as a number.
    if (ts.empty() || sig.empty() || !SameText(sig, HeaderSignature(prdId, deviceId, ts, options_.signingKey)))
      throw ApiError(kErrBadSignature, "signature error");
    std::int64_t when = 0;
    auto [end, ec] = std::from_chars(ts.data(), ts.data() + ts.size(), when);
    const std::int64_t now = std::chrono::duration_cast<std::chrono::seconds>(
                                 std::chrono::system_clock::now().time_since_epoch()).count();
    // The whole text must be a number, so "123x" is refused. Both ends of the window are accepted:
    // with 600 seconds, a timestamp from now - 600 to now + 600 passes.
    if (ec != std::errc() || end != ts.data() + ts.size() || when < now - options_.timestampWindowSeconds ||
        when > now + options_.timestampWindowSeconds)
      throw ApiError(kErrBadSignature, "timestamp outside the accepted window");
    // A signed header is taken once: the client signs each checked request anew. What left the window goes.
    std::erase_if(usedSignatures_, [&](const auto& used) { return used.second < now - options_.timestampWindowSeconds; });
    // Entries dropped above are too old to pass the window check, so forgetting them cannot let
    // one in again. The same device and timestamp text give the same signature, so a client needs
    // a fresh timestamp for each signed call.
    if (!usedSignatures_.emplace(deviceId + "|" + sig, when).second)
      throw ApiError(kErrBadSignature, "signature already used");
  }
  return *p;
}

// ---- the stand-in login (for the Android-layer stand-in) ----

Json Services::HeaderFor(const Player& p) {
  // The fields the client sends back in its Authorization header. The timestamp and signature are
  // left for the client to add.
  return Json{{"prdId", prdId_}, {"deviceId", p.deviceId}, {"userId", std::to_string(p.id)}, {"token", p.token},
              {"channel", rawSeed_.value("channel", "")}};
}

Json Services::LoginRecord(const Player& p) {
  auto [currency, symbol] = Currency(p.country);
  // Milliseconds of the real clock plus the control offset, which is held in seconds: an offset of
  // 86400 adds 86400000. A moved test clock thus reaches the client too.
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::system_clock::now().time_since_epoch()).count() + ledger_.ClockOffset() * 1000;
  Json account = {{"accessToken", p.token}, {"activityChannel", rawSeed_.value("channel", "")},
                  {"countryCode", p.country}, {"ctime", TimeText(p.created)}, {"newUser", p.newUser},
                  {"userId", p.id}, {"currentTimeStamp", ms}, {"inviteCode", p.inviteCode},
                  {"deviceId", p.deviceId}, {"email", p.email}, {"symbol", symbol}, {"currency", currency}};
  Json config = {{"mstatus", true}, {"withdrawStatus", true}, {"gameScenesMap", Switches()}};
  return Json{{"accountDto", account}, {"configDto", config}};
}

// Both logins end here. With again set, an unknown device is refused; otherwise it is created. A
// country in the body counts only at creation and is ignored for a known device.
Json Services::StandinLogin(const HttpRequest& req, bool again) {
  Json body = ParseJson(req.body.empty() ? "{}" : req.body);
  if (!body.is_object() || !body.contains("deviceId") || !body["deviceId"].is_string())
    throw ApiError(kErrBadBody, "login needs a deviceId");
  std::string deviceId = body["deviceId"].get<std::string>();
  // The bar is refused because Authorize joins the device and signature with it to form its replay
  // keys.
  if (deviceId.empty() || deviceId.size() > 128 || deviceId.find('|') != std::string::npos)
    throw ApiError(kErrBadBody, "bad deviceId");
  std::optional<Player> p = ledger_.FindPlayer(deviceId);
  if (again && !p) throw ApiError(kErrUnknownDevice, "unknown device");
  if (!p) {
    std::string country = body.contains("country") && body["country"].is_string()
                              ? Upper(body["country"].get<std::string>()) : DefaultCountry();
    // A malformed country falls back to the default instead of failing the login.
    if (!IsCountry(country)) country = DefaultCountry();
    // Logins return before Dispatch opens a route's transaction, so the new player and its opening
    // balances get one of their own.
    ledger_.Begin();
    p = ledger_.CreatePlayer(deviceId, country);
    ApplyDefaultBalances(*p);
    ledger_.Commit();
  } else if (!again && p->newUser) {
    // The first login leaves the flag as CreatePlayer set it, and the next plain login clears it.
    // A login_again does not touch it.
    ledger_.SetNewUser(p->id, false);
    p->newUser = false;
  }
  return Json{{"loginInfo", LoginRecord(*p)}, {"header", HeaderFor(*p)}};
}

// ---- files ----

HttpReply Services::ServeFile(const HttpRequest& req) {
  const std::string prefix = "/files/";
  if (req.path.rfind(prefix, 0) == 0 && !options_.filesDir.empty()) {
    std::error_code ec;
    fs::path root = fs::weakly_canonical(options_.filesDir, ec);
    // Resolving symbolic links and ".." before the comparison is what makes the check below
    // meaningful. Joining an absolute path replaces the root altogether, so the result has to be
    // tested after the join.
    fs::path wanted = fs::weakly_canonical(root / req.path.substr(prefix.size()), ec);
    auto rel = wanted.lexically_relative(root);
    // A first component of ".." means the file lies outside the root: with root /srv/f,
    // "/files/../x" resolves to /srv/x, whose relative path is "../x", and gets the 404.
    // Directories get it as well.
    if (!ec && !rel.empty() && *rel.begin() != ".." && fs::is_regular_file(wanted, ec)) {
      HttpReply r;
      r.body = ReadFile(wanted.string());
      r.contentType = ContentType(wanted);
      return r;
    }
  }
  return JsonReply(Envelope(kErrNotFound, "not found", Json::object()), 404);
}

// ---- test control ----

Json Services::EnvelopeForm() {
  Json form = Json::object();
  // Anything stored that is not an object reads as an empty form, meaning no overrides.
  if (auto stored = ledger_.Meta("envelope")) form = ParseJson(*stored);
  return form.is_object() ? form : Json::object();
}

HttpReply Services::Control(const HttpRequest& req) {
  const std::string what = req.path.substr(std::string("/__control/").size());
  Json body = Json::object();
  // Only a POST body is read; other methods go on with an empty object.
  if (req.method == "POST" && !req.body.empty()) {
    body = ParseJson(req.body);
    if (!body.is_object()) throw ApiError(400, "control body must be a JSON object");
  }
  auto param = [&](const std::string& key) {
    for (const auto& [k, v] : req.params)
      if (k == key) return v;
    return std::string();
  };
  auto playersFor = [&](const Json& b) {
    std::vector<Player> out;
    // With a deviceId the result is exactly that one player or a 404, never an empty list. Without
    // one it is every player, and may be empty.
    if (b.contains("deviceId")) {
      auto p = b["deviceId"].is_string() ? ledger_.FindPlayer(b["deviceId"].get<std::string>()) : std::nullopt;
      if (!p) throw ApiError(404, "unknown device", 404);
      out.push_back(*p);
    } else {
      out = ledger_.Players();
    }
    return out;
  };
  auto ok = [](Json data) { return JsonReply(Envelope(0, "", std::move(data))); };

  if (what == "state" && req.method == "GET") {
    Json players = Json::array();
    for (const Player& p : ledger_.Players())
      players.push_back({{"deviceId", p.deviceId}, {"userId", p.id}, {"country", p.country}});
    return ok({{"country", DefaultCountry()}, {"switches", Switches()}, {"clockOffset", ledger_.ClockOffset()},
               {"now", ledger_.NowSeconds()}, {"day", ledger_.Today()}, {"players", players},
               {"faults", faults_.List()}, {"prdId", prdId_}});
  }
  if (what == "country" && req.method == "POST") {
    std::string c = body.contains("country") && body["country"].is_string() ? Upper(body["country"].get<std::string>()) : "";
    if (!IsCountry(c)) throw ApiError(400, "country must be two letters");
    // Without a deviceId the country also becomes the default for players created later, besides
    // changing the existing ones.
    if (!body.contains("deviceId")) ledger_.SetMeta("country", c);
    for (const Player& p : playersFor(body)) ledger_.SetCountry(p.id, c);
    return ok({{"country", c}});
  }
  if (what == "switches" && req.method == "POST") {
    // Starts from the values in force, so a partial post keeps the rest. The complete set is then
    // stored, after which the seed's switches no longer show through. A bad entry throws before
    // anything is saved.
    Json current = Switches();
    const auto& names = SwitchNames();
    for (const auto& [k, v] : body.items()) {
      if (std::find(names.begin(), names.end(), k) == names.end()) throw ApiError(400, "unknown switch " + k);
      if (!v.is_number_integer()) throw ApiError(400, "switch " + k + " must be an integer");
      current[k] = v;
    }
    ledger_.SetMeta("switches", current.dump());
    return ok(current);
  }
  if (what == "seed" && req.method == "POST") {
    // Merge patches of the seed sections of the offer wall, the lucky draw, the partner's ad decision, the client
    // configuration (home banner, partner placements), the Christmas trees and the rate prompt's configuration.
    static const std::vector<std::string> patchable = {"coinWall", "luckyDraw", "lazada", "clientJson", "christmas",
                                                       "rate"};
    // Every section is checked before any is merged, so a refused request changes nothing.
    for (const auto& [k, v] : body.items())
      if (std::find(patchable.begin(), patchable.end(), k) == patchable.end() || !v.is_object())
        throw ApiError(400, "seed section " + k + " cannot be patched");
    // JSON merge patch rules apply: null removes a key, objects merge and arrays are replaced
    // whole. Patching {"a":1,"b":2} with {"a":null,"c":3} leaves {"b":2,"c":3}. The change lives
    // in memory only.
    for (const auto& [k, v] : body.items()) seed_[k].merge_patch(ReplaceHost(v, host_));
    Json out = Json::object();
    for (const auto& [k, v] : body.items()) out[k] = seed_[k];
    return ok(out);
  }
  if (what == "partner_game" && req.method == "POST") {
    // A partner game's progress: {"prdId", "installed": bool, "opens": n}, for one device or every player.
    std::string prdId = body.contains("prdId") && body["prdId"].is_string() ? body["prdId"].get<std::string>() : "";
    if (!routes::FindBy(Seed("coinWall")["items"], "prdId", prdId)) throw ApiError(400, "unknown partner game " + prdId);
    if (body.contains("installed") && !body["installed"].is_boolean()) throw ApiError(400, "installed must be a bool");
    if (body.contains("opens") && !body["opens"].is_number_integer()) throw ApiError(400, "opens must be an integer");
    Json out = Json::array();
    for (const Player& p : playersFor(body)) {
      // Progress is kept as ordinary ledger accounts named after the game, with 1 or 0 for
      // installed, so it also appears among the balances of the "ledger" control.
      if (body.contains("installed")) ledger_.SetBalance(p.id, "wall_installed:" + prdId, body["installed"].get<bool>() ? 1 : 0);
      if (body.contains("opens")) ledger_.SetBalance(p.id, "wall_opens:" + prdId, body["opens"].get<double>());
      out.push_back(WallProgress(p, prdId));
    }
    return ok(out);
  }
  if (what == "balances" && req.method == "POST") {
    if (!body.contains("balances") || !body["balances"].is_object()) throw ApiError(400, "balances object needed");
    for (const auto& [k, v] : body["balances"].items())
      if (!v.is_number()) throw ApiError(400, "balance " + k + " must be a number");
    // Without a deviceId the amounts are merged into the stored defaults, which
    // ApplyDefaultBalances gives to players created later. The loop below then covers those that
    // already exist.
    if (!body.contains("deviceId")) {
      Json stored = Json::object();
      if (auto s = ledger_.Meta("balances")) stored = ParseJson(*s);
      if (!stored.is_object()) stored = Json::object();
      stored.update(body["balances"]);
      ledger_.SetMeta("balances", stored.dump());
    }
    for (const Player& p : playersFor(body))
      for (const auto& [k, v] : body["balances"].items()) ledger_.SetBalance(p.id, k, v.get<double>());
    return ok(body["balances"]);
  }
  if (what == "clock" && req.method == "POST") {
    // The first field present wins. offset_seconds replaces the offset, while advance_seconds adds
    // to it.
    if (body.contains("offset_seconds") && body["offset_seconds"].is_number_integer())
      ledger_.SetClockOffset(body["offset_seconds"].get<std::int64_t>());
    else if (body.contains("advance_seconds") && body["advance_seconds"].is_number_integer())
      ledger_.SetClockOffset(ledger_.ClockOffset() + body["advance_seconds"].get<std::int64_t>());
    else if (body.contains("seconds_before_midnight") && body["seconds_before_midnight"].is_number_integer()) {
      const std::int64_t left = body["seconds_before_midnight"].get<std::int64_t>();
      if (left <= 0 || left > 86400) throw ApiError(400, "seconds_before_midnight must be 1 to 86400");
      const std::int64_t now = ledger_.NowSeconds();
      // Moves the clock to the given distance before UTC midnight. If 80000 seconds of the day
      // have passed and left is 100, the offset grows by 86400 - 80000 - 100 = 6300. With left at
      // 86400 it changes by -80000, back to the start of the day.
      ledger_.SetClockOffset(ledger_.ClockOffset() + (86400 - now % 86400) - left);
    }
    else
      throw ApiError(400, "offset_seconds or advance_seconds needed");
    return ok({{"clockOffset", ledger_.ClockOffset()}, {"now", ledger_.NowSeconds()}, {"day", ledger_.Today()}});
  }
  if (what == "faults") {
    if (req.method == "GET") return ok(faults_.List());
    if (req.method == "DELETE") {
      faults_.Clear();
      return ok(Json::object());
    }
    std::string error;
    std::optional<Fault> f = Fault::FromJson(body, &error);
    if (!f) throw ApiError(400, error);
    return ok({{"id", faults_.Add(*f)}});
  }
  if (what == "requests") {
    if (req.method == "DELETE") {
      log_.Clear();
      return ok(Json::object());
    }
    std::string since = param("since");
    std::int64_t after = 0;
    if (!since.empty()) {
      try { after = std::stoll(since); } catch (const std::exception&) { throw ApiError(400, "bad since"); }
    }
    return ok(log_.List(after, param("path")));
  }
  if (what == "ledger" && req.method == "GET") {
    auto p = ledger_.FindPlayer(param("deviceId"));
    if (!p) throw ApiError(404, "unknown device", 404);
    Json balances = Json::object(), counters = Json::object(), withdrawals = Json::array(), wallets = Json::array();
    for (const auto& [k, v] : ledger_.Balances(p->id)) balances[k] = v;
    // Counters are those of the ledger's current day, so moving the clock changes which ones are
    // listed.
    for (const auto& [k, v] : ledger_.CountersOf(p->id, ledger_.Today())) counters[k] = v;
    for (const Withdrawal& w : ledger_.Withdrawals(p->id))
      withdrawals.push_back({{"id", w.id}, {"businessCode", w.businessCode}, {"itemId", w.itemId},
                             {"amount", w.amount}, {"withdrawType", w.withdrawType}, {"time", w.time},
                             {"status", w.status}, {"payee", w.payee}});
    for (const Wallet& w : ledger_.Wallets(p->id))
      wallets.push_back({{"withdrawType", w.withdrawType}, {"payeeAccount", w.payeeAccount},
                         {"payeeName", w.payeeName}, {"binds", w.binds}});
    return ok({{"userId", p->id}, {"country", p->country}, {"email", p->email}, {"balances", balances},
               {"counters", counters}, {"withdrawals", withdrawals}, {"wallets", wallets}});
  }
  if (what == "wheel" && req.method == "POST") {
    if (!body.contains("next") || !body["next"].is_number_integer()) throw ApiError(400, "next segment id needed");
    int next = body["next"].get<int>();
    bool known = false;
    // The id must belong to a seeded segment, so a typing error is reported here and not at some
    // later spin.
    for (const Json& s : Seed("wheel")["segments"]) known = known || s.value("id", 0) == next;
    if (!known) throw ApiError(400, "no wheel segment " + std::to_string(next));
    // One device's next spin, or the next spin of whichever player spins first.
    std::string key = "wheel_next:*";
    // playersFor returns one player or throws when a deviceId is given, so front() is valid.
    if (body.contains("deviceId")) key = "wheel_next:" + playersFor(body).front().deviceId;
    ledger_.SetMeta(key, std::to_string(next));
    return ok({{"next", next}});
  }
  if (what == "guess" && req.method == "POST") {
    if (!body.contains("rewardType") || !body["rewardType"].is_number_integer() ||
        body["rewardType"].get<int>() < 0 || body["rewardType"].get<int>() > 3)
      throw ApiError(400, "rewardType must be 0..3");
    std::string key = "guess_next:*";
    if (body.contains("deviceId")) key = "guess_next:" + playersFor(body).front().deviceId;
    ledger_.SetMeta(key, std::to_string(body["rewardType"].get<int>()));
    return ok({{"rewardType", body["rewardType"]}});
  }
  if (what == "withdrawal" && req.method == "POST") {
    // {"id", "transferStatus" (0 to 5), "deviceId"?}: the transfer state of one withdrawal record.
    if (!body.contains("id") || !body["id"].is_number_integer()) throw ApiError(400, "id needed");
    if (!body.contains("transferStatus") || !body["transferStatus"].is_number_integer() ||
        body["transferStatus"].get<int>() < 0 || body["transferStatus"].get<int>() > 5)
      throw ApiError(400, "transferStatus must be 0..5");
    bool found = false;
    // Without a deviceId the id is tried on every player. The |= keeps an earlier success when a
    // later player has no such record.
    for (const Player& p : playersFor(body))
      found |= ledger_.SetWithdrawalStatus(p.id, body["id"].get<std::int64_t>(), body["transferStatus"].get<int>());
    if (!found) throw ApiError(404, "unknown withdrawal", 404);
    return ok({{"id", body["id"]}, {"transferStatus", body["transferStatus"]}});
  }
  if (what == "envelope" && req.method == "POST") {
    // {"rewardType"? (1 cash, 2 coins), "cashAsText"? (the amount as numeric text)}: the new-user envelope's form.
    Json form = EnvelopeForm();
    if (body.contains("rewardType")) {
      if (!body["rewardType"].is_number_integer()) throw ApiError(400, "rewardType must be an integer");
      form["rewardType"] = body["rewardType"];
    }
    if (body.contains("cashAsText")) {
      if (!body["cashAsText"].is_boolean()) throw ApiError(400, "cashAsText must be true or false");
      form["cashAsText"] = body["cashAsText"];
    }
    ledger_.SetMeta("envelope", form.dump());
    return ok(form);
  }
  if (what == "reset" && req.method == "POST") {
    ledger_.Clear();
    ledger_.SetMeta("wheel_next:*", "");
    ledger_.SetMeta("guess_next:*", "");
    // Empty objects read as "no override" in Switches, ApplyDefaultBalances and EnvelopeForm, so
    // the seed's values apply again.
    ledger_.SetMeta("switches", "{}");
    ledger_.SetMeta("balances", "{}");
    ledger_.SetMeta("envelope", "{}");
    ledger_.SetMeta("country", rawSeed_.value("country", "ID"));
    faults_.Clear();
    log_.Clear();
    return ok(Json::object());
  }
  // Also reached by a known control with the wrong method, such as GET on "switches", since the
  // tests above check both.
  throw ApiError(404, "no such control", 404);
}

}  // namespace standin
