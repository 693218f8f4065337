/*
 * Keeps players, money, counters, claims, withdrawals and wallets in one SQLite file behind a
 * single connection. Opening it creates absent tables, adds a late column and restores the saved
 * clock offset, in that order. Queries go through Stmt, which binds values, steps and finalises
 * itself; a failed prepare or step surfaces as std::runtime_error. NowSeconds() stamps new rows
 * and, through Today(), picks the day of counters and claims, so moving the offset moves the
 * server day. The writes enforce no business rule: callers test balances and claims first, and can
 * group their steps between Begin() and Commit().
 */
#include "standins/Ledger.h"

#include <sqlite3.h>

#include <chrono>
#include <random>
#include <stdexcept>

namespace standin {
namespace {

// One prepared statement; values bound by position (1-based), columns read by index.
class Stmt {
 public:
  Stmt(sqlite3* db, const char* sql) : db_(db) {
    // When prepare fails, SQLite leaves st_ null, so throwing here leaks nothing although the
    // destructor will not run.
    if (sqlite3_prepare_v2(db, sql, -1, &st_, nullptr) != SQLITE_OK)
      throw std::runtime_error(std::string("sqlite prepare: ") + sqlite3_errmsg(db));
  }
  ~Stmt() { sqlite3_finalize(st_); }
  Stmt(const Stmt&) = delete;
  Stmt& operator=(const Stmt&) = delete;

