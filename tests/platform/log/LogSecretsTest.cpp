#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"

namespace elog = engine::log;

namespace {

class LogSecretsTest : public ::testing::Test {
 protected:
  void SetUp() override { elog::ClearSecrets(); }
  void TearDown() override { elog::ClearSecrets(); }
};

TEST_F(LogSecretsTest, MasksEverySecretInOnePass) {
  elog::AddSecret("token-1234");
  elog::AddSecret("token-12345678");  // shares its start with the one above: the longer one wins
  elog::AddSecret("abcd");
  elog::AddSecret("xyz");  // too short to be a secret
  struct Case {
    const char* line;
    const char* masked;
  } cases[] = {
      {"no secret here", "no secret here"},
      {"token-1234", "***"},
      {"a token-12345678 b", "a *** b"},
      {"token-1234token-1234abcd", "*********"},
      {"abcabcd!", "abc***!"},
      {"xyz abc", "xyz abc"},
      {"ab", "ab"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(elog::Mask(c.line), c.masked) << c.line;
}

TEST_F(LogSecretsTest, KindsReplaceTheirValueAndValuesAreKeptOnce) {
  elog::AddSecret("settings-key");
  elog::AddSecret("settings-key");
  EXPECT_EQ(elog::SecretCount(), 1u);
  for (int i = 0; i < 1000; ++i) {
    elog::SetSecret("header", "{\"signature\":\"sig" + std::to_string(i) + "\"}");
    elog::SetSecret("header.signature", "sig-" + std::to_string(i));
  }
  EXPECT_EQ(elog::SecretCount(), 3u);
  EXPECT_EQ(elog::Mask("sig-999 settings-key"), "*** ***");
  EXPECT_EQ(elog::Mask("sig-998"), "sig-998");  // replaced by the newer signature
  // A kind whose value equals a plain secret shares its entry; dropping the kind keeps the plain one.
  elog::SetSecret("header.signature", "settings-key");
  EXPECT_EQ(elog::SecretCount(), 2u);
  elog::SetSecret("header.signature", "");
  EXPECT_EQ(elog::SecretCount(), 2u);
  EXPECT_EQ(elog::Mask("settings-key sig-999"), "*** sig-999");
}

TEST_F(LogSecretsTest, HooksReceiveMaskedLines) {
  elog::SetSecret("login.accessToken", "at-98765");
  std::vector<std::string> lines;
  int hook = elog::AddHook([&](elog::Level, const std::string& line, const std::string&) { lines.push_back(line); });
  elog::Debug("token at-98765 sent");
  elog::RemoveHook(hook);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "token *** sent");
}

}  // namespace
