/*
 * Puts the key-value store through clean closes, killed writers and damaged or read-only files,
 * and checks both the values that survive and the errors that are logged. The store is one per
 * process, so a test closes it before it changes the file and opens it again to see the result.
 * Work that must die without closing, or run with fewer rights, happens in a forked child. SQLite
 * is also used directly, to look at the main file or to find the bytes to damage.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <set>

#include <sqlite3.h>

#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "tests/platform/services/ServiceTestSupport.h"

using namespace engine;
using servicetest::LogCapture;
using servicetest::TempDir;

namespace {

// TearDown runs before the member dir is destroyed, and also after a failed ASSERT. The store is
// therefore closed before its folder is removed, and no test inherits an open one.
class StoreTest : public ::testing::Test {
 protected:
  void TearDown() override { KeyValueStore::Close(); }
  TempDir dir;
};

TEST_F(StoreTest, ValuesSurviveReopenWithKindsDeletesAndDefaults) {
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  KeyValueStore::SetInt("Level", 12);
  KeyValueStore::SetInt("Min", INT32_MIN);
  KeyValueStore::SetFloat("lastDay", 1.25f);
  KeyValueStore::SetString("Starts", "[{\"posX\":1}] ünï");
  KeyValueStore::SetString("gone", "x");
  KeyValueStore::SetInt("reset", 1);
  // Puts the first batch on disk. The delete and the overwrite that follow stay pending, so the
  // second half of the test depends on Close writing them.
  KeyValueStore::Save();
  KeyValueStore::DeleteKey("gone");
  KeyValueStore::SetInt("reset", 2);
  KeyValueStore::Close();

  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  EXPECT_EQ(KeyValueStore::GetInt("Level"), 12);
  EXPECT_EQ(KeyValueStore::GetInt("Min"), INT32_MIN);
  EXPECT_FLOAT_EQ(KeyValueStore::GetFloat("lastDay"), 1.25f);
  EXPECT_EQ(KeyValueStore::GetString("Starts"), "[{\"posX\":1}] ünï");
  EXPECT_FALSE(KeyValueStore::HasKey("gone")) << "Close commits pending deletes";
  EXPECT_EQ(KeyValueStore::GetInt("reset"), 2);
  // Defaults: absent key, and a key holding another kind of value.
  EXPECT_EQ(KeyValueStore::GetInt("missing", 3), 3);
  EXPECT_EQ(KeyValueStore::GetString("missing", "d"), "d");
  // The key exists but holds a float. Kinds are not converted on reading, so the caller gets its
  // default, while HasKey still reports the key.
  EXPECT_EQ(KeyValueStore::GetInt("lastDay", -1), -1);
  EXPECT_EQ(KeyValueStore::GetFloat("Starts", 0.5f), 0.5f);
  EXPECT_TRUE(KeyValueStore::HasKey("lastDay"));

  // The write after DeleteAll must survive it: the two have to reach the file in the order they
  // were called.
  KeyValueStore::DeleteAll();
  KeyValueStore::SetInt("after", 1);
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  EXPECT_FALSE(KeyValueStore::HasKey("Level"));
  EXPECT_EQ(KeyValueStore::GetInt("after"), 1);
}

TEST_F(StoreTest, EngineCommitsTheFrameWritesAtItsEnd) {
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  Settings::Reset();
  Engine engine;
  // Ties the store to the engine's frames. Without it, StepFrames would have no reason to commit
  // and the write would stay pending.
  InstallServices(engine);
  KeyValueStore::SetInt("GuideStep", 5);
  EXPECT_TRUE(KeyValueStore::HasPendingWrites());
  engine.StepFrames(1);
  EXPECT_FALSE(KeyValueStore::HasPendingWrites());
}

// A writer killed with SIGKILL mid-loop leaves a readable store holding only values it wrote, and at least
// everything it had committed before the last frame it reported.
TEST_F(StoreTest, WriterKilledMidLoopLeavesReadableStoreOfWrittenValues) {
  constexpr int kKeys = 16;
  int pipefd[2];
  ASSERT_EQ(pipe(pipefd), 0);
  pid_t child = fork();
  ASSERT_GE(child, 0);
  // The child must never return into the test runner. It leaves through _exit, which skips
  // destructors, so it cannot remove the folder that the parent still needs.
  if (child == 0) {
    close(pipefd[0]);
    if (!KeyValueStore::Open(dir.str())) _exit(2);
    for (int i = 0;; ++i) {
      // Number i goes under key i % 16, so any value v found under key k must satisfy v % 16 == k.
      // This lets the parent check values without knowing how far the child got.
      KeyValueStore::SetInt("k" + std::to_string(i % kKeys), i);
      // Length and letter follow from the same i: for i = 37, key s5 gets 137 times the letter f.
      // The text can thus be worked out again from the number stored beside it.
      KeyValueStore::SetString("s" + std::to_string(i % kKeys), std::string(100 + i % 50, 'a' + i % kKeys));
      if (i % 8 == 7) {  // a frame ends
        KeyValueStore::Commit();
        // Sent after the commit has returned, so each number the parent reads stands for a frame
        // that was already committed.
        if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    }
  }
  // With its own copy of the write end closed, the parent sees the end of the pipe if the child
  // stops early. Otherwise read would wait for ever.
  close(pipefd[1]);
  // Frames end at i = 7, 15, 23 and so on, so the loop below normally stops at 4007, the first
  // such number that is not below 4000.
  int committed = -1, n = 0;
  while (committed < 4000 && read(pipefd[0], &n, sizeof n) == sizeof n) committed = n;
  kill(child, SIGKILL);
  int status = 0;
  // Waits until the writer is really gone, so that the store is opened with no other process
  // holding it.
  waitpid(child, &status, 0);
  close(pipefd[0]);
  // An exit through one of the _exit calls is not a signal, so a writer that failed to open or
  // report is not mistaken for a killed one.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;

  LogCapture errors(log::Level::Error);
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  EXPECT_TRUE(errors.lines.empty());
  for (int k = 0; k < kKeys; ++k) {
    int v = KeyValueStore::GetInt("k" + std::to_string(k), -1);
    ASSERT_GE(v, 0) << "key k" << k;
    EXPECT_EQ(v % kKeys, k) << "a value that was never written under this key";
    // After frame 4007 the sixteen keys hold 3992 to 4007, and the limit here is 3983, one frame
    // looser than needed. Values may also be higher, because the child went on writing until the
    // signal reached it.
    EXPECT_GT(v, committed - 8 - kKeys) << "a committed frame was lost";
    std::string s = KeyValueStore::GetString("s" + std::to_string(k));
    // The number and its text are set in the same frame, so a commit that was applied in part
    // would show as a wrong length.
    EXPECT_EQ(s, std::string(100 + v % 50, 'a' + k)) << "text and int of one frame disagree";
  }
}

TEST_F(StoreTest, DamagedFileIsReportedAndSetAsideNotOverwritten) {
  std::string file = (dir.path / KeyValueStore::kFileName).string();
  // These bytes do not start with the header of an SQLite database, so the file cannot be taken
  // for a store.
  const std::string garbage(4096, 'x');
  std::ofstream(file, std::ios::binary) << garbage;

  LogCapture errors(log::Level::Error);
  std::string error;
  // False here means that the old values were not available, not that the store is unusable: a new
  // one is already open, as the end of the test shows.
  EXPECT_FALSE(KeyValueStore::Open(dir.str(), &error));
  EXPECT_NE(error.find("set aside"), std::string::npos) << error;
  EXPECT_TRUE(errors.Contains("damaged"));

  int asideCount = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    if (entry.path().filename().string().find(".damaged-") == std::string::npos) continue;
    // The companion files of the damaged store may be set aside under similar names. Just the main
    // file is counted and compared.
    if (entry.path().string().ends_with("-wal") || entry.path().string().ends_with("-shm")) continue;
    ++asideCount;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(kept, garbage) << "the damaged file must be kept as it was";
  }
  EXPECT_EQ(asideCount, 1);

  // The new store works and persists.
  KeyValueStore::SetInt("Level", 4);
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  EXPECT_EQ(KeyValueStore::GetInt("Level"), 4);
}

TEST_F(StoreTest, UnopenableStoreIsLeftAloneAndValuesLiveInMemory) {
  // Something that is not a file sits where the store belongs.
  auto blocker = dir.path / KeyValueStore::kFileName;
  std::filesystem::create_directory(blocker);
  // A file inside the folder shows whether the store cleared the obstacle out of its way, contents
  // included.
  std::ofstream(blocker / "keep") << "mine";
  LogCapture errors(log::Level::Error);
  EXPECT_FALSE(KeyValueStore::Open(dir.str()));
  EXPECT_FALSE(errors.lines.empty());
  KeyValueStore::SetInt("Level", 1);
  EXPECT_EQ(KeyValueStore::GetInt("Level"), 1);
  KeyValueStore::Close();
  EXPECT_TRUE(std::filesystem::exists(blocker / "keep"));
}

TEST_F(StoreTest, InMemoryStoreKeepsNothingAfterClose) {
  KeyValueStore::OpenInMemory();
  KeyValueStore::SetString("a", "b");
  EXPECT_EQ(KeyValueStore::GetString("a"), "b");
  // There is no file to commit to, so a write counts as settled at once.
  EXPECT_FALSE(KeyValueStore::HasPendingWrites());
  KeyValueStore::Close();
  KeyValueStore::OpenInMemory();
  EXPECT_FALSE(KeyValueStore::HasKey("a"));
}

}  // namespace

namespace {

// What a reader that ignores the write-ahead log sees: the main file alone.
std::map<std::string, std::string> MainFileRows(const std::filesystem::path& file) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  std::string uri = "file:" + file.string() + "?immutable=1";
  if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) == SQLITE_OK) {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, CAST(value AS TEXT) FROM kv", -1, &st, nullptr) == SQLITE_OK)
      while (sqlite3_step(st) == SQLITE_ROW)
        rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
            reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
    sqlite3_finalize(st);
  }
  sqlite3_close(db);
  return rows;
}

// Runs `fn` in a child process (as the unprivileged "nobody" when run as root, so file modes apply) and returns
// what it wrote to its pipe.
std::string InChild(const std::function<std::string()>& fn) {
  int pipefd[2];
  if (pipe(pipefd) != 0) return "pipe failed";
  pid_t child = fork();
  if (child == 0) {
    close(pipefd[0]);
    // The group has to change first: once the user id is given up, the process no longer has the
    // right to change its group.
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(4);
    std::string out = fn();
    if (write(pipefd[1], out.data(), out.size()) < 0) _exit(3);
    _exit(0);
  }
  close(pipefd[1]);
  std::string out;
  char buf[512];
  // Reads to the end of the pipe before waiting for the child. In the other order, a child with
  // more output than the pipe holds would block, and so would the parent.
  for (ssize_t n; (n = read(pipefd[0], buf, sizeof buf)) > 0;) out.append(buf, n);
  close(pipefd[0]);
  int status = 0;
  waitpid(child, &status, 0);
  return out;
}

}  // namespace

TEST_F(StoreTest, MainFileHoldsEveryValueAfterCloseAndAfterACheckpoint) {
  auto file = dir.path / KeyValueStore::kFileName;
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  KeyValueStore::SetString("Starts", "board");
  KeyValueStore::SetInt("Level", 3);
  KeyValueStore::Close();
  // SQLite removes the log when the last connection closes cleanly. Had it stayed, the values
  // could still be in it and not in the main file.
  EXPECT_FALSE(std::filesystem::exists(dir.path / "prefs.sqlite-wal"));
  EXPECT_EQ(MainFileRows(file), (std::map<std::string, std::string>{{"Level", "3"}, {"Starts", "board"}}));

  // A focus loss checkpoints: a write-ahead log lost afterwards loses nothing.
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  KeyValueStore::SetInt("Level", 4);
  KeyValueStore::Checkpoint();
  // The store is still open here, so the new value can be seen in the main file just because
  // Checkpoint moved it there from the log.
  EXPECT_EQ(MainFileRows(file)["Level"], "4");
}

// A run that ends without closing (killed) and whose write-ahead log is then lost or damaged is reported; what
// reached the main file at the last checkpoint is kept. A log cut at its end reads like a write the run did not
// finish (a kill in the middle of a commit) and is not reported.
TEST_F(StoreTest, LostOrDamagedWriteAheadLogIsReported) {
  auto wal = dir.path / "prefs.sqlite-wal";
  // Leaves a folder as a kill would: Starts has reached the main file through the checkpoint,
  // while the twenty later commits are still in the log. The result is true when the child got
  // through all of its steps.
  auto killedRun = [&] {
    pid_t child = fork();
    if (child == 0) {
      if (!KeyValueStore::Open(dir.str())) _exit(2);
      KeyValueStore::SetString("Starts", "saved");
      KeyValueStore::Checkpoint();
      for (int i = 0; i < 20; ++i) {
        KeyValueStore::SetInt("later" + std::to_string(i), i);
        KeyValueStore::Commit();
      }
      _exit(0);  // no close
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  };
  struct Case {
    const char* name;
    std::function<void()> damage;
    const char* message;  // "": no error
  };
  // XOR with a value other than zero changes the byte whatever it was. The seekp is needed both to
  // return to the byte just read and to switch the stream from reading to writing.
  auto flipByteAt = [&](std::streamoff at) {
    std::fstream f(wal, std::ios::in | std::ios::out | std::ios::binary);
    f.seekg(at);
    char c = 0;
    f.read(&c, 1);
    c = static_cast<char>(c ^ 0x5a);
    f.seekp(at);
    f.write(&c, 1);
  };
  // A write-ahead log starts with a 32-byte header, and each frame has 24 bytes of its own before
  // the page. Offset 156 is therefore byte 100 of the first page, where the frame's checksum no
  // longer matches.
  auto flipByteOfFirstPage = [&] { flipByteAt(32 + 24 + 100); };
  // Offset 16 and a length of 20 both fall within the 32-byte header, so these cases spoil the
  // header itself. Taking 100 bytes off the end leaves the last frame incomplete, the one case in
  // which silence is expected.
  for (const Case& c :
       {Case{"removed", [&] { std::filesystem::remove(wal); }, "write-ahead log of a run that did not close is missing"},
        Case{"damaged", flipByteOfFirstPage, "write-ahead log was damaged"},
        Case{"header garbled", [&] { flipByteAt(16); }, "write-ahead log of a run that did not close has a damaged header"},
        Case{"header cut short", [&] { std::filesystem::resize_file(wal, 20); },
             "write-ahead log of a run that did not close has a damaged header"},
        Case{"cut at its end", [&] { std::filesystem::resize_file(wal, std::filesystem::file_size(wal) - 100); },
             ""}}) {
    // Each case starts from an empty folder. The store is closed before killedRun forks, because
    // an SQLite connection must not be carried into a child process.
    KeyValueStore::Close();
    std::filesystem::remove_all(dir.path);
    std::filesystem::create_directories(dir.path);
    ASSERT_TRUE(killedRun()) << c.name;
    ASSERT_TRUE(std::filesystem::exists(wal)) << c.name;
    // The damage is done after the child has ended and before the store is opened, since opening
    // may replay or replace the log.
    c.damage();
    LogCapture errors(log::Level::Error);
    KeyValueStore::Open(dir.str());
    if (*c.message)
      EXPECT_TRUE(errors.Contains(c.message)) << c.name;
    else
      EXPECT_TRUE(errors.lines.empty()) << c.name << ": " << errors.lines.front();
    // This value was checkpointed, so it must be there whatever became of the log.
    EXPECT_EQ(KeyValueStore::GetString("Starts"), "saved") << c.name;
  }
  // An intact log after a kill is no loss.
  KeyValueStore::Close();
  std::filesystem::remove_all(dir.path);
  std::filesystem::create_directories(dir.path);
  ASSERT_TRUE(killedRun());
  LogCapture errors(log::Level::Error);
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
  // later19 is the last of the twenty commits and was never checkpointed, so finding it proves
  // that the log was replayed to its end.
  EXPECT_EQ(KeyValueStore::GetInt("later19", -1), 19);
}

TEST_F(StoreTest, DamagedIndexKeepsEveryRowOfItsTable) {
  auto file = dir.path / KeyValueStore::kFileName;
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  for (int i = 0; i < 400; ++i) KeyValueStore::SetString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
  KeyValueStore::Close();
  int root = 0, pageSize = 0;
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    // Asks SQLite where the index of the table begins, so that the damage hits the index and
    // leaves the pages of the table alone.
    sqlite3_prepare_v2(db, "SELECT rootpage FROM sqlite_master WHERE type = 'index' AND tbl_name = 'kv'", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) root = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &st, nullptr);
    if (sqlite3_step(st) == SQLITE_ROW) pageSize = sqlite3_column_int(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
  }
  // Page 1 holds the database header and schema, and 0 would mean that no index was found. Either
  // would make the write below hit the wrong place.
  ASSERT_GT(root, 1);
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    // SQLite numbers its pages from 1, so page n starts at (n - 1) * pageSize. One whole page is
    // overwritten.
    f.seekp(static_cast<std::streamoff>(root - 1) * pageSize);
    std::string junk(pageSize, '\x7f');
    f.write(junk.data(), junk.size());
  }
  LogCapture errors(log::Level::Error);
  // Open reports the damage even though nothing is lost. The count of 400 in the message shows
  // that the rows were read from the table, without help from the broken index.
  EXPECT_FALSE(KeyValueStore::Open(dir.str()));
  EXPECT_TRUE(errors.Contains("400 readable rows saved")) << (errors.lines.empty() ? "" : errors.lines.front());
  EXPECT_EQ(KeyValueStore::GetString("key399"), std::string(40, 'a' + 399 % 26));
  KeyValueStore::Close();
  ASSERT_TRUE(KeyValueStore::Open(dir.str())) << "the new store is whole";
  EXPECT_EQ(KeyValueStore::GetString("key7"), std::string(40, 'h'));
}

TEST_F(StoreTest, ReadOnlyFileOrFolderIsReadAsItIsWithOneErrorLine) {
  auto file = dir.path / KeyValueStore::kFileName;
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  KeyValueStore::SetString("Starts", "board");
  KeyValueStore::Close();
  using std::filesystem::perms;
  struct Case {
    const char* name;
    perms folder, store;
  };
  // When the tests run as root, the child becomes another user, so the bits for others decide what
  // it may do.
  for (Case c : {Case{"read-only file", perms::all, perms::owner_read | perms::group_read | perms::others_read},
                 Case{"read-only folder", perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec,
                      perms::all}}) {
    std::filesystem::permissions(dir.path, c.folder);
    std::filesystem::permissions(file, c.store);
    // The error lines and values exist in the child's memory, so they are joined into one text and
    // sent back through the pipe.
    std::string seen = InChild([&] {
      LogCapture errors(log::Level::Error);
      std::string error;
      bool ok = KeyValueStore::Open(dir.str(), &error);
      std::string before = KeyValueStore::GetString("Starts");
      KeyValueStore::SetString("Starts", "changed");
      for (int i = 0; i < 5; ++i) KeyValueStore::Commit();  // frames go on: no line per frame
      std::string after = KeyValueStore::GetString("Starts");
      KeyValueStore::Close();
      return std::string(ok ? "opened" : "refused") + "|" + before + "|" + after + "|" +
             std::to_string(errors.lines.size()) + "|" + (errors.Contains("changes will not be saved") ? "said" : "silent");
    });
    // In order: Open returned false, the saved value was still readable, the change was visible in
    // memory, and one error line was logged, which said that changes would not be saved.
    EXPECT_EQ(seen, "refused|board|changed|1|said") << c.name;
    // Gives the rights back so that the next case starts from the same state and the folder can be
    // removed at the end.
    std::filesystem::permissions(dir.path, perms::owner_all);
    std::filesystem::permissions(file, perms::owner_read | perms::owner_write);
    EXPECT_EQ(MainFileRows(file)["Starts"], "board") << c.name << ": the file is left as it was";
  }
}

// Rows whose cells cannot be decoded cost only themselves: the salvage reads past them one row at a time.
TEST_F(StoreTest, DamagedCellsAreSkippedAndTheOtherRowsSaved) {
  auto file = dir.path / KeyValueStore::kFileName;
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  // Counting from 10 keeps two digits in each name, so all keys and all values have the same
  // length and no key is the beginning of another.
  auto key = [](int i) { return "Row" + std::to_string(10 + i); };
  auto value = [](int i) { return "value" + std::to_string(10 + i); };
  for (int i = 0; i < 37; ++i) KeyValueStore::SetString(key(i), value(i));
  KeyValueStore::SetInt("Level", 7);
  KeyValueStore::Close();
  const std::set<int> bad = {3, 17, 30};
  {
    std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), {});
    for (int i : bad) {
      // The record is [header size][key type][value type] key value: a header longer than the record is damage.
      size_t at = bytes.find(key(i) + value(i));
      // In a table row the value follows directly after its key, as in Row13value13. An index
      // entry has no value after the key, so the search finds the row itself.
      ASSERT_NE(at, std::string::npos) << key(i);
      // The header is three bytes long: its own size and one type byte each for key and value.
      // Checking this first makes sure that the byte about to change is the size.
      ASSERT_EQ(bytes[at - 3], 3) << key(i);
      f.seekp(static_cast<std::streamoff>(at - 3));
      f.put('\x7f');
    }
  }
  LogCapture errors(log::Level::Error);
  EXPECT_FALSE(KeyValueStore::Open(dir.str()));
  EXPECT_TRUE(errors.Contains("damaged")) << (errors.lines.empty() ? "" : errors.lines.front());
  // 37 text rows and Level make 38, and three of them were damaged, which leaves 35.
  EXPECT_TRUE(errors.Contains("35 readable rows saved into the new store (3 unreadable)"))
      << (errors.lines.empty() ? "" : errors.lines.front());
  EXPECT_EQ(KeyValueStore::GetInt("Level"), 7);
  for (int i = 0; i < 37; ++i)
    EXPECT_EQ(KeyValueStore::GetString(key(i), "lost"), bad.count(i) ? "lost" : value(i)) << key(i);
  KeyValueStore::Close();
  LogCapture again(log::Level::Error);
  ASSERT_TRUE(KeyValueStore::Open(dir.str())) << "the new store is whole";
  // The last row lies behind all three damaged ones, so the salvage did not stop at the first bad
  // cell.
  EXPECT_EQ(KeyValueStore::GetString(key(36)), value(36));
}

// A main file cut to 0 bytes after a clean close opens as an empty store: that is said, not passed over.
TEST_F(StoreTest, MainFileCutToZeroBytesIsReported) {
  auto file = dir.path / KeyValueStore::kFileName;
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  KeyValueStore::SetString("deviceId", "dev-1");
  KeyValueStore::Close();
  // With the log gone, the main file is the one place that holds the value, so cutting the file
  // really loses it.
  ASSERT_FALSE(std::filesystem::exists(dir.path / "prefs.sqlite-wal"));
  std::filesystem::resize_file(file, 0);
  {
    LogCapture errors(log::Level::Error);
    std::string error;
    EXPECT_FALSE(KeyValueStore::Open(dir.str(), &error));
    EXPECT_NE(error.find("cut to 0 bytes"), std::string::npos) << error;
    EXPECT_TRUE(errors.Contains("the main file was cut to 0 bytes; every value it held is lost"));
    EXPECT_FALSE(KeyValueStore::HasKey("deviceId"));
    KeyValueStore::SetString("deviceId", "dev-2");
    // Closing inside this block writes the new value while the first capture is still listening.
    // The capture made after it starts with no lines.
    KeyValueStore::Close();
  }
  // The new store is an ordinary one from then on; a first open in a fresh folder says nothing.
  LogCapture errors(log::Level::Error);
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  EXPECT_EQ(KeyValueStore::GetString("deviceId"), "dev-2");
  KeyValueStore::Close();
  std::filesystem::remove_all(dir.path);
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  // Covers both opens above. An absent file is therefore told apart from an empty one, which was
  // reported earlier.
  EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
}