  Stmt& Bind(int i, std::int64_t v) { sqlite3_bind_int64(st_, i, v); return *this; }
  // Without this overload a plain int argument would be ambiguous between the 64-bit and the
  // double version.
  Stmt& Bind(int i, int v) { sqlite3_bind_int64(st_, i, v); return *this; }
  Stmt& Bind(int i, double v) { sqlite3_bind_double(st_, i, v); return *this; }
  Stmt& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so the string may be gone by the time
    // the statement is stepped.
    sqlite3_bind_text(st_, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // True while a row is available.
  bool Step() {
    int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw std::runtime_error(std::string("sqlite step: ") + sqlite3_errmsg(db_));
  }
  // Steps to the end and drops the rows. On a temporary Stmt the chain ends here, and the
  // statement is finalised at the end of that expression, even when Step() throws.
  void Run() { while (Step()) {} }
  std::int64_t Int(int c) { return sqlite3_column_int64(st_, c); }
  double Real(int c) { return sqlite3_column_double(st_, c); }
  std::string Text(int c) {
    const unsigned char* t = sqlite3_column_text(st_, c);
    // The byte count is read after the text call, so it measures the UTF-8 form, and text holding
    // zero bytes keeps its full length. A NULL column reads as an empty string.
    return t ? std::string(reinterpret_cast<const char*>(t), sqlite3_column_bytes(st_, c)) : std::string();
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* st_ = nullptr;
};

// Runs at each opening, so it must stay repeatable. The composite primary keys are what the ON
// CONFLICT clauses below name, so the two must change together. Claims and withdrawals have no
// such key: the same item can be stored twice, and callers enforce once-only rules.
const char* const kSchema = R"(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS players(id INTEGER PRIMARY KEY, device_id TEXT NOT NULL UNIQUE, token TEXT NOT NULL,
  invite_code TEXT NOT NULL, country TEXT NOT NULL, email TEXT NOT NULL DEFAULT '', created INTEGER NOT NULL,
  new_user INTEGER NOT NULL DEFAULT 1);
CREATE TABLE IF NOT EXISTS balances(player INTEGER NOT NULL, account TEXT NOT NULL, amount REAL NOT NULL,
  total_add REAL NOT NULL, PRIMARY KEY(player, account));
CREATE TABLE IF NOT EXISTS counters(player INTEGER NOT NULL, name TEXT NOT NULL, day INTEGER NOT NULL,
  value REAL NOT NULL, PRIMARY KEY(player, name, day));
CREATE TABLE IF NOT EXISTS claims(id INTEGER PRIMARY KEY, player INTEGER NOT NULL, kind TEXT NOT NULL,
  item TEXT NOT NULL, day INTEGER NOT NULL, time INTEGER NOT NULL, amount REAL NOT NULL);
CREATE TABLE IF NOT EXISTS withdrawals(id INTEGER PRIMARY KEY, player INTEGER NOT NULL, code TEXT NOT NULL,
  item INTEGER NOT NULL, amount REAL NOT NULL, withdraw_type TEXT NOT NULL, day INTEGER NOT NULL,
  time INTEGER NOT NULL, status INTEGER NOT NULL, payee TEXT NOT NULL DEFAULT '');
CREATE TABLE IF NOT EXISTS wallets(player INTEGER NOT NULL, withdraw_type TEXT NOT NULL, account TEXT NOT NULL,
  name TEXT NOT NULL, binds INTEGER NOT NULL, PRIMARY KEY(player, withdraw_type));
)";

// Account ids start above 2^32 so that clients must keep them as 64-bit numbers.
constexpr std::int64_t kFirstPlayerId = 4300000001;

// Takes the low four bits of a fresh random_device draw per digit, so the 32 digits of a token
// carry 128 bits.
std::string RandomHex(size_t digits) {
  static const char* const kHexDigits = "0123456789abcdef";
  std::random_device rd;
  std::string out;
  for (size_t k = 0; k < digits; ++k) out += kHexDigits[rd() & 0xF];
  return out;
}

// Writes the low 40 bits of id times an odd constant as eight base-32 digits, lowest first. An odd
// factor is reversible modulo 2^40, so ids below 2^40 cannot share a code. For the first id,
// 4300000001, the product modulo 32 is 17, which gives the letter T. The alphabet leaves out I, O,
// 0 and 1.
std::string InviteCode(std::int64_t id) {
  static const char* const kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string code;
  std::uint64_t v = static_cast<std::uint64_t>(id) * 2654435761u;
  for (int k = 0; k < 8; ++k) {
    code += kAlphabet[v % 32];
    v /= 32;
  }
  return code;
}

// The indexes follow the order of kPlayerColumns; a column added or moved there must be changed
// here too.
Player ReadPlayer(Stmt& s) {
  Player p;
  p.id = s.Int(0);
  p.deviceId = s.Text(1);
  p.token = s.Text(2);
  p.inviteCode = s.Text(3);
  p.country = s.Text(4);
  p.email = s.Text(5);
  p.created = s.Int(6);
  p.newUser = s.Int(7) != 0;
  return p;
}

const char* const kPlayerColumns = "id, device_id, token, invite_code, country, email, created, new_user";

std::string PlayerQuery(const char* tail) { return "SELECT " + std::string(kPlayerColumns) + tail; }

}  // namespace

Ledger::Ledger(const std::string& path) {
  if (sqlite3_open(path.c_str(), &db_) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails. The message belongs to that
    // handle, so it is copied before the close.
    std::string msg = db_ ? sqlite3_errmsg(db_) : "out of memory";
    sqlite3_close(db_);
    db_ = nullptr;
    throw std::runtime_error("cannot open " + path + ": " + msg);
  }
  // Set before the first statement, so that the journal switch and the schema also wait up to two
  // seconds for a lock held by another connection.
  sqlite3_busy_timeout(db_, 2000);
  Exec("PRAGMA journal_mode=WAL");
  Exec(kSchema);
  // A ledger written before withdrawals named their payee gets the column (empty for its old rows).
  Stmt payee(db_, "SELECT COUNT(*) FROM pragma_table_info('withdrawals') WHERE name = 'payee'");
  // This has to follow the schema: a fresh file already has the column and skips the ALTER, while
  // CREATE TABLE IF NOT EXISTS leaves an older table as it was.
  if (payee.Step() && payee.Int(0) == 0) Exec("ALTER TABLE withdrawals ADD COLUMN payee TEXT NOT NULL DEFAULT ''");
  // Reads the meta table, so it too needs the schema in place. Stored text that is not a number
  // makes stoll throw out of the constructor.
  if (auto v = Meta("clock_offset")) offset_ = std::stoll(*v);
}

Ledger::~Ledger() { sqlite3_close(db_); }

void Ledger::Exec(const char* sql) {
  char* err = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &err) != SQLITE_OK) {
    std::string msg = err ? err : "unknown error";
    sqlite3_free(err);
    throw std::runtime_error("sqlite: " + msg);
  }
}

std::int64_t Ledger::NowSeconds() const {
  auto real = std::chrono::duration_cast<std::chrono::seconds>(
      std::chrono::system_clock::now().time_since_epoch()).count();
  return real + offset_;
}

// Changes the running clock and the stored copy together, so a reopened ledger continues on the
// same server day.
void Ledger::SetClockOffset(std::int64_t seconds) {
  offset_ = seconds;
  SetMeta("clock_offset", std::to_string(seconds));
}

std::optional<std::string> Ledger::Meta(const std::string& key) {
  Stmt s(db_, "SELECT value FROM meta WHERE key = ?");
  s.Bind(1, key);
  if (s.Step()) return s.Text(0);
  return std::nullopt;
}

