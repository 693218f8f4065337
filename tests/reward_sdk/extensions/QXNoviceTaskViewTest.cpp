/*
 * Opens the box page from its template and checks it in two ways. A press on Root locks the view
 * while the opening runs, and the end of the opening closes it and asks for the reward pop-up,
 * which is counted in the log. The title's sprite is checked against the language chosen before
 * the page is opened.
 */
#include <gtest/gtest.h>

#include "frame/language/LanguagesTool.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"
#include "reward_sdk/extensions/tasks/QXNoviceTaskView.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

class NoviceBox : public PackedPageFixture {
 protected:
  void ResetModels() override { NoviceTaskModel::ResetInstance(); }
  QXNoviceTaskView* Open() {
    engine::GameObject* o = engine::Template::Instantiate("sdk/views/extensions/QXNoviceTaskView",
                                                          sdk::SDKUIManager::Instance().UIRoot());
    return o ? o->GetComponent<QXNoviceTaskView>() : nullptr;
  }
};

TEST_F(NoviceBox, ADoubleTapPlaysTheOpeningOnceThenAsksForTheRewardPopUp) {
  QXNoviceTaskView* box = Open();
  ASSERT_NE(box, nullptr);
  // The box may be destroyed when the opening ends, so later checks go through this reference and
  // not the raw pointer.
  engine::Ref<QXNoviceTaskView> alive(box);
  EXPECT_TRUE(Logged("novice_task_page_show"));
  engine::GameObject* root = box->gameObject()->FindDeep("Root");
  root->GetComponent<engine::Button>()->Press();
  // A few frames between the presses put the second one in the middle of the opening.
  engine.StepFrames(3);
  root->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(box->isLockView);
  box->CloseView(true);  // ignored while the box opens
  ASSERT_TRUE(alive.get());
  logs.clear();
  // Long enough for the opening to run out; the frames after it let the close take effect.
  engine.Advance(2.5);
  engine.StepFrames(2);
  EXPECT_FALSE(alive.get() && alive->isLockView) << "unlocked and closed when the opening ends";
  int asks = 0;
  // Each matching line adds 1, so a second request would give 2.
  for (const auto& l : logs) asks += l.find("\"page_name\":\"NoviceTaskReward\"") != std::string::npos;
  EXPECT_EQ(asks, 1) << "the reward pop-up is asked for once";
}

TEST_F(NoviceBox, TheTitleFollowsTheLanguageCountry) {
  for (auto [code, sprite] : {std::pair{ECountryCode::ID, "title_id"}, std::pair{ECountryCode::EN, "title_en"}}) {
    LanguagesTool::Ins().ChangeLanguages(static_cast<int>(code));
    QXNoviceTaskView* box = Open();
    ASSERT_NE(box, nullptr);
    auto* image = box->gameObject()->FindDeep("Title")->GetComponent<engine::Image>();
    ASSERT_TRUE(image->sprite());
    EXPECT_NE(image->sprite()->name.find(sprite), std::string::npos) << image->sprite()->name;
    box->Destroy();
    engine.StepFrames(1);
  }
  LanguagesTool::Ins().ChangeLanguages(static_cast<int>(ECountryCode::EN));
}

}  // namespace
