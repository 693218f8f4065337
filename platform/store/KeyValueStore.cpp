#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <ctime>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/log/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using Value = std::variant<std::int32_t, float, std::string>;

struct Store {
  sqlite3* db = nullptr;  // null: memory only
  bool open = false;
  std::string path;
  std::unordered_map<std::string, Value> values;
  std::unordered_map<std::string, std::optional<Value>> pending;  // nullopt: delete
  bool pendingDeleteAll = false;
};

Store& S() {
  static Store s;
  return s;
}

bool Exec(sqlite3* db, const char* sql, std::string* error = nullptr) {
  char* msg = nullptr;
  int rc = sqlite3_exec(db, sql, nullptr, nullptr, &msg);
  if (rc != SQLITE_OK && error) *error = msg ? msg : sqlite3_errstr(rc);
  sqlite3_free(msg);
  return rc == SQLITE_OK;
}

enum class Outcome { Ok, Damaged, ReadOnly, Failed };

bool IsReadOnlyCode(int code) {
  code &= 0xff;
  return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_PERM || code == SQLITE_AUTH;
}

// The key and value of the statement's current row (key, value); nullopt for a row without a text key or with a
// value of an unknown kind.
std::optional<std::pair<std::string, Value>> RowOf(sqlite3_stmt* st) {
  if (sqlite3_column_type(st, 0) != SQLITE_TEXT) return std::nullopt;
  std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
  switch (sqlite3_column_type(st, 1)) {
    case SQLITE_INTEGER: return std::pair{std::move(key), Value(static_cast<std::int32_t>(sqlite3_column_int64(st, 1)))};
    case SQLITE_FLOAT: return std::pair{std::move(key), Value(static_cast<float>(sqlite3_column_double(st, 1)))};
    case SQLITE_TEXT:
      return std::pair{std::move(key), Value(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                                         sqlite3_column_bytes(st, 1)))};
    default: log::Warning("key-value store: value of unknown kind skipped"); return std::nullopt;
  }
}

// Puts the statement's current row into `values`; false for a row RowOf passes over.
bool TakeRow(sqlite3_stmt* st, std::unordered_map<std::string, Value>& values) {
  auto row = RowOf(st);
  if (!row) return false;
  values[std::move(row->first)] = std::move(row->second);
  return true;
}

// Reads every row of `sql` (key, value) into `values`; returns the rows read, stopping at the first unreadable one.
// `rc` is the last step's result.
int LoadRows(sqlite3* db, const char* sql, std::unordered_map<std::string, Value>& values, int& rc) {
  sqlite3_stmt* st = nullptr;
  rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
  if (rc != SQLITE_OK) return 0;
  int rows = 0;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) rows += TakeRow(st, values);
  sqlite3_finalize(st);
  return rows;
}

// Reads the table one row at a time, so that a row that cannot be read costs only itself: the row ids come from a
// scan of the table that reads no values and from the key index (either may stop at damage the other passes), and
// each row is then read by its id. Returns the rows read; `unreadable` counts the ids whose row could not be read.
int LoadRowByRow(sqlite3* db, std::unordered_map<std::string, Value>& values, int& unreadable) {
  std::set<sqlite3_int64> ids;
  for (const char* sql : {"SELECT rowid FROM kv NOT INDEXED",
                          "SELECT rowid FROM kv INDEXED BY sqlite_autoindex_kv_1 WHERE key IS NOT NULL"}) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW) ids.insert(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
  }
  int rows = 0;
  unreadable = 0;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv WHERE rowid = ?1", -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return 0;
  }
  for (sqlite3_int64 id : ids) {  // in rowid order: a later write of a key wins
    sqlite3_reset(st);
    sqlite3_bind_int64(st, 1, id);
    if (sqlite3_step(st) == SQLITE_ROW)
      rows += TakeRow(st, values);
    else
      ++unreadable;
  }
  sqlite3_finalize(st);
  return rows;
}

std::optional<std::string> MetaValue(sqlite3* db, const char* key) {
  sqlite3_stmt* st = nullptr;
  std::optional<std::string> out;
  if (sqlite3_prepare_v2(db, "SELECT value FROM meta WHERE key = ?1", -1, &st, nullptr) == SQLITE_OK) {
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) == SQLITE_TEXT)
      out = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
  }
  sqlite3_finalize(st);
  return out;
}