void Ledger::SetMeta(const std::string& key, const std::string& value) {
  Stmt(db_, "INSERT INTO meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value")
      .Bind(1, key).Bind(2, value).Run();
}

std::optional<Player> Ledger::FindPlayer(const std::string& deviceId) {
  Stmt s(db_, PlayerQuery(" FROM players WHERE device_id = ?").c_str());
  s.Bind(1, deviceId);
  if (s.Step()) return ReadPlayer(s);
  return std::nullopt;
}

std::optional<Player> Ledger::PlayerById(std::int64_t id) {
  Stmt s(db_, PlayerQuery(" FROM players WHERE id = ?").c_str());
  s.Bind(1, id);
  if (s.Step()) return ReadPlayer(s);
  return std::nullopt;
}

Player Ledger::CreatePlayer(const std::string& deviceId, const std::string& country) {
  std::int64_t id = kFirstPlayerId;
  {
    Stmt s(db_, "SELECT MAX(id) FROM players");
    // MAX over an empty table still yields one row, holding NULL, which reads as 0; the comparison
    // then keeps kFirstPlayerId. With 4300000001 as the highest id, the next player gets
    // 4300000002.
    if (s.Step() && s.Int(0) >= kFirstPlayerId) id = s.Int(0) + 1;
  }
  // A device id that is already registered breaks the UNIQUE rule and throws, so callers look it
  // up with FindPlayer first.
  Stmt(db_, "INSERT INTO players(id, device_id, token, invite_code, country, created) VALUES(?, ?, ?, ?, ?, ?)")
      .Bind(1, id).Bind(2, deviceId).Bind(3, RandomHex(32)).Bind(4, InviteCode(id)).Bind(5, country)
      .Bind(6, NowSeconds()).Run();
  // Reads the row back so that the result also carries the column defaults, the empty e-mail and
  // new_user = 1.
  return *PlayerById(id);
}

std::vector<Player> Ledger::Players() {
  Stmt s(db_, PlayerQuery(" FROM players ORDER BY id").c_str());
  std::vector<Player> out;
  while (s.Step()) out.push_back(ReadPlayer(s));
  return out;
}

void Ledger::SetCountry(std::int64_t player, const std::string& country) {
  Stmt(db_, "UPDATE players SET country = ? WHERE id = ?").Bind(1, country).Bind(2, player).Run();
}

void Ledger::SetEmail(std::int64_t player, const std::string& email) {
  Stmt(db_, "UPDATE players SET email = ? WHERE id = ?").Bind(1, email).Bind(2, player).Run();
}

void Ledger::SetNewUser(std::int64_t player, bool newUser) {
  Stmt(db_, "UPDATE players SET new_user = ? WHERE id = ?").Bind(1, newUser ? 1 : 0).Bind(2, player).Run();
}

double Ledger::Balance(std::int64_t player, const std::string& account) {
  Stmt s(db_, "SELECT amount FROM balances WHERE player = ? AND account = ?");
  s.Bind(1, player).Bind(2, account);
  return s.Step() ? s.Real(0) : 0.0;
}

double Ledger::TotalAdd(std::int64_t player, const std::string& account) {
  Stmt s(db_, "SELECT total_add FROM balances WHERE player = ? AND account = ?");
  s.Bind(1, player).Bind(2, account);
  return s.Step() ? s.Real(0) : 0.0;
}

// No floor is applied: a delta larger than the balance leaves it negative, so callers check cover
// first. Adding 5 and then -2 leaves an amount of 3 and a total added of 5. The + 0.0 in the
// update turns a rounded negative zero into plain zero.
double Ledger::Add(std::int64_t player, const std::string& account, double delta) {
  double added = delta > 0 ? delta : 0.0;
  // Sums are rounded to 1e-8 so that cent amounts add up exactly (0.3 - 0.1 - 0.2 is 0, not -2.8e-17).
  Stmt(db_, "INSERT INTO balances(player, account, amount, total_add) VALUES(?, ?, ?, ?) "
            "ON CONFLICT(player, account) DO UPDATE SET amount = ROUND(amount + excluded.amount, 8) + 0.0, "
            "total_add = ROUND(total_add + excluded.total_add, 8)")
      .Bind(1, player).Bind(2, account).Bind(3, delta).Bind(4, added).Run();
  return Balance(player, account);
}

