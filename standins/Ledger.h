#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace standin {

struct Player {
  std::int64_t id = 0;      // the account id sent as userId
  std::string deviceId;
  std::string token;        // the access token; the header must carry the same when it names one
  std::string inviteCode;
  std::string country;
  std::string email;
  std::int64_t created = 0; // server seconds at creation
  bool newUser = true;      // until the second login
};

struct Withdrawal {
  std::int64_t id = 0;
  std::string businessCode;
  std::int64_t itemId = 0;
  double amount = 0;
  std::string withdrawType;
  std::string payee;        // the account paid: the bound wallet's payee or the e-mail address ("" for the card)
  std::int64_t time = 0;    // server seconds
  int status = 0;           // transfer state set through the control surface; 0: by age (review, then paid)
};

struct Wallet {
  std::string withdrawType, payeeAccount, payeeName;
  int binds = 0;
};

// The stand-in server's own state in one SQLite file: players, balances per account name, per-day counters,
// one-off claims, withdrawals and bound wallets, plus the server clock offset. Every statement binds its values.
// Not thread-safe: the server serialises access.
class Ledger {
 public:
  // Opens (creating when needed) the database; throws std::runtime_error when it cannot.
  explicit Ledger(const std::string& path);
  ~Ledger();
  Ledger(const Ledger&) = delete;
  Ledger& operator=(const Ledger&) = delete;

  // Server clock: the real UTC clock plus a settable offset. Days are UTC days since 1970.
  std::int64_t NowSeconds() const;
  std::int64_t Today() const { return NowSeconds() / 86400; }
  std::int64_t ClockOffset() const { return offset_; }
  void SetClockOffset(std::int64_t seconds);

  std::optional<std::string> Meta(const std::string& key);
  void SetMeta(const std::string& key, const std::string& value);

  std::optional<Player> FindPlayer(const std::string& deviceId);
  std::optional<Player> PlayerById(std::int64_t id);
  Player CreatePlayer(const std::string& deviceId, const std::string& country);
  std::vector<Player> Players();
  void SetCountry(std::int64_t player, const std::string& country);
  void SetEmail(std::int64_t player, const std::string& email);
  void SetNewUser(std::int64_t player, bool newUser);

  double Balance(std::int64_t player, const std::string& account);
  double TotalAdd(std::int64_t player, const std::string& account);
  // Adds delta (may be negative) and returns the new amount; positive deltas also count into the total added.
  double Add(std::int64_t player, const std::string& account, double delta);
  void SetBalance(std::int64_t player, const std::string& account, double amount);
  std::map<std::string, double> Balances(std::int64_t player);

  // Per-day counters: a value per (name, day), so a new server day reads 0.
  double Counter(std::int64_t player, const std::string& name, std::int64_t day);
  double Counter(std::int64_t player, const std::string& name) { return Counter(player, name, Today()); }
  double Bump(std::int64_t player, const std::string& name, double delta = 1);
  std::map<std::string, double> CountersOf(std::int64_t player, std::int64_t day);

  // Claims: something taken once (per item, or per item and day).
  bool Claimed(std::int64_t player, const std::string& kind, const std::string& item);
  bool ClaimedOn(std::int64_t player, const std::string& kind, const std::string& item, std::int64_t day);
  void Claim(std::int64_t player, const std::string& kind, const std::string& item, double amount = 0);
  int ClaimCount(std::int64_t player, const std::string& kind);
  // Items of a kind, oldest first.
  std::vector<std::string> ClaimItems(std::int64_t player, const std::string& kind);

  std::int64_t AddWithdrawal(std::int64_t player, const Withdrawal& w);
  std::vector<Withdrawal> Withdrawals(std::int64_t player);
  // False when the player has no such withdrawal.
  bool SetWithdrawalStatus(std::int64_t player, std::int64_t id, int status);
  int WithdrawCount(std::int64_t player, const std::string& code, std::int64_t itemId);
  int WithdrawCountOn(std::int64_t player, std::int64_t day);

  // Binds (or rebinds) a wallet; returns how many times this channel was bound.
  int BindWallet(std::int64_t player, const Wallet& w);
  std::vector<Wallet> Wallets(std::int64_t player);

  void Begin();
  void Commit();
  void Rollback();
  // Deletes every player and everything kept for them, and the clock offset; meta stays.
  void Clear();

 private:
  void Exec(const char* sql);
  sqlite3* db_ = nullptr;
  std::int64_t offset_ = 0;
};

}  // namespace standin
