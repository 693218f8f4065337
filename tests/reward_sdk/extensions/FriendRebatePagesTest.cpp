#include <gtest/gtest.h>

#include "frame/language/LanguagesTool.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Probes.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/widgets/QXWidgets.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateRecordView.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedModel.h"
#include "tests/reward_sdk/core/DocsShot.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

const std::string G = "/overseas_game_service";

class FriendRebatePages : public PackedPageFixture {
 protected:
  void ResetModels() override {
    QXFriendRebateModel::ResetInstance();
    QXFriendRebateRecordModel::ResetInstance();
    QXFriendRebateRuleModel::ResetInstance();
    QXOldInvitedRuleModel::ResetInstance();
  }
  engine::GameObject* Page(ExtendsSceneType type) { return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(type)); }
  std::string TextOf(engine::GameObject* page, const char* name) {
    engine::GameObject* o = page ? page->FindDeep(name) : nullptr;
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<none>";
  }
  void Tap(engine::GameObject* page, const char* name) {
    std::string error;
    ASSERT_TRUE(engine::ProbeHooks().tapObject(*page->FindDeep(name), error)) << error;
    engine.StepFrames(1);
  }
  // "Time|Count|Type" of each row after the header.
  std::vector<std::string> Rows(engine::GameObject* page) {
    std::vector<std::string> out;
    engine::GameObject* content = page->FindDeep("RecordItemContent");
    for (size_t i = 1; i < content->childCount(); ++i) {
      engine::GameObject* row = content->child(i);
      if (!row->IsAlive() || !row->activeSelf()) continue;
      out.push_back(TextOf(row, "Time") + "|" + TextOf(row, "Count") + "|" + TextOf(row, "Type"));
    }
    return out;
  }
};

TEST_F(FriendRebatePages, RulePagesShowTheirTextsAndClose) {
  const auto text = [](const char* key) { return LanguagesTool::Ins().GetTextByKey(key); };
  // The third rule carries the ads a friend must watch, from the main page's record.
  QXFriendRebateModel::Instance().ReqStar(nullptr, nullptr);
  ASSERT_TRUE(StepUntil([] { return QXFriendRebateModel::Instance().CommonData<FriendRebate>() != nullptr; }));
  QXFriendRebateRuleModel::Instance().Show(Listener("rule"));
  engine::GameObject* page = Page(ExtendsSceneType::FriendRebateRule);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(TextOf(page, "des0"), text("ActivityRule1"));
  EXPECT_NE(TextOf(page, "des2").find('5'), std::string::npos) << TextOf(page, "des2");
  EXPECT_EQ(TextOf(page, "des2").find("{0}"), std::string::npos);
  EXPECT_EQ(TextOf(page, "des5"), text("ActivityRule6"));
  DocsShot(engine, "sdk-friend-rebate-rules");
  Tap(page, "close");
  EXPECT_EQ(Page(ExtendsSceneType::FriendRebateRule), nullptr);

  QXOldInvitedRuleModel::Instance().Show(nullptr);
  page = Page(ExtendsSceneType::OldInvitedRule);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(TextOf(page, "des0"), text("OldInvited_rule1"));
  EXPECT_EQ(TextOf(page, "des1"), text("OldInvited_rule2"));
  Tap(page, "close");
  EXPECT_EQ(Page(ExtendsSceneType::OldInvitedRule), nullptr);
}

TEST_F(FriendRebatePages, RecordPageListsClaimsNewestFirstAndPagesOnceAtATime) {
  // Five server days of both claims: ten own rows and the two seeded ones, one page of 20.
  auto& main = QXFriendRebateModel::Instance();
  for (int day = 0; day < 5; ++day) {
    for (const char* type : {"friend_ad", "friend_invite"}) {
      bool done = false;
      main.ReqClaim(type, [&](FriendClaim) { done = true; }, nullptr);
      ASSERT_TRUE(StepUntil([&] { return done; })) << day << type;
    }
    Control("POST", "clock", {{"advance_seconds", 86400}});
  }
  QXFriendRebateRecordModel::Instance().Show(Listener("records"));
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::FriendRebateRecord) != nullptr; }));
  engine::GameObject* page = Page(ExtendsSceneType::FriendRebateRecord);
  std::vector<std::string> rows = Rows(page);
  ASSERT_EQ(rows.size(), 12u);
  EXPECT_NE(rows[0].find("|+500|friend invited"), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find("|+120|friends ads"), std::string::npos) << rows[1];
  EXPECT_EQ(rows[10], "2024-06-01 10:15:00|+60|friends ads");
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "event:friend_rebate_record_show") != journal.end());
  DocsShot(engine, "sdk-friend-rebate-records");

  // More than 9 rows: the bottom asks page 2 once however often it is reached; the empty reply ends the paging.
  auto* control = page->FindDeep("Scroll")->GetComponent<sdk::QXScrollRectControl>();
  ASSERT_TRUE(control && control->OnBottom);
  control->OnBottom();
  control->OnBottom();
  StepUntil([] { return false; }, 30);
  control->OnBottom();
  StepUntil([] { return false; }, 10);
  EXPECT_EQ(Requests(G + "/api/invitation_ad/coin_record"), 2u);
  EXPECT_EQ(Rows(page).size(), 12u);
  EXPECT_TRUE(Logged("好友奖金池没有下一页"));
}

}  // namespace
