#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "tests/platform/services/ServiceTestSupport.h"

using namespace engine;
using servicetest::LogCapture;
using servicetest::TempDir;

namespace {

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
  EXPECT_EQ(KeyValueStore::GetInt("lastDay", -1), -1);
  EXPECT_EQ(KeyValueStore::GetFloat("Starts", 0.5f), 0.5f);
  EXPECT_TRUE(KeyValueStore::HasKey("lastDay"));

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
  if (child == 0) {
    close(pipefd[0]);
    if (!KeyValueStore::Open(dir.str())) _exit(2);
    for (int i = 0;; ++i) {
      KeyValueStore::SetInt("k" + std::to_string(i % kKeys), i);
      KeyValueStore::SetString("s" + std::to_string(i % kKeys), std::string(100 + i % 50, 'a' + i % kKeys));
      if (i % 8 == 7) {  // a frame ends
        KeyValueStore::Commit();
        if (write(pipefd[1], &i, sizeof i) != sizeof i) _exit(3);
      }
    }
  }
  close(pipefd[1]);
  int committed = -1, n = 0;
  while (committed < 4000 && read(pipefd[0], &n, sizeof n) == sizeof n) committed = n;
  kill(child, SIGKILL);
  int status = 0;
  waitpid(child, &status, 0);
  close(pipefd[0]);
  ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped on its own: " << status;

  LogCapture errors(log::Level::Error);
  ASSERT_TRUE(KeyValueStore::Open(dir.str()));
  EXPECT_TRUE(errors.lines.empty());
  for (int k = 0; k < kKeys; ++k) {
    int v = KeyValueStore::GetInt("k" + std::to_string(k), -1);
    ASSERT_GE(v, 0) << "key k" << k;
    EXPECT_EQ(v % kKeys, k) << "a value that was never written under this key";
    EXPECT_GT(v, committed - 8 - kKeys) << "a committed frame was lost";
    std::string s = KeyValueStore::GetString("s" + std::to_string(k));
    EXPECT_EQ(s, std::string(100 + v % 50, 'a' + k)) << "text and int of one frame disagree";
  }
}

TEST_F(StoreTest, DamagedFileIsReportedAndSetAsideNotOverwritten) {
  std::string file = (dir.path / KeyValueStore::kFileName).string();
  const std::string garbage(4096, 'x');
  std::ofstream(file, std::ios::binary) << garbage;

  LogCapture errors(log::Level::Error);
  std::string error;
  EXPECT_FALSE(KeyValueStore::Open(dir.str(), &error));
  EXPECT_NE(error.find("set aside"), std::string::npos) << error;
  EXPECT_TRUE(errors.Contains("damaged"));

  int asideCount = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path)) {
    if (entry.path().filename().string().find(".damaged-") == std::string::npos) continue;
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
  EXPECT_FALSE(KeyValueStore::HasPendingWrites());
  KeyValueStore::Close();
  KeyValueStore::OpenInMemory();
  EXPECT_FALSE(KeyValueStore::HasKey("a"));
}

}  // namespace