// The main file says whether a run is writing: "open" from the open until a clean close. It is written and then
// checkpointed, so it lives in the main file itself.
bool MarkRun(sqlite3* db, const char* state, std::string* error) {
  std::string sql = std::string("INSERT OR REPLACE INTO meta(key, value) VALUES('run', '") + state + "')";
  return Exec(db, sql.c_str(), error);
}

// What a write-ahead log left on disk holds: the frames of its current generation (salts as in its header) up to
// the last whole commit frame. Frames of an older generation, and an unfinished write at the end (a partial frame
// or frames of a transaction that never committed), are not counted: they hold nothing that was committed.
struct WalScan {
  bool exists = false;
  bool garbledHeader = false;  // bytes that SQLite reads as no log at all (a header too short, or not a valid one)
  std::uintmax_t committedFrames = 0;
};

std::uint32_t BigEndian32(const unsigned char* p) {
  return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3];
}

// The header's checksum (its last 8 bytes, over the first 24): SQLite ignores a log whose header fails it. The
// magic number's low bit says whether the words are summed big- or little-endian.
bool WalHeaderChecksumHolds(const unsigned char* header) {
  const bool bigEndian = (BigEndian32(header) & 1) != 0;
  auto word = [&](int at) {
    const unsigned char* p = header + at;
    return bigEndian ? BigEndian32(p)
                     : (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
  };
  std::uint32_t s0 = 0, s1 = 0;
  for (int at = 0; at < 24; at += 8) {
    s0 += word(at) + s1;
    s1 += word(at + 4) + s0;
  }
  return s0 == BigEndian32(header + 24) && s1 == BigEndian32(header + 28);
}

WalScan ScanWal(const std::string& walPath) {
  WalScan scan;
  std::ifstream in(walPath, std::ios::binary);
  if (!in) return scan;
  scan.exists = true;
  unsigned char header[32];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) {
    scan.garbledHeader = in.gcount() > 0;
    return scan;
  }
  std::uint32_t magic = BigEndian32(header);
  std::uint32_t pageSize = BigEndian32(header + 8);
  if ((magic != 0x377f0682 && magic != 0x377f0683) || pageSize < 512 || pageSize > 65536 ||
      !WalHeaderChecksumHolds(header)) {
    scan.garbledHeader = true;
    return scan;
  }
  std::vector<char> page(pageSize);
  unsigned char frame[24];
  for (std::uintmax_t n = 1;; ++n) {
    if (!in.read(reinterpret_cast<char*>(frame), sizeof frame) || !in.read(page.data(), pageSize)) break;
    if (std::memcmp(frame + 8, header + 16, 8) != 0) break;  // an older generation from here on
    if (BigEndian32(frame + 4) != 0) scan.committedFrames = n;
  }
  return scan;
}

// Says so when the write-ahead log a run left behind is missing, has a header SQLite cannot read, or holds committed
// frames SQLite could not use (a damaged log). A log cut at its end cannot be told from a write the run did not
// finish, so it is not reported.
void ReportWalLoss(sqlite3* db, const std::string& path, std::optional<std::string> lastRun, const WalScan& wal) {
  if (lastRun == "open" && !wal.exists) {
    log::Error("key-value store " + path +
               ": the write-ahead log of a run that did not close is missing; what it wrote after its last "
               "checkpoint is lost");
    return;
  }
  if (lastRun == "open" && wal.garbledHeader) {
    log::Error("key-value store " + path +
               ": the write-ahead log of a run that did not close has a damaged header; what it wrote after its "
               "last checkpoint is lost");
    return;
  }
  if (wal.committedFrames == 0) return;
  int used = 0, done = 0;
  if (sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, &used, &done) != SQLITE_OK) return;
  std::uintmax_t readable = used < 0 ? 0 : static_cast<std::uintmax_t>(used);
  if (wal.committedFrames > readable)
    log::Error("key-value store " + path + ": the write-ahead log was damaged (" + std::to_string(readable) +
               " of " + std::to_string(wal.committedFrames) + " committed frames readable); changes in the rest are lost");
}

