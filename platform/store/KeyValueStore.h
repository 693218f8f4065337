#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// The device key-value store: 32-bit ints, floats and texts by key, on SQLite under the data folder.
// Reads come from memory; writes are kept for the frame and committed in one transaction at its end (the
// services' end-of-frame hook calls Commit), so a crash or kill loses at most the current frame's writes and
// never leaves a half-written store. Save() commits at once. A getter returns its default when the key is
// absent or holds another kind of value. Main thread only.
class KeyValueStore {
 public:
  static constexpr const char* kFileName = "prefs.sqlite";

  // Opens (creating) dir/prefs.sqlite. A damaged file is reported and renamed to "prefs.sqlite.damaged-<time>",
  // then a fresh store is made holding every row that could still be read from it. A store that cannot be written
  // (read-only file or folder) is read as it is, with one error line; changes then live in memory only. A file that
  // cannot be opened at all is reported and left alone; the store then lives in memory for this run. A main file
  // cut to 0 bytes is reported and a new store started in it. False in each of these cases. A write-ahead log that
  // a run left behind and that is missing, damaged or has a damaged header is reported.
  static bool Open(const std::string& dir, std::string* error = nullptr);
  // A store that keeps nothing after Close (tests; also the fallback when no folder is open).
  static void OpenInMemory();
  // Commits, then moves everything into the main file (the engine's focus loss and pause).
  static void Checkpoint();
  // Commits, checkpoints and closes: afterwards the main file alone holds every value.
  static void Close();
  static bool IsOpen();
  static const std::string& filePath();

  static int GetInt(std::string_view key, int def = 0);
  static float GetFloat(std::string_view key, float def = 0);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Writes pending changes durably now.
  static void Save();
  // End-of-frame commit of pending changes (cheap when nothing changed).
  static void Commit();
  static bool HasPendingWrites();
};

}  // namespace engine
