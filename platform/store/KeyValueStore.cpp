#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <ctime>
#include <filesystem>
#include <optional>
#include <unordered_map>
#include <variant>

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

// Opens the file and loads every value; false with `error` when the file is damaged or cannot be read.
bool OpenAndLoad(const std::string& path, sqlite3*& db, std::unordered_map<std::string, Value>& values,
                 std::string& error, bool& damaged) {
  damaged = false;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                           nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    sqlite3_close(db);
    db = nullptr;
    return false;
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
  int code = sqlite3_errcode(db);
  if (verdict != "ok") {
    damaged = code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_OK || code == SQLITE_ROW ||
              code == SQLITE_DONE;
    error = verdict;
  } else if (!Exec(db, "PRAGMA journal_mode=WAL", &error) || !Exec(db, "PRAGMA synchronous=NORMAL", &error) ||
             !Exec(db, "CREATE TABLE IF NOT EXISTS kv(key TEXT PRIMARY KEY NOT NULL, value)", &error)) {
    damaged = sqlite3_errcode(db) == SQLITE_CORRUPT || sqlite3_errcode(db) == SQLITE_NOTADB;
  } else {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &st, nullptr);
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
      std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), sqlite3_column_bytes(st, 0));
      switch (sqlite3_column_type(st, 1)) {
        case SQLITE_INTEGER: values[key] = static_cast<std::int32_t>(sqlite3_column_int64(st, 1)); break;
        case SQLITE_FLOAT: values[key] = static_cast<float>(sqlite3_column_double(st, 1)); break;
        case SQLITE_TEXT:
          values[key] = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)),
                                    sqlite3_column_bytes(st, 1));
          break;
        default: log::Warning("key-value store: value of unknown kind skipped"); break;
      }
    }
    sqlite3_finalize(st);
    if (rc == SQLITE_DONE) return true;
    error = sqlite3_errmsg(db);
    damaged = rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
  }
  sqlite3_close(db);
  db = nullptr;
  values.clear();
  return false;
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
  bool damaged = false;
  bool ok = OpenAndLoad(s.path, s.db, s.values, problem, damaged);
  if (!ok && damaged) {
    std::string aside = SetAside(s.path);
    if (aside.empty()) {
      problem = "key-value store " + s.path + " is damaged (" + problem + ") and could not be set aside";
    } else {
      log::Error("key-value store " + s.path + " is damaged (" + problem + "); set aside as " + aside);
      problem = "store was damaged; set aside as " + aside;
      std::string again;
      if (!OpenAndLoad(s.path, s.db, s.values, again, damaged)) problem += "; new store failed: " + again;
    }
  } else if (!ok) {
    problem = "key-value store " + s.path + " cannot be opened (" + problem + "); left as it is";
  }
  s.open = true;
  if (ok) return true;
  if (!s.db) log::Error(problem + "; values are kept in memory only");
  if (error) *error = problem;
  return false;
}

void KeyValueStore::OpenInMemory() {
  Close();
  S().open = true;
}

void KeyValueStore::Close() {
  auto& s = S();
  Commit();
  if (s.db) sqlite3_close(s.db);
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