// Replaces the amount, while the total added can only rise. With a total of 5, setting 8 lifts it
// to 8, and setting 2 afterwards leaves it at 8.
void Ledger::SetBalance(std::int64_t player, const std::string& account, double amount) {
  Stmt(db_, "INSERT INTO balances(player, account, amount, total_add) VALUES(?, ?, ?, ?) "
            "ON CONFLICT(player, account) DO UPDATE SET amount = excluded.amount, "
            "total_add = MAX(total_add, excluded.amount)")
      .Bind(1, player).Bind(2, account).Bind(3, amount).Bind(4, amount).Run();
}

std::map<std::string, double> Ledger::Balances(std::int64_t player) {
  Stmt s(db_, "SELECT account, amount FROM balances WHERE player = ? ORDER BY account");
  s.Bind(1, player);
  std::map<std::string, double> out;
  while (s.Step()) out[s.Text(0)] = s.Real(1);
  return out;
}

double Ledger::Counter(std::int64_t player, const std::string& name, std::int64_t day) {
  Stmt s(db_, "SELECT value FROM counters WHERE player = ? AND name = ? AND day = ?");
  s.Bind(1, player).Bind(2, name).Bind(3, day);
  return s.Step() ? s.Real(0) : 0.0;
}

// The first bump of a day inserts the row and later ones add to it, so no reset at midnight is
// needed. Older days stay readable through the three-argument Counter.
double Ledger::Bump(std::int64_t player, const std::string& name, double delta) {
  Stmt(db_, "INSERT INTO counters(player, name, day, value) VALUES(?, ?, ?, ?) "
            "ON CONFLICT(player, name, day) DO UPDATE SET value = value + excluded.value")
      .Bind(1, player).Bind(2, name).Bind(3, Today()).Bind(4, delta).Run();
  return Counter(player, name);
}

std::map<std::string, double> Ledger::CountersOf(std::int64_t player, std::int64_t day) {
  Stmt s(db_, "SELECT name, value FROM counters WHERE player = ? AND day = ? ORDER BY name");
  s.Bind(1, player).Bind(2, day);
  std::map<std::string, double> out;
  while (s.Step()) out[s.Text(0)] = s.Real(1);
  return out;
}

// Looks at the player's whole history, whereas ClaimedOn below matches a single server day.
bool Ledger::Claimed(std::int64_t player, const std::string& kind, const std::string& item) {
  Stmt s(db_, "SELECT 1 FROM claims WHERE player = ? AND kind = ? AND item = ? LIMIT 1");
  s.Bind(1, player).Bind(2, kind).Bind(3, item);
  return s.Step();
}

bool Ledger::ClaimedOn(std::int64_t player, const std::string& kind, const std::string& item, std::int64_t day) {
  Stmt s(db_, "SELECT 1 FROM claims WHERE player = ? AND kind = ? AND item = ? AND day = ? LIMIT 1");
  s.Bind(1, player).Bind(2, kind).Bind(3, item).Bind(4, day);
  return s.Step();
}

// Inserts without looking for an earlier claim, so it also serves as a running log; a once-only
// item needs Claimed or ClaimedOn beforehand.
void Ledger::Claim(std::int64_t player, const std::string& kind, const std::string& item, double amount) {
  Stmt(db_, "INSERT INTO claims(player, kind, item, day, time, amount) VALUES(?, ?, ?, ?, ?, ?)")
      .Bind(1, player).Bind(2, kind).Bind(3, item).Bind(4, Today()).Bind(5, NowSeconds()).Bind(6, amount).Run();
}

