#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "standins/Faults.h"
#include "standins/Ledger.h"

namespace standin {

struct HttpRequest {
  std::string method;  // "GET", "POST", "DELETE"
  std::string path;    // without the query
  std::string query;   // raw query text, for the request log
  std::vector<std::pair<std::string, std::string>> params;  // decoded query parameters in order
  std::map<std::string, std::string> headers;
  std::string body;
};

struct HttpReply {
  int status = 200;
  std::string body;
  std::string contentType = "application/json";
  int delayMs = 0;  // wait this long before answering (injected)
  int holdMs = 0;   // hold the connection this long before answering (injected time-out)
};

// A failed call: answered as the envelope {"code": code, "msg": msg, "data": {}} with HTTP `status`.
struct ApiError : std::runtime_error {
  ApiError(int c, const std::string& m, int s = 200) : std::runtime_error(m), code(c), status(s) {}
  int code;
  int status;
};

struct Options {
  std::string dbPath;
  std::string seedPath;
  std::string signingKey;
  std::string filesDir;
  std::string lazadaSecret;  // when set, the partner request's "sign" is checked
  std::string lazadaAppKey;    // when set, the partner request's "app_key" must match
  std::string lazadaMemberId;  // when set, the partner request's "member_id" must match
  // A signed request's timestamp must lie within this many seconds of the real clock (the control clock offset
  // moves the ledger's days, not the devices' clocks), so a captured request cannot be replayed later.
  std::int64_t timestampWindowSeconds = 10 * 60;
};

// Error codes of the stand-in's own checks (no meaning on the client beyond "failure").
enum : int {
  kErrMissingHeader = 4001,
  kErrUnknownDevice = 4002,
  kErrBadSignature = 4003,
  kErrBadBody = 4004,
  kErrNotFound = 404,
  kErrDuplicateWithdraw = 107,  // an apply equal to an accepted one within the window
};

// The ledger account of the player's game coin: set by the currency mall's reports, lowered by its paid claims,
// answered as the custom-coin total.
inline constexpr const char* kGameCoinAccount = "custom_coin";

// Everything the stand-in answers, independent of the HTTP library: the reward services, the partner APIs, static
// files, the stand-in login and the test-control surface. Handle() is thread-safe.
class Services {
 public:
  // Throws std::runtime_error when the seed or the database cannot be read.
  explicit Services(const Options& options);

  // Base address the replies use for file links ("http://127.0.0.1:PORT").
  void SetHost(const std::string& baseUrl);
  HttpReply Handle(const HttpRequest& request);

  // The signing key in use (for tests and logs; never printed by the server).
  const std::string& SigningKey() const { return options_.signingKey; }
  const std::string& ProductId() const { return prdId_; }

 private:
  struct Call {
    const HttpRequest& req;
    Player player;
    std::optional<Json> parsed;
    // The parsed body ({} when empty); throws ApiError on malformed JSON.
    const Json& Body();
    // body["data"] as an object; throws ApiError when absent.
    const Json& Data();
    std::string Param(const std::string& key, const std::string& def = "") const;
  };
  using Route = std::function<Json(Call&)>;

  HttpReply Dispatch(const HttpRequest& req);
  HttpReply ServeFile(const HttpRequest& req);
  HttpReply Control(const HttpRequest& req);
  Json StandinLogin(const HttpRequest& req, bool again);
  Json StandinCoin(Call& call, bool add);
  Player Authorize(const HttpRequest& req, bool signedRequest);
  Json LoginRecord(const Player& p);
  Json HeaderFor(const Player& p);
  Json Switches();
  std::string DefaultCountry();
  void ApplyDefaultBalances(const Player& p);

  void RegisterGameRoutes();
  void RegisterOtherRoutes();
  // The friend rebate, invitation and daily task endpoints.
  void RegisterInviteRoutes();
  void Add(const std::string& method, const std::string& path, Route route, bool signedRequest = false);

  // Seed helpers (the seed with "{host}" filled in).
  const Json& Seed(const char* key) const;
  double Limit(const char* key) const;
  std::pair<std::string, std::string> Currency(const std::string& country) const;
  std::string WalletOf(const std::string& country) const;
  Json UserCoin(const Player& p);
  Json Award(double amount, int doubles);
  double InviteAward(const Player& p) const;
  Json WithdrawPage(const Player& p, const char* mallKey, const std::string& withdrawCode, bool sign);
  Json RebateSign(const Player& p, const std::string& kind);
  // A seeded offer-wall game as the player stands in it: installed (by an opening through the Android stand-in
  // or the control surface) it reads invitedType 1 with its install task done, and its level tasks advance by
  // the game's progressStep per later opening.
  Json WallGame(const Player& p, const Json& seeded);
  void OpenPartnerGame(const Player& p, const std::string& prdId);
  Json WallProgress(const Player& p, const std::string& prdId);
  // Today's videos less those that mall claims consumed.
  double DailyVideosLeft(const Player& p);
  // The new-user envelope's form set through the control surface: {"rewardType", "cashAsText"}.
  Json EnvelopeForm();
  // The new-user envelope, granted on the first ask of the envelope or the daily bonus; its cash left (0 once
  // cashed out or converted).
  double GrantEnvelope(const Player& p);
  // The bonus the replies carry: what the player earned today (the pool pays it tomorrow).
  double TodayBonus(const Player& p);
  Json AdRebate(const Player& p, double coin);
  Json WheelSpin(const Player& p);
  Json WithdrawApply(const Player& p, const Json& body);
  // The withdraw options of a business code for the player's currency (the "default" row otherwise).
  const Json& WithdrawOptions(const Player& p, const std::string& code) const;
  // A wallet channel must be bound, CreditCard is for USD players, any other channel needs a bound e-mail.
  // Returns the account paid: the wallet's payee, the e-mail address, "" for the card.
  std::string CheckPayoutChannel(const Player& p, const std::string& channel);
  Json WithdrawRecords(const Player& p, const std::string& codes);
  // The player's virtual card: null before the first "CreditCard" withdrawal, then the seed card with the paid
  // card withdrawals as its balance text.
  Json CreditCard(const Player& p);
  // The invitation and old-user invitation rules of a cash-out apply (throws ApiError when refused).
  void CheckInviteWithdraw(const Player& p, const std::string& code, double amount);
  std::string TimeText(std::int64_t seconds) const;

  Options options_;
  std::mutex mutex_;
  Ledger ledger_;
  Json rawSeed_;
  std::string host_;  // the base URL that "{host}" in the seed stands for
  Json seed_;
  std::string prdId_;
  std::map<std::string, std::pair<Route, bool>> routes_;  // "METHOD path" -> (route, signed)
  FaultTable faults_;
  RequestLog log_;
  // Signatures accepted within the timestamp window ("deviceId|signature" -> its timestamp): each is taken once.
  std::map<std::string, std::int64_t> usedSignatures_;
};

// Names of the 28 feature switches, in their order.
const std::vector<std::string>& SwitchNames();

}  // namespace standin