// Opens the file for writing and loads every value.
Outcome OpenAndLoad(const std::string& path, sqlite3*& db, std::unordered_map<std::string, Value>& values,
                    std::string& error) {
  WalScan wal = ScanWal(path + "-wal");
  auto fail = [&](Outcome o) {
    sqlite3_close(db);
    db = nullptr;
    values.clear();
    return o;
  };
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return fail(IsReadOnlyCode(rc) ? Outcome::ReadOnly : Outcome::Failed);
  }
  sqlite3_busy_timeout(db, 2000);
  sqlite3_stmt* check = nullptr;
  std::string verdict;
  rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (rc == SQLITE_OK && sqlite3_step(check) == SQLITE_ROW) {
    auto* text = sqlite3_column_text(check, 0);
    verdict = text ? reinterpret_cast<const char*>(text) : "";
  } else {
    verdict = sqlite3_errmsg(db);
  }
  sqlite3_finalize(check);
  int code = sqlite3_extended_errcode(db);
  if (verdict != "ok") {
    error = verdict;
    if (IsReadOnlyCode(code)) return fail(Outcome::ReadOnly);
    code &= 0xff;
    bool damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_OK || code == SQLITE_ROW ||
                   code == SQLITE_DONE;
    return fail(damaged ? Outcome::Damaged : Outcome::Failed);
  }
  if (sqlite3_db_readonly(db, "main") == 1) {
    error = "the file is read-only";
    return fail(Outcome::ReadOnly);
  }
  bool hasMeta = false;
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = 'meta'", -1, &st,
                           nullptr) == SQLITE_OK)
      hasMeta = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
  }
  std::optional<std::string> lastRun = hasMeta ? MetaValue(db, "run") : std::nullopt;
  if (!Exec(db, "PRAGMA journal_mode=WAL", &error) || !Exec(db, "PRAGMA synchronous=NORMAL", &error) ||
      !Exec(db, "PRAGMA journal_size_limit=0", &error) ||
      !Exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)", &error) ||
      !Exec(db, "CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY NOT NULL, value)", &error)) {
    code = sqlite3_extended_errcode(db);
    if (IsReadOnlyCode(code)) return fail(Outcome::ReadOnly);
    code &= 0xff;
    return fail(code == SQLITE_CORRUPT || code == SQLITE_NOTADB ? Outcome::Damaged : Outcome::Failed);
  }
  ReportWalLoss(db, path, lastRun, wal);
  LoadRows(db, "SELECT key, value FROM kv", values, rc);
  if (rc != SQLITE_DONE) {
    error = sqlite3_errmsg(db);
    return fail(rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB ? Outcome::Damaged : Outcome::Failed);
  }
  if (!MarkRun(db, "open", &error) ||
      sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK) {
    code = sqlite3_extended_errcode(db);
    if (error.empty()) error = sqlite3_errmsg(db);
    return fail(IsReadOnlyCode(code) ? Outcome::ReadOnly : Outcome::Failed);
  }
  return Outcome::Ok;
}

// Reads a store without writing anything: read-only, else as an immutable file (its write-ahead log unread).
// The table is scanned without its index, so rows of a table whose index is damaged are still read; a scan that
// stops at an unreadable row goes on row by row past it. Returns the rows read (`unreadable`: the rows that could
// not be), -1 when the file cannot be read at all.
int ReadAsItIs(const std::string& path, std::unordered_map<std::string, Value>& values, int& unreadable) {
  unreadable = 0;
  std::string uri = "file:";
  for (char c : fs::absolute(path).string()) {
    if (c == '%' || c == '?' || c == '#') {
      static const char* hex = "0123456789ABCDEF";
      uri += '%', uri += hex[(c >> 4) & 15], uri += hex[c & 15];
    } else {
      uri += c;
    }
  }
  for (const std::string& name : {uri + "?mode=ro", uri + "?immutable=1"}) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(name.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc == SQLITE_OK) {
      std::unordered_map<std::string, Value> found;
      int rows = LoadRows(db, "SELECT key, value FROM kv NOT INDEXED", found, rc);
      if (rc != SQLITE_DONE) {
        LoadRowByRow(db, found, unreadable);
        rows = static_cast<int>(found.size());
      }
      sqlite3_close(db);
      if (rows > 0 || rc == SQLITE_DONE) {
        values = std::move(found);
        return rows;
      }
    } else {
      sqlite3_close(db);
    }
  }
  return -1;
}