int Ledger::ClaimCount(std::int64_t player, const std::string& kind) {
  Stmt s(db_, "SELECT COUNT(*) FROM claims WHERE player = ? AND kind = ?");
  s.Bind(1, player).Bind(2, kind);
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

std::vector<std::string> Ledger::ClaimItems(std::int64_t player, const std::string& kind) {
  Stmt s(db_, "SELECT item FROM claims WHERE player = ? AND kind = ? ORDER BY id");
  s.Bind(1, player).Bind(2, kind);
  std::vector<std::string> out;
  while (s.Step()) out.push_back(s.Text(0));
  return out;
}

// The id and time in w are ignored: SQLite assigns the id, and the day and time come from the
// server clock.
std::int64_t Ledger::AddWithdrawal(std::int64_t player, const Withdrawal& w) {
  Stmt(db_, "INSERT INTO withdrawals(player, code, item, amount, withdraw_type, day, time, status, payee) "
            "VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?)")
      .Bind(1, player).Bind(2, w.businessCode).Bind(3, w.itemId).Bind(4, w.amount).Bind(5, w.withdrawType)
      .Bind(6, Today()).Bind(7, NowSeconds()).Bind(8, w.status).Bind(9, w.payee).Run();
  // The id column is an INTEGER PRIMARY KEY and therefore the rowid itself, so the last rowid on
  // this connection is the new withdrawal's id.
  return sqlite3_last_insert_rowid(db_);
}

bool Ledger::SetWithdrawalStatus(std::int64_t player, std::int64_t id, int status) {
  Stmt(db_, "UPDATE withdrawals SET status = ? WHERE player = ? AND id = ?").Bind(1, status).Bind(2, player).Bind(3, id).Run();
  // SQLite counts matched rows, so setting the status a withdrawal already has still returns true.
  // Another player's id matches nothing.
  return sqlite3_changes(db_) > 0;
}

std::vector<Withdrawal> Ledger::Withdrawals(std::int64_t player) {
  Stmt s(db_, "SELECT id, code, item, amount, withdraw_type, time, status, payee FROM withdrawals WHERE player = ? "
              "ORDER BY id");
  s.Bind(1, player);
  std::vector<Withdrawal> out;
  while (s.Step()) {
    Withdrawal w;
    w.id = s.Int(0);
    w.businessCode = s.Text(1);
    w.itemId = s.Int(2);
    w.amount = s.Real(3);
    w.withdrawType = s.Text(4);
    w.time = s.Int(5);
    w.status = static_cast<int>(s.Int(6));
    w.payee = s.Text(7);
    out.push_back(w);
  }
  return out;
}

// Counts over the player's whole history and whatever the status, so a withdrawal uses up its
// option from the moment it is booked.
int Ledger::WithdrawCount(std::int64_t player, const std::string& code, std::int64_t itemId) {
  Stmt s(db_, "SELECT COUNT(*) FROM withdrawals WHERE player = ? AND code = ? AND item = ?");
  s.Bind(1, player).Bind(2, code).Bind(3, itemId);
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

// Compares the day stored at booking, which a later change of the clock offset does not rewrite.
int Ledger::WithdrawCountOn(std::int64_t player, std::int64_t day) {
  Stmt s(db_, "SELECT COUNT(*) FROM withdrawals WHERE player = ? AND day = ?");
  s.Bind(1, player).Bind(2, day);
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

// The binds value in w is ignored. The first bind stores 1 and a rebind replaces the account and
// name and adds 1; no limit is applied here.
int Ledger::BindWallet(std::int64_t player, const Wallet& w) {
  Stmt(db_, "INSERT INTO wallets(player, withdraw_type, account, name, binds) VALUES(?, ?, ?, ?, 1) "
            "ON CONFLICT(player, withdraw_type) DO UPDATE SET account = excluded.account, name = excluded.name, "
            "binds = binds + 1")
      .Bind(1, player).Bind(2, w.withdrawType).Bind(3, w.payeeAccount).Bind(4, w.payeeName).Run();
  Stmt s(db_, "SELECT binds FROM wallets WHERE player = ? AND withdraw_type = ?");
  s.Bind(1, player).Bind(2, w.withdrawType);
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

std::vector<Wallet> Ledger::Wallets(std::int64_t player) {
  // The upsert in BindWallet keeps a row's rowid, so a rebound wallet stays at its place in the
  // list.
  Stmt s(db_, "SELECT withdraw_type, account, name, binds FROM wallets WHERE player = ? ORDER BY rowid");
  s.Bind(1, player);
  std::vector<Wallet> out;
  while (s.Step()) out.push_back({s.Text(0), s.Text(1), s.Text(2), static_cast<int>(s.Int(3))});
  return out;
}

// IMMEDIATE takes the write lock at once instead of at the first write. Transactions do not nest:
// a second Begin() before Commit() or Rollback() throws.
void Ledger::Begin() { Exec("BEGIN IMMEDIATE"); }
void Ledger::Commit() { Exec("COMMIT"); }
void Ledger::Rollback() {
  // SQLite ends a transaction by itself after some errors, and a ROLLBACK without one is an error.
  // Autocommit being on means there is nothing left to undo.
  if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
}

// With the players gone, CreatePlayer numbers from kFirstPlayerId again.
void Ledger::Clear() {
  Exec("DELETE FROM players; DELETE FROM balances; DELETE FROM counters; DELETE FROM claims; "
       "DELETE FROM withdrawals; DELETE FROM wallets;");
  SetClockOffset(0);
}

}  // namespace standin
