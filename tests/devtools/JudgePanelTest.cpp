/*
 * Opens the judge panel from its template, answers the login it asks for through the Android
 * layer, and reads the rows back from the panel's text and toggle objects. Nothing is filled in
 * until the login reply arrives, so a test opens the panel, answers, and only then checks.
 */
#include <gtest/gtest.h>

#include "devtools/DevTools.h"
#include "devtools/JudgePanel.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "tests/devtools/DevtoolsFixture.h"

namespace {

class JudgePanelTest : public DevtoolsFixture {
 protected:
  void SetUp() override {
    DevtoolsFixture::SetUp();
    InstallDevTools();
    engine::Settings::Set("app.productName", engine::json::Json("Pellory"));
  }
  JudgePanel* Open() {
    engine::GameObject* root = engine::Template::Instantiate("devtools/JudgePanel");
    return root ? root->GetComponent<JudgePanel>() : nullptr;
  }
  // Answers the login request with index n, counted from 0 over the whole test. Only the Balance
  // and Checkin values vary; Slot stays at 1 and other scenes are left out of the record. The
  // frame step lets the reply reach the panel.
  void AnswerLogin(size_t n, int balance, int checkin) {
    std::string record = R"({"accountDto":{"countryCode":"ID","ctime":"2026-12-01 10:00:00"},"configDto":{"mstatus":true,"gameScenesMap":{"Balance":)" +
                         std::to_string(balance) + R"(,"Checkin":)" + std::to_string(checkin) + R"(,"Slot":1}}})";
    layer->Reply(layer->IdOf("loginAgain", n), "1|" + record + "|{}");
    engine.StepFrames(1);
  }
  std::string Value(JudgePanel& p, size_t row) { return p.texts[row]->child(0)->GetComponent<engine::Text>()->text(); }
  // Searches the row's inactive children as well, so a row can be read while the panel is hidden.
  engine::Toggle* Toggle(JudgePanel& p, size_t row) { return p.selects[row]->GetComponentInChildren<engine::Toggle>(true); }
  std::string Label(JudgePanel& p, size_t row) {
    return Toggle(p, row)->gameObject()->GetComponentInChildren<engine::Text>(true)->text();
  }
};

TEST_F(JudgePanelTest, FillsFromAFreshLoginWithTheSwitchLabels) {
  JudgePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(layer->CallsOf("loginAgain").size(), 1u);
  AnswerLogin(0, 2, 2);
  EXPECT_EQ(Value(*panel, 0), "Pellory");
  EXPECT_EQ(Value(*panel, 1), "ID");
  EXPECT_EQ(Value(*panel, 2), "");
  EXPECT_EQ(Value(*panel, 4), "2026-12-01 10:00:00");
  EXPECT_EQ(Label(*panel, 0), "开启");
  EXPECT_TRUE(Toggle(*panel, 0)->isOn());
  // A scene switch of 2 reads "否" with the toggle on; Balance 2 reads "不可点击", on.
  EXPECT_EQ(Label(*panel, 1), "否");
  EXPECT_TRUE(Toggle(*panel, 1)->isOn());
  EXPECT_EQ(Label(*panel, 4), "是");
  // This row's scene is not in the record. It has the same label as a value of 2, and only the
  // toggle, here off, tells them apart.
  EXPECT_EQ(Label(*panel, 2), "否");
  EXPECT_FALSE(Toggle(*panel, 2)->isOn());
  EXPECT_EQ(Label(*panel, 8), "不可点击");
  EXPECT_TRUE(Toggle(*panel, 8)->isOn());
  EXPECT_FALSE(Toggle(*panel, 8)->interactable());
}

// Hiding the panel empties its five text rows and nine switches, so no old account data shows when
// it comes back. Showing it sends a second login request, which is why the next answer uses index
// 1.
TEST_F(JudgePanelTest, HidingClearsAndShowingLogsInAgain) {
  JudgePanel* panel = Open();
  ASSERT_NE(panel, nullptr);
  AnswerLogin(0, 1, 1);
  EXPECT_EQ(Label(*panel, 8), "可展示");
  panel->gameObject()->SetActive(false);
  for (size_t row = 0; row < 5; ++row) EXPECT_EQ(Value(*panel, row), "");
  for (size_t row = 0; row < 9; ++row) {
    EXPECT_EQ(Label(*panel, row), "");
    EXPECT_FALSE(Toggle(*panel, row)->isOn());
  }
  panel->gameObject()->SetActive(true);
  ASSERT_EQ(layer->CallsOf("loginAgain").size(), 2u);
  AnswerLogin(1, 3, 0);
  EXPECT_EQ(Label(*panel, 8), "不可点击");
  // Balance 3 shares its label with Balance 2, but the toggle is off here and on for 2.
  EXPECT_FALSE(Toggle(*panel, 8)->isOn());
  EXPECT_EQ(Value(*panel, 1), "ID");
}

// 0 and 1 have labels of their own; 7 stands for the other values, which share one.
TEST(JudgePanelLabels, Balance) {
  EXPECT_EQ(JudgePanel::BalanceLabel(0), "关闭,不展示");
  EXPECT_EQ(JudgePanel::BalanceLabel(1), "可展示");
  EXPECT_EQ(JudgePanel::BalanceLabel(7), "不可点击");
}

}  // namespace