// Moves a damaged store (and its journal files) out of the way; returns the new name or "" on failure.
std::string SetAside(const std::string& path) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &tm);
  std::string target = path + ".damaged-" + stamp;
  for (int n = 1; fs::exists(target); ++n) target = path + ".damaged-" + stamp + "-" + std::to_string(n);
  std::error_code ec;
  fs::rename(path, target, ec);
  if (ec) return "";
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ignored;
    if (fs::exists(path + suffix, ignored)) fs::rename(path + suffix, target + suffix, ignored);
  }
  return target;
}

void EnsureOpen() {
  if (S().open) return;
  log::Warning("key-value store used before it was opened; keeping values in memory");
  KeyValueStore::OpenInMemory();
}

void Put(std::string_view key, Value v) {
  EnsureOpen();
  auto& s = S();
  std::string k(key);
  s.values[k] = v;
  if (s.db) s.pending[k] = std::move(v);
}

template <class T>
const T* Lookup(std::string_view key) {
  auto& s = S();
  auto it = s.values.find(std::string(key));
  if (it == s.values.end()) return nullptr;
  return std::get_if<T>(&it->second);
}

}  // namespace

bool KeyValueStore::Open(const std::string& dir, std::string* error) {
  Close();
  auto& s = S();
  std::string problem;
  std::error_code ec;
  fs::create_directories(dir, ec);
  s.path = (fs::path(dir) / kFileName).string();
  s.open = true;
  // A main file of 0 bytes with no write-ahead log to fill it opens as a new, empty store: it was cut, since every
  // run writes the file at its open.
  auto empty = [&ec](const std::string& file) { return fs::exists(file, ec) && fs::file_size(file, ec) == 0; };
  const bool cut = empty(s.path) && (!fs::exists(s.path + "-wal", ec) || empty(s.path + "-wal"));
  Outcome outcome = OpenAndLoad(s.path, s.db, s.values, problem);
  if (outcome == Outcome::Ok && cut) {
    problem = "key-value store " + s.path + ": the main file was cut to 0 bytes; every value it held is lost; a new "
              "store is started";
    log::Error(problem);
    if (error) *error = problem;
    return false;
  }
  if (outcome == Outcome::Ok) return true;

  if (outcome == Outcome::Damaged) {
    std::unordered_map<std::string, Value> saved;
    int unreadable = 0;
    int rows = ReadAsItIs(s.path, saved, unreadable);
    std::string aside = SetAside(s.path);
    if (aside.empty()) {
      problem = "key-value store " + s.path + " is damaged (" + problem + ") and could not be set aside";
      s.values = std::move(saved);
    } else {
      log::Error("key-value store " + s.path + " is damaged (" + problem + "); set aside as " + aside + "; " +
                 std::to_string(rows < 0 ? 0 : rows) + " readable rows saved into the new store" +
                 (unreadable > 0 ? " (" + std::to_string(unreadable) + " unreadable)" : std::string()));
      problem = "store was damaged; set aside as " + aside;
      std::string again;
      if (OpenAndLoad(s.path, s.db, s.values, again) != Outcome::Ok) problem += "; new store failed: " + again;
      for (auto& [k, v] : saved) {
        s.values[k] = v;
        if (s.db) s.pending[k] = std::move(v);
      }
      Commit();
    }
  } else if (int unreadable = 0, rows = outcome == Outcome::ReadOnly ? ReadAsItIs(s.path, s.values, unreadable) : -1;
             rows >= 0) {
    problem = "key-value store " + s.path + " cannot be written (" + problem + "); read as it is (" +
              std::to_string(rows) + " values); changes will not be saved";
    log::Error(problem);
    if (error) *error = problem;
    return false;
  } else {
    problem = "key-value store " + s.path + " cannot be opened (" + problem + "); left as it is";
  }
  if (!s.db) log::Error(problem + "; values are kept in memory only");
  if (error) *error = problem;
  return false;
}

void KeyValueStore::OpenInMemory() {
  Close();
  S().open = true;
}

