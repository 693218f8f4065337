/*
 * Opens the turntable page with generated awards and checks the layout of its sectors, the
 * pointer's reaction to the ball and the lock held while a play waits for its result. OpenWheel
 * writes the awards into the shared TurntableModel and then opens the page, so the view builds as
 * many sectors as the test asks for. The tests then move time on by frames or seconds and read the
 * live components, because contacts, the flick and the time-out all need the engine to run.
 */
#include "tests/reward_sdk/scenes/PlayScenesFixture.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/OverlapContact2D.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/scenes/turntable/QXTurntableItem.h"
#include "reward_sdk/scenes/turntable/QXTurntablePointer.h"
#include "reward_sdk/scenes/turntable/QXTurntableView.h"

using sdk::SceneType;

class TurntableFixture : public PlayScenesFixture {
 protected:
  // The whole config is replaced before the page opens, so awards of an earlier wheel do not add
  // up. The amounts differ by sector: six sectors hold 10, 20 and so on up to 60.
  engine::GameObject* OpenWheel(int sectors) {
    sdk::YRTurntableConfig config;
    for (int i = 0; i < sectors; ++i) {
      sdk::YRAward a;
      a.amount = 10 * (i + 1);
      config.awards.push_back(a);
    }
    sdk::TurntableModel::Instance().config = config;
    return Open(SceneType::Turntable);
  }
};

// The sectors for 6, 8 and 12 awards: fill, turn, icon holder, icon scale below 60 degrees, even and odd
// colours, and the amount texts moved above all sectors keeping their place on screen.
TEST_F(TurntableFixture, SectorLayout) {
  for (int n : {6, 8, 12}) {
    SCOPED_TRACE(n);
    engine::GameObject* page = OpenWheel(n);
    ASSERT_NE(page, nullptr);
    auto* view = page->GetComponent<sdk::QXTurntableView>();
    ASSERT_EQ(view->items.size(), static_cast<size_t>(n));
    float angle = 360.0f / n;
    for (int i = 0; i < n; ++i) {
      sdk::QXTurntableItem* item = view->items[i].get();
      EXPECT_NEAR(item->bgImage->fillAmount(), 1.0f / n, 1e-5);
      // A sector is turned to its middle, not its edge: with 8 awards the angle is 45, so item 0
      // stands at 22.5 and item 7 at 337.5.
      EXPECT_NEAR(item->transform().localEulerAngles().z, (i + 0.5f) * angle, 1e-4);
      EXPECT_NEAR(item->containerTrans->transform().localEulerAngles().z, -angle / 2, 1e-4);
      // Only sectors narrower than 60 degrees shrink their content: 6 awards give 1, 8 give 45 /
      // 60 = 0.75 and 12 give 0.5.
      float scale = angle < 60 ? angle / 60 : 1;
      EXPECT_NEAR(item->iconImage->transform().localScale().x, scale, 1e-5);
      EXPECT_NEAR(item->awardText->transform().localScale().x, scale, 1e-5);
      EXPECT_EQ(item->bgImage->color(), i % 2 == 0 ? item->xColor : item->yColor);
      EXPECT_EQ(item->awardText->color(), i % 2 == 0 ? item->xTextColor : item->yTextColor);
      EXPECT_EQ(item->awardText->gameObject()->parent(), view->textParent.get());
    }
    EXPECT_EQ(view->itemParent->child(0), view->items.back()->gameObject()) << "each sector goes first";
    // The page has to close before the loop opens the wheel again with the next number of awards.
    ASSERT_TRUE(TapPath(page, "Root/backBtn"));
    EXPECT_FALSE(Alive(SceneType::Turntable));
  }
  // Sector 3 of 45 degrees: (3 + 0.5) * 45 = 157.5, and index 3 is odd.
  auto p = sdk::SectorPlacement::Of(45, 3);
  EXPECT_FLOAT_EQ(p.rotation, 157.5f);
  EXPECT_FALSE(p.even);
}

// The pointer flicks once per contact, only for the object named "ball", and settles back at 0 degrees.
TEST_F(TurntableFixture, PointerReactsOncePerContactWithTheBall) {
  engine::GameObject* page = OpenWheel(8);
  engine::GameObject* pointer = page->Find("Root/pointer");
  auto* reacts = pointer->GetComponent<sdk::QXTurntablePointer>();
  engine::GameObject* ball = page->Find("Root/Wheel/ball");
  engine.StepFrames(2);
  EXPECT_EQ(reacts->reactions, 0);
  // The local position is kept because the contact is made by setting a world position; putting it
  // back ends the contact.
  engine::Vec3 away = ball->transform().localPosition();
  ball->transform().SetPosition(pointer->transform().position());
  engine.StepFrames(3);
  EXPECT_EQ(reacts->reactions, 1);
  RunSeconds(0.1);
  EXPECT_GT(pointer->transform().localEulerAngles().z, 5);
  engine.StepFrames(5);
  EXPECT_EQ(reacts->reactions, 1) << "one reaction while the contact lasts";
  ball->transform().SetLocalPosition(away);
  RunSeconds(0.5);
  EXPECT_NEAR(pointer->transform().localEulerAngles().z, 0, 1e-3);
  // After a separation the same ball counts as a new contact, which takes the count from 1 to 2.
  ball->transform().SetPosition(pointer->transform().position());
  engine.StepFrames(2);
  EXPECT_EQ(reacts->reactions, 2);
  ball->transform().SetLocalPosition(away);
  engine.StepFrames(2);

  // The ball was moved away first, so the next overlap is a new contact and only the changed name
  // can hold the count at 2.
  ball->SetName("marble");
  ball->transform().SetPosition(pointer->transform().position());
  engine.StepFrames(3);
  EXPECT_EQ(reacts->reactions, 2) << "only the ball counts";
}

// A play after its video asks the model for a result; none comes, so the page unlocks after the request time-out.
TEST_F(TurntableFixture, PlayUnlocksAfterTheTimeOut) {
  engine::GameObject* page = OpenWheel(6);
  auto* view = page->GetComponent<sdk::QXTurntableView>();
  // The number of plays before the tap is also the index of the play that the tap starts.
  size_t ads = Plays();
  ASSERT_TRUE(TapPath(page, "Root/playBtn"));
  EXPECT_EQ(PlayPlacement(ads), "Turntable");
  AdReplies(ads, {"playFinish", "close"});
  EXPECT_TRUE(view->isLockView);
  TapPath(page, "Root/backBtn");
  EXPECT_TRUE(Alive(SceneType::Turntable)) << "locked while it waits";
  RunSeconds(sdk::SDKTool::kPostTimeout - 1);
  EXPECT_TRUE(view->isLockView);
  // The two waits add up to the time-out plus 0.1 s, so the lock is seen just before and just
  // after the limit.
  RunSeconds(1.1);
  EXPECT_FALSE(view->isLockView);
  ASSERT_TRUE(TapPath(page, "Root/backBtn"));
  EXPECT_FALSE(Alive(SceneType::Turntable));
}
