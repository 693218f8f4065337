/*
 * Covers the in-app log view of the SDK: the quick taps that open and close it, the lines it
 * captures, and the configuration summary it shows and copies. Captured lines go into the shared
 * list in FrameConst and from there into text objects of the view. Secrets are masked on the way
 * to the screen and the clipboard. Each test starts without a view, and most open one before
 * logging, because lines are only captured while it exists.
 */
#include <gtest/gtest.h>

#include <thread>

#include "devtools/LogOpenGesture.h"
#include "devtools/QuickTaps.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "tests/devtools/DevtoolsFixture.h"

namespace {

using namespace Drelmo::Sorvik::QXSDK;

// Taps 0.2 seconds apart count as quick. The eighth resets the count to 0 but doesn't store its
// own time, so the last time is still that of the seventh, 10 + 6 * 0.2 = 11.2.
TEST(QuickTapsTest, EightQuickTapsOpenAndTheOpeningTapKeepsTheSeventhTime) {
  QuickTaps taps;
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(taps.Tap(10 + i * 0.2, 8)) << "tap " << i + 1;
  EXPECT_EQ(taps.click, 7);
  EXPECT_TRUE(taps.Tap(10 + 7 * 0.2, 8));
  EXPECT_EQ(taps.click, 0);
  EXPECT_DOUBLE_EQ(taps.lastClickTime, 10 + 6 * 0.2);
}

// A gap of 0.26 seconds is too long. The late tap isn't thrown away but counts as the first of a
// new run, so seven more quick ones open: 1 + 7 = 8.
TEST(QuickTapsTest, ASlowTapStartsTheCountAgainAtOne) {
  QuickTaps taps;
  for (int i = 0; i < 5; ++i) taps.Tap(i * 0.1, 8);
  EXPECT_FALSE(taps.Tap(0.4 + 0.26, 8));
  EXPECT_EQ(taps.click, 1);
  for (int i = 1; i < 7; ++i) EXPECT_FALSE(taps.Tap(0.66 + i * 0.2, 8));
  EXPECT_TRUE(taps.Tap(0.66 + 7 * 0.2, 8));
}

class QXLogTest : public DevtoolsFixture {};

TEST_F(QXLogTest, EachHostCountsItsOwnTapsAndTheEighthOpensTheView) {
  engine::GameObject* a = engine::GameObject::Create("RewardDebug");
  engine::GameObject* b = engine::GameObject::Create("SlotDebug");
  auto* ga = a->AddComponent<LogOpenGesture>();
  auto* gb = b->AddComponent<LogOpenGesture>();
  // Taps on the two hosts alternate. With a shared counter the eighth tap would come in the fourth
  // round; with separate ones both stand at seven after the loop.
  for (int i = 0; i < 7; ++i) {
    EXPECT_FALSE(ga->OnTap(1 + i * 0.1));
    EXPECT_FALSE(gb->OnTap(1.05 + i * 0.1));
  }
  engine.StepFrames(1);
  EXPECT_FALSE(SDKUIManager::Instance().IsShow(SceneType::Log));
  EXPECT_TRUE(gb->OnTap(1.75));
  EXPECT_EQ(ga->taps.click, 7);
  // Opening the view also stores a flag, which closing it by taps sets back to 0.
  EXPECT_EQ(engine::KeyValueStore::GetInt("yr_log_open"), 1);
  EXPECT_TRUE(SDKUIManager::Instance().IsShow(SceneType::Log));
}

TEST_F(QXLogTest, TheHostButtonCarriesTheGesture) {
  engine::GameObject* a = engine::GameObject::Create("Debug");
  auto* button = a->AddComponent<engine::Button>();
  // Added after the button, on the same object, so the gesture can attach itself to the button's
  // clicks.
  a->AddComponent<LogOpenGesture>();
  for (int i = 0; i < 8; ++i) {
    button->Press();
    engine.StepFrames(1);
  }
  EXPECT_TRUE(SDKUIManager::Instance().IsShow(SceneType::Log));
}

TEST_F(QXLogTest, CapturesOnlyWhileTheViewExistsAndThe1002ndLineDropsTheFirst) {
  engine::log::Debug("before the view");
  EXPECT_TRUE(FrameConst::logList.empty());
  QXLog* view = OpenLog();
  ASSERT_NE(view, nullptr);
  for (int i = 1; i <= 1002; ++i) engine::log::Debug("line " + std::to_string(i));
  ASSERT_EQ(FrameConst::logList.size(), 1001u);
  EXPECT_EQ(FrameConst::logList.front().message, "line 2");
  EXPECT_EQ(view->logList.size(), 1001u);
  EXPECT_EQ(view->textParent->childCount(), 1002u);  // the hidden line template and 1001 lines
  engine::GameObject* newest = view->textParent->child(view->textParent->childCount() - 1);
  EXPECT_NE(newest->GetComponent<engine::Text>()->text().find("line 1002"), std::string::npos);
  SDKUIManager::Instance().DestroyView(SceneType::Log);
  engine.StepFrames(1);
  engine::log::Debug("after the view");
  // The shared list outlives the view and keeps its lines, but nothing new is added after the view
  // is destroyed.
  EXPECT_EQ(FrameConst::logList.back().message, "line 1002");
}

TEST_F(QXLogTest, LinesOfOtherThreadsAreNotCaptured) {
  QXLog* view = OpenLog();
  ASSERT_NE(view, nullptr);
  // Joined before the checks, so the line has certainly been written and its absence isn't a
  // matter of timing.
  std::thread([] { engine::log::Debug("from a worker"); }).join();
  EXPECT_TRUE(FrameConst::logList.empty());
  EXPECT_TRUE(view->logList.empty());
}

// Only errors and exceptions keep a stack and turn red. Warnings are yellow; plain lines and
// asserts are white and have no stack.
TEST_F(QXLogTest, ColourAndStackByKind) {
  QXLog* view = OpenLog();
  ASSERT_NE(view, nullptr);
  struct Case {
    engine::log::Level level;
    LogType type;
    engine::Color colour;
    bool stack;
  } cases[] = {
      {engine::log::Level::Debug, LogType::Log, engine::Color::White(), false},
      {engine::log::Level::Warning, LogType::Warning, {1, 1, 0, 1}, false},
      {engine::log::Level::Assert, LogType::Assert, engine::Color::White(), false},
      {engine::log::Level::Error, LogType::Error, {1, 0, 0, 1}, true},
      {engine::log::Level::Exception, LogType::Exception, {1, 0, 0, 1}, true},
  };
  for (const Case& c : cases) {
    engine::log::Write(c.level, "kind line");
    const LogVO& entry = FrameConst::logList.back();
    EXPECT_EQ(entry.type, c.type);
    EXPECT_EQ(!entry.stackTrace.empty(), c.stack) << static_cast<int>(c.type);
    const QXLog::LogItem& shown = view->logList.back();
    EXPECT_EQ(shown.text->color(), c.colour) << static_cast<int>(c.type);
    const std::string& text = shown.text->text();
    // A 19-character date and time comes before the message, which begins with a space. The length
    // is checked first because the cuts below need that many characters.
    ASSERT_GE(text.size(), 20u);
    // Only the separators are compared, since the digits depend on the clock: dashes at 4 and 7, a
    // space at 10 and a colon at 13, then the rest from 19 on.
    EXPECT_EQ(text.substr(4, 1) + text.substr(7, 1) + text.substr(10, 1) + text.substr(13, 1) + text.substr(19),
              "-- : kind line");
  }
}

// Secrets become known in three ways here: added before the line, taken from the ad header, and
// added after the line was already stored. Masking therefore has to happen when a line is shown or
// copied, not just when it is logged.
TEST_F(QXLogTest, NoShownOrCopiedLineHoldsASecretLearntBeforeOrAfterIt) {
  QXLog* view = OpenLog();
  ASSERT_NE(view, nullptr);
  engine::log::AddSecret("payee-0812345678");
  engine::log::Debug("bound wallet payee-0812345678");
  FrameConst::SetAdHeader(R"({"prdId":"18","signature":"sig-abcdef","token":"tok-123456"})");
  engine::log::Debug("header {\"signature\":\"sig-abcdef\"}");
  // A line held from before its payee values became known: they are masked when it is shown and copied.
  FrameConst::AddLog({"card 4111222233334444 cvv 987654", "", LogType::Log});
  engine::log::AddSecret("4111222233334444");
  engine::log::AddSecret("987654");
  view->AddLogToView(FrameConst::logList.back());
  std::string shown;
  for (auto& item : view->logList) shown += item.text->text() + "\n";
  view->CopyLog();
  std::string copied = Clipboard();
  view->SwitchClick();
  view->CopyConfig();
  std::string config = Clipboard();
  for (const char* secret : {"payee-0812345678", "sig-abcdef", "tok-123456", "4111222233334444", "987654"}) {
    EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
    EXPECT_EQ(copied.find(secret), std::string::npos) << secret;
    EXPECT_EQ(config.find(secret), std::string::npos) << secret;
  }
  // Proves that the line was copied with its secret replaced; an empty copy would pass the
  // searches above.
  EXPECT_NE(copied.find("bound wallet ***"), std::string::npos);
}

TEST_F(QXLogTest, TheLoginsEmailAddressIsMasked) {
  QXLog* view = OpenLog();
  ASSERT_NE(view, nullptr);
  LoginInfo info;
  info.accountDto.email = "payee@example.com";
  // Storing the login data is what makes its address a secret, so this has to come before the line
  // is logged.
  FrameConst::SetLoginInfo(info);
  engine::log::Debug("bound payee@example.com");
  EXPECT_EQ(view->logList.back().text->text().find("payee@example.com"), std::string::npos);
}

// Without a login the summary ends in a red notice. With one, the notice gives way to account
// fields and scene switches, and the ad header is printed with its signature and token as stars
// while its product id stays readable.
TEST_F(QXLogTest, SummaryLoggedInAndOut) {
  std::string out = QXLog::ConfigSummary();
  EXPECT_NE(out.find("<color=#00FF00>配置信息</color>"), std::string::npos);
  EXPECT_NE(out.find("<color=#0000FF>isDebug</color>: True"), std::string::npos);
  EXPECT_TRUE(out.ends_with("\n<color=#FF0000>未登录或登陆失败</color>\n"));
  LoginInfo info;
  info.accountDto.currency = "IDR";
  info.accountDto.userId = 4242;
  info.accountDto.deviceId = "dev-9";
  info.configDto.gameScenesMap.Slot = 1;
  FrameConst::SetLoginInfo(info);
  FrameConst::SetAdHeader(R"({"prdId":"18","signature":"s1g","token":"t0k"})");
  std::string in = QXLog::ConfigSummary();
  EXPECT_EQ(in.find("未登录"), std::string::npos);
  EXPECT_NE(in.find(R"(<color=#0000FF>AdHeader</color>: {"prdId":"18","signature":"***","token":"***"})"),
            std::string::npos);
  EXPECT_NE(in.find("<color=#0000FF>货币</color>: IDR"), std::string::npos);
  EXPECT_NE(in.find("<color=#0000FF>userId</color>: 4242"), std::string::npos);
  EXPECT_NE(in.find("<color=#0000FF>deviceId</color>: dev-9"), std::string::npos);
  EXPECT_NE(in.find(R"("Slot":1)"), std::string::npos);
}

// Values of key and token settings are replaced by stars, but their labels stay, and an app id is
// printed in full.
TEST_F(QXLogTest, KeyAndTokenValuesOfTheSettingsShowAsStars) {
  engine::Settings::Set("sdk.loginConfig.adjustAppToken", engine::json::Json("adj-token-1"));
  engine::Settings::Set("sdk.loginConfig.topOnConfig",
                        engine::json::Parse(R"({"appKey":"topon-key-1","appId":"a17"})").value());
  std::string out = QXLog::ConfigSummary();
  EXPECT_EQ(out.find("adj-token-1"), std::string::npos);
  EXPECT_EQ(out.find("topon-key-1"), std::string::npos);
  EXPECT_NE(out.find("<color=#0000FF>Adjust的appToken</color>: ***"), std::string::npos);
  EXPECT_NE(out.find("<color=#0000FF>TopOn的appId</color>: a17"), std::string::npos);
}

TEST_F(QXLogTest, SwitchFlipsThePanelAndATripleTapCloses) {
  // Set beforehand, so that the 0 at the end can only come from closing the view.
  engine::KeyValueStore::SetInt("yr_log_open", 1);
  QXLog* view = OpenLog();
  ASSERT_NE(view, nullptr);
  engine::Button* sw = view->switchBtn.get();
  ASSERT_NE(sw, nullptr);
  EXPECT_TRUE(view->logRoot->activeSelf());
  sw->Press();
  EXPECT_FALSE(view->logRoot->activeSelf());
  EXPECT_NE(view->configText->text().find("SDK版本"), std::string::npos);
  // Half a second is too long for a quick tap, so the press before it no longer counts towards the
  // three.
  engine.Advance(0.5);
  sw->Press();  // a slow tap flips back and counts as the first of three
  EXPECT_TRUE(view->logRoot->activeSelf());
  sw->Press();
  EXPECT_FALSE(view->logRoot->activeSelf());
  EXPECT_EQ(engine::KeyValueStore::GetInt("yr_log_open"), 1);
  // The third quick press closes the view and resets the stored flag; after the second, the flag
  // was still 1.
  sw->Press();
  engine.StepFrames(1);
  EXPECT_FALSE(SDKUIManager::Instance().IsShow(SceneType::Log));
  EXPECT_EQ(engine::KeyValueStore::GetInt("yr_log_open"), 0);
}

TEST_F(QXLogTest, ClearEmptiesTheListAndACopyOfNothingIsEmpty) {
  QXLog* view = OpenLog();
  ASSERT_NE(view, nullptr);
  engine::log::Debug("one");
  view->clearBtn->Press();
  engine.StepFrames(1);
  EXPECT_TRUE(FrameConst::logList.empty());
  EXPECT_TRUE(view->logList.empty());
  view->copyBtn->Press();
  EXPECT_EQ(Clipboard(), "");
  view->showAdDebugBtn->Press();
  EXPECT_EQ(layer->CallsOf("showMediationDebugger").size(), 1u);
}

}  // namespace