void KeyValueStore::Checkpoint() {
  auto& s = S();
  Commit();
  if (!s.db) return;
  int rc = sqlite3_wal_checkpoint_v2(s.db, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
  if (rc != SQLITE_OK) log::Warning(std::string("key-value store: checkpoint failed: ") + sqlite3_errmsg(s.db));
}

void KeyValueStore::Close() {
  auto& s = S();
  Commit();
  if (s.db) {
    std::string error;
    if (!HasPendingWrites() && !MarkRun(s.db, "closed", &error))
      log::Warning("key-value store: cannot mark the clean close: " + error);
    // The last connection's close checkpoints the log into the main file and removes it.
    if (sqlite3_close(s.db) != SQLITE_OK) log::Error(std::string("key-value store: close failed: ") + sqlite3_errmsg(s.db));
  }
  s.db = nullptr;
  s.open = false;
  s.path.clear();
  s.values.clear();
  s.pending.clear();
  s.pendingDeleteAll = false;
}

bool KeyValueStore::IsOpen() { return S().open; }
const std::string& KeyValueStore::filePath() { return S().path; }

int KeyValueStore::GetInt(std::string_view key, int def) {
  const auto* v = Lookup<std::int32_t>(key);
  return v ? *v : def;
}
float KeyValueStore::GetFloat(std::string_view key, float def) {
  const auto* v = Lookup<float>(key);
  return v ? *v : def;
}
std::string KeyValueStore::GetString(std::string_view key, std::string_view def) {
  const auto* v = Lookup<std::string>(key);
  return v ? *v : std::string(def);
}

void KeyValueStore::SetInt(std::string_view key, int value) { Put(key, static_cast<std::int32_t>(value)); }
void KeyValueStore::SetFloat(std::string_view key, float value) { Put(key, value); }
void KeyValueStore::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

bool KeyValueStore::HasKey(std::string_view key) { return S().values.count(std::string(key)) > 0; }

void KeyValueStore::DeleteKey(std::string_view key) {
  EnsureOpen();
  auto& s = S();
  std::string k(key);
  s.values.erase(k);
  if (s.db) s.pending[k] = std::nullopt;
}

void KeyValueStore::DeleteAll() {
  EnsureOpen();
  auto& s = S();
  s.values.clear();
  s.pending.clear();
  if (s.db) s.pendingDeleteAll = true;
}

bool KeyValueStore::HasPendingWrites() { return S().pendingDeleteAll || !S().pending.empty(); }

void KeyValueStore::Save() { Commit(); }

void KeyValueStore::Commit() {
  auto& s = S();
  if (!s.db || !HasPendingWrites()) return;
  std::string error;
  bool ok = Exec(s.db, "BEGIN IMMEDIATE", &error);
  if (ok && s.pendingDeleteAll) ok = Exec(s.db, "DELETE FROM kv", &error);
  sqlite3_stmt* put = nullptr;
  sqlite3_stmt* del = nullptr;
  if (ok) {
    ok = sqlite3_prepare_v2(s.db, "INSERT OR REPLACE INTO kv(key, value) VALUES(?1, ?2)", -1, &put, nullptr) ==
             SQLITE_OK &&
         sqlite3_prepare_v2(s.db, "DELETE FROM kv WHERE key = ?1", -1, &del, nullptr) == SQLITE_OK;
    if (!ok) error = sqlite3_errmsg(s.db);
  }
  for (auto it = s.pending.begin(); ok && it != s.pending.end(); ++it) {
    sqlite3_stmt* st = it->second ? put : del;
    sqlite3_reset(st);
    sqlite3_bind_text(st, 1, it->first.data(), static_cast<int>(it->first.size()), SQLITE_STATIC);
    if (it->second) {
      const Value& v = *it->second;
      if (const auto* i = std::get_if<std::int32_t>(&v))
        sqlite3_bind_int(st, 2, *i);
      else if (const auto* f = std::get_if<float>(&v))
        sqlite3_bind_double(st, 2, *f);
      else {
        const auto& t = std::get<std::string>(v);
        sqlite3_bind_text(st, 2, t.data(), static_cast<int>(t.size()), SQLITE_STATIC);
      }
    }
    if (sqlite3_step(st) != SQLITE_DONE) {
      ok = false;
      error = sqlite3_errmsg(s.db);
    }
  }
  sqlite3_finalize(put);
  sqlite3_finalize(del);
  if (ok) ok = Exec(s.db, "COMMIT", &error);
  if (!ok) {
    Exec(s.db, "ROLLBACK");
    // Kept pending: the next frame tries again.
    log::Error("key-value store: commit failed: " + error);
    return;
  }
  s.pending.clear();
  s.pendingDeleteAll = false;
}

}  // namespace engine
