/*
 * Exercises the mall page itself: tiles and their task panel, toasts, claims, guides and the rows'
 * texts. The fixture puts 15000 coins on the ledger and opens the mall, so each fixture test
 * starts with a loaded page whose first tile is selected. A claim runs from the convert button
 * through the withdraw request to a refreshed page, whose head, page record and player record must
 * agree with the ledger. Tests that need other conditions destroy the page, step a frame and show
 * the mall again.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Screen.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/extensions/malls/BaseMallTaskGroupItem.h"
#include "reward_sdk/extensions/malls/QXGuideView_PointsMall.h"
#include "reward_sdk/extensions/malls/PointsMallTaskInfoItem.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/extensions/malls/QXPointsMallView.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

// Counting requests here shows how many withdrawals a claim really sent.
constexpr const char* kApply = "/overseas_game_service/api/game/withdraw/apply";

// The stand-in fixture over the packed templates, logged in as a US player with 15000 coins, the mall open.
class PointsMallPage : public PackedPageFixture {
 protected:
  // The balance has to be on the ledger before Show, because the page is built from data fetched
  // while opening.
  void SetUp() override {
    PackedPageFixture::SetUp();
    Control("POST", "balances", {{"balances", {{"coin", 15000}}}});
    QXPointsMallModel::Instance().Show(Listener("mall"));
    ASSERT_TRUE(StepUntil([&] { return page() != nullptr; }));
    engine.StepFrames(2);
  }
  void ResetModels() override { QXPointsMallModel::ResetInstance(); }
  // Looks the page up anew on each call and returns null when there is none. A pointer kept from
  // before a Destroy would be stale.
  QXPointsMallView* page() {
    engine::GameObject* o = sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::PointsMall));
    return o ? o->GetComponent<QXPointsMallView>() : nullptr;
  }
  engine::GameObject* Find(const char* name) { return page()->gameObject()->FindDeep(name); }
  // The ids of the shown tiles, in order.
  std::vector<int> TileIds() {
    std::vector<int> out;
    // A slot may be null or hold a hidden tile, so both are checked before the id is read.
    for (const auto& t : page()->tiles())
      if (t && t->gameObject()->activeSelf()) out.push_back(t->data.id);
    return out;
  }
  void Tap(BaseMallTaskGroupItem* tile) { tile->gameObject()->GetComponent<engine::Button>()->Press(); }
};

// Id 13 is absent because its claims are used up.
TEST_F(PointsMallPage, TilesSkipUsedUpItemsAndASecondTapOnTheSelectedTileClosesThePanel) {
  EXPECT_EQ(TileIds(), (std::vector<int>{11, 12, 14, 15}));
  EXPECT_TRUE(page()->tiles()[0]->selected()) << "the first tile is selected when the tab opens";
  EXPECT_TRUE(Find("taskInfo")->activeSelf());
  // The first tile is already selected, so this tap deselects it: the panel closes and the convert
  // button goes dead, as there is no item to claim.
  Tap(page()->tiles()[0].get());
  EXPECT_FALSE(Find("taskInfo")->activeSelf());
  EXPECT_FALSE(Find("convertBtn")->GetComponent<engine::Button>()->interactable());
  EXPECT_FALSE(page()->tiles()[0]->selected());
  // Another tile opens the panel under its row with the arrow over its column.
  Tap(page()->tiles()[3].get());
  EXPECT_TRUE(Find("taskInfo")->activeSelf());
  // Three tiles make a row, so tile 3 is the first of the second one. The rows take sibling
  // indexes 0 and 1, the panel 2, and arrow0 points at the first column.
  EXPECT_EQ(Find("taskInfo")->siblingIndex(), 2) << "under the second row";
  EXPECT_TRUE(Find("arrow0")->activeSelf());
  EXPECT_FALSE(Find("arrow1")->activeSelf());
  EXPECT_TRUE(page()->tiles()[3]->selected());
  EXPECT_FALSE(page()->tiles()[0]->selected());
}

// On a screen with a notch the page's "Root" keeps 55 units below the top; without one it reaches the top.
TEST_F(PointsMallPage, RootStaysBelowANotch) {
  EXPECT_EQ(Find("Root")->transform().offsetMax().y, 0.f);
  // The page is opened afresh inside WithNotch, so that its layout is made while the notch is
  // there.
  page()->Destroy();
  engine.StepFrames(1);
  WithNotch([&] {
    QXPointsMallModel::Instance().Show(Listener("mall again"));
    ASSERT_TRUE(StepUntil([&] { return page() != nullptr; }));
    EXPECT_EQ(Find("Root")->transform().offsetMax().y, -55.f);
  });
}

// The e-mail button opens the FAQ page; the mall's second showing opens the pop-up announcement, later ones not.
TEST_F(PointsMallPage, EmailButtonOpensTheFaqAndTheSecondShowingTheAnnouncement) {
  auto& ui = sdk::SDKUIManager::Instance();
  Find("sendEmailBtn")->GetComponent<engine::Button>()->Press();
  ASSERT_TRUE(StepUntil([&] { return ui.IsShow(ViewKey(ExtendsSceneType::Question)); }));
  sdk::SDKUIManager::Instance().DestroyView(ViewKey(ExtendsSceneType::Question));
  // Still the first showing, so the announcement must not have come up yet; the reopening below is
  // the second.
  EXPECT_FALSE(ui.IsShow(ViewKey(ExtendsSceneType::Announce)));
  page()->Destroy();
  engine.StepFrames(1);
  QXPointsMallModel::Instance().Show(Listener("mall again"));
  ASSERT_TRUE(StepUntil([&] { return page() != nullptr; }));
  EXPECT_TRUE(StepUntil([&] { return ui.IsShow(ViewKey(ExtendsSceneType::Announce)); }));
}

// The first toast would end at 5 s. The second comes at 3 s and must last until 8 s, so it is
// still up at 6 s and gone at 8.5 s.
TEST_F(PointsMallPage, ASecondToastKeepsItsFiveSeconds) {
  page()->ShowToast("first");
  engine.Advance(3);
  page()->ShowToast("second");
  engine.Advance(3);
  engine.StepFrames(1);
  EXPECT_TRUE(Find("toast")->activeSelf()) << "the first toast's wait does not hide the second";
  EXPECT_EQ(Find("toastText")->GetComponent<engine::Text>()->text(), "second");
  engine.Advance(2.5);
  engine.StepFrames(1);
  EXPECT_FALSE(Find("toast")->activeSelf());
}

TEST_F(PointsMallPage, TheToastDrawsAboveWhatTheGuideRaisedOnThePage) {
  // A guide raised the task row onto a canvas of its own above the page (the currency mall's step guide does).
  auto* page_canvas = page()->gameObject()->GetComponentInParent<engine::Canvas>(true);
  // Gives the row a canvas with its own sorting, six steps above the page, standing in for what a
  // guide does.
  auto* row = Find("taskInfo")->GetOrAddComponent<engine::Canvas>();
  row->SetOverrideSorting(true);
  row->SetSortingOrder(page_canvas->sortingOrder() + 6);
  page()->ShowToast("Complete the tasks first to cash out");
  engine.StepFrames(1);
  auto* toast = Find("toast")->GetComponent<engine::Canvas>();
  ASSERT_NE(toast, nullptr);
  // Effective orders are compared because a canvas may take its order from a parent instead of its
  // own field.
  EXPECT_GT(toast->effectiveSortingOrder(), row->effectiveSortingOrder());
  EXPECT_GT(toast->effectiveSortingOrder(), page_canvas->effectiveSortingOrder());
}

TEST_F(PointsMallPage, ADoubleTappedClaimSendsOneWithdraw) {
  Tap(page()->tiles()[3].get());  // 0.5 cash, its tasks done
  ASSERT_EQ(page()->CurrentItem()->id, 15);
  page()->ConvertBtnClick();
  // No frame runs between the two clicks, so the second comes before any reply to the first could
  // be handled.
  page()->ConvertBtnClick();
  // The request count alone would be reached too early; the selection leaves item 15 only after
  // the claim has gone through and the page has refreshed.
  ASSERT_TRUE(StepUntil([&] { return Requests(kApply) == 1u && page()->CurrentItem()->id != 15; }, 3000));
  // Runs on for a while so that a second request, if one were sent, would have time to show.
  StepAndLand(30);
  EXPECT_EQ(Requests(kApply), 1u);
  // 0.5 cash at 10000 coins each costs 5000 of the 15000.
  EXPECT_EQ(Balance("coin"), 10000);
  EXPECT_EQ(TileIds(), (std::vector<int>{11, 12, 14})) << "the used-up item leaves the tab";
  EXPECT_EQ(page()->CurrentItem()->id, 11) << "the selection moved to the first item with claims";
}

// After a claim the head and the player's coin record show what the ledger holds: an unCheck item (Free 0.3, its
// level task met) costs nothing, a plain one its amount x rate; the reopened page shows the same.
TEST_F(PointsMallPage, AClaimLeavesTheHeadAsTheLedgerHasIt) {
  // The page from SetUp was loaded before the level changed, so it is closed and opened again at
  // level 2, which item 14's level task needs.
  page()->Destroy();
  engine.StepFrames(1);
  sdk::PlayerInfo::SetGameLevel(2);
  sdk::PlayerInfo::InitUserScoreInfo();
  QXPointsMallModel::Instance().Show(Listener("mall at level 2"));
  ASSERT_TRUE(StepUntil([&] { return page() != nullptr; }));
  StepAndLand(2);
  // Finds the text through the current page each time, so it also works after the reopening at the
  // end.
  auto head = [&] { return Find("money")->GetComponent<engine::Text>()->text(); };
  ASSERT_EQ(head(), "x15K");
  struct Row {
    int id;
    double ledger;
    const char* head;
  } rows[] = {{14, 15000, "x15K"}, {15, 10000, "x10K"}};
  size_t applies = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.id);
    for (const auto& tile : page()->tiles())
      if (tile && tile->gameObject()->activeSelf() && tile->data.id == r.id) Tap(tile.get());
    ASSERT_EQ(page()->CurrentItem()->id, r.id);
    // Taken before the claim, because the record is replaced or changed by it; claimed() then
    // looks the item up by id and waits for exactly one more.
    const int times = page()->CurrentItem()->withdrawTimes;
    auto claimed = [&] {
      for (const WithdrawItems& item : QXPointsMallModel::Instance().Page()->withdrawItems)
        if (item.id == r.id) return item.withdrawTimes == times + 1;
      return false;
    };
    page()->ConvertBtnClick();
    ASSERT_TRUE(StepUntil([&] { return Requests(kApply) == applies + 1 && claimed(); }, 3000));
    ++applies;
    StepAndLand(30);
    EXPECT_EQ(Balance("coin"), r.ledger);
    EXPECT_EQ(head(), r.head);
    // Head, page record and player record each hold the coins separately, so each one is compared
    // with the ledger.
    EXPECT_EQ(QXPointsMallModel::Instance().Page()->coin, r.ledger);
    ASSERT_TRUE(sdk::PlayerInfo::PlayerWithdrawInfo.has_value());
    EXPECT_EQ(sdk::PlayerInfo::PlayerWithdrawInfo->coin, r.ledger);
  }
  page()->Destroy();
  engine.StepFrames(1);
  QXPointsMallModel::Instance().Show(Listener("mall again"));
  ASSERT_TRUE(StepUntil([&] { return page() != nullptr; }));
  EXPECT_EQ(head(), "x10K");
}

TEST_F(PointsMallPage, ARefusedCheckToastsAndSendsNothing) {
  // This item wants 10 videos today and none have been watched, so the click ends in a toast that
  // names the number.
  Tap(page()->tiles()[1].get());  // 1.0 cash: 10 videos today first
  page()->ConvertBtnClick();
  EXPECT_TRUE(Find("toast")->activeSelf());
  EXPECT_NE(Find("toastText")->GetComponent<engine::Text>()->text().find("10"), std::string::npos)
      << Find("toastText")->GetComponent<engine::Text>()->text();
  // The condition never holds, so this simply runs frames up to the limit and gives an unwanted
  // request time to appear.
  StepUntil([] { return false; }, 30);
  EXPECT_EQ(Requests(kApply), 0u);
}

TEST_F(PointsMallPage, GuidesOpenOnceAndTheNewUserGuideNeedsANoviceTileFirst) {
  auto guide = [](sdk::SceneCommonType t) { return sdk::SDKUIManager::Instance().GetCommonView(t); };
  using T = sdk::SceneCommonType;
  ASSERT_EQ(guide(T::GuideView_PointsMall), nullptr) << "the novice block's own guide ran at the start";
  // The new-user guide over a first tile that is not a novice item closes at once and saves nothing.
  page()->TapsBtnClick(PointsMallEnum::GiftCard);
  QXGuideView_PointsMall_NewUser::ShowView(page());
  engine.StepFrames(3);
  EXPECT_EQ(guide(T::GuideView_PointsMall_NewUser), nullptr);
  // Nothing is stored, so the guide may still run later, as it does below on the money tab.
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXGuideView_PointsMall_NewUser::kShownKey, 0), 0);
  // Over the newcomer tile it stays and raises the claim button.
  page()->TapsBtnClick(PointsMallEnum::Money);
  QXGuideView_PointsMall_NewUser::ShowView(page());
  engine.StepFrames(10);
  ASSERT_NE(guide(T::GuideView_PointsMall_NewUser), nullptr);
  {
    // The hand's fingertip (its pivot) on the claim button, the whole hand on screen.
    engine::GameObject* hand = guide(T::GuideView_PointsMall_NewUser)->FindDeep("Hand");
    ASSERT_TRUE(hand->activeInHierarchy());
    // The hand is drawn around its pivot, so the position is the spot it points at and not the
    // middle of the picture.
    engine::Vec3 tip = hand->transform().position();
    EXPECT_TRUE(engine::ScreenRectOf(*Find("convertBtn")).Contains({tip.x, tip.y})) << tip.x << "," << tip.y;
    engine::Rect drawn = engine::ScreenRectOf(*hand);
    // Pointing at the button is not enough: a hand hanging past the screen's edge must fail too.
    EXPECT_GE(drawn.y, 0);
    EXPECT_LE(drawn.y + drawn.height, engine::Screen::height());
    EXPECT_GE(drawn.x, 0);
    EXPECT_LE(drawn.x + drawn.width, engine::Screen::width());
  }
  guide(T::GuideView_PointsMall_NewUser)->GetComponent<QXGuideView_PointsMall_NewUser>()->CloseView();
  engine.StepFrames(2);
  // The balance guide: once shown and tapped, never again.
  QXGuideView_PointsMall::ShowView(page());
  engine.StepFrames(2);
  ASSERT_NE(guide(T::GuideView_PointsMall), nullptr);
  // The tap closes the guide and stores its flag, and that flag makes the next ShowView do
  // nothing.
  guide(T::GuideView_PointsMall)->GetComponent<QXGuideView_PointsMall>()->OnNextGuideClick();
  engine.StepFrames(2);
  EXPECT_EQ(guide(T::GuideView_PointsMall), nullptr);
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXGuideView_PointsMall::kShownKey, 0), 1);
  QXGuideView_PointsMall::ShowView(page());
  engine.StepFrames(2);
  EXPECT_EQ(guide(T::GuideView_PointsMall), nullptr);
}

// The alpha is optional and opaque when left out; hex 80 is 128, giving 128/255 or about 0.5. The
// three-digit form, colour names and digits outside the hex range give transparent black.
TEST(MallRows, String2ColorReadsSixOrEightHexDigitsElseTransparentBlack) {
  struct Case {
    const char* text;
    engine::Color color;
  } cases[] = {
      {"#FF0000", {1, 0, 0, 1}}, {"#00FF0080", {0, 1, 0, 128 / 255.f}}, {"red", {0, 0, 0, 0}},
      {"#FFF", {0, 0, 0, 0}},    {"", {0, 0, 0, 0}},                   {"#GG0000", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    engine::Color got = BaseMallTaskGroupItem::String2Color(c.text);
    EXPECT_NEAR(got.r, c.color.r, 0.01) << c.text;
    EXPECT_NEAR(got.g, c.color.g, 0.01) << c.text;
    EXPECT_NEAR(got.a, c.color.a, 0.01) << c.text;
  }
}

TEST_F(PointsMallPage, MoneyTilesAndTaskRowsShowTheirItems) {
  // The tiles are held as their base type, and the test needs the money tile's own members.
  MoneyGroupItem* tile = dynamic_cast<MoneyGroupItem*>(page()->tiles()[1].get());
  ASSERT_NE(tile, nullptr);
  auto text = [&](const char* name) { return tile->gameObject()->FindDeep(name)->GetComponent<engine::Text>(); };
  auto shown = [&](const char* name) { return tile->gameObject()->FindDeep(name)->activeSelf(); };
  struct Case {
    int times, max, resetType;
    std::string count;
    bool red, novice;
  } cases[] = {{1, 5, 0, "4", false, false}, {6, 5, 0, "0", true, false}, {5, 5, 0, "0", true, false},
               {0, 1, 3, "1", false, true}};
  // One tile serves all rows: its data is overwritten and InitData run again, which must set every
  // label anew. The count is what is left, 5 - 1 = 4, held at 0 for 6 of 5, and red once nothing
  // is left. A resetType of 3 shows the newcomer label instead of count and description.
  for (const Case& c : cases) {
    tile->data.withdrawTimes = c.times, tile->data.maxWithdrawTimes = c.max, tile->data.resetType = c.resetType;
    tile->data.amount = 2.5;
    tile->InitData();
    EXPECT_EQ(text("count")->text(), c.count);
    // Red is judged by its channels, so the exact shade may vary.
    EXPECT_EQ(text("count")->color().g < 0.1f && text("count")->color().r > 0.9f, c.red) << c.count;
    EXPECT_EQ(shown("des1"), c.novice);
    EXPECT_EQ(shown("des"), !c.novice);
    EXPECT_EQ(shown("count"), !c.novice);
    EXPECT_EQ(text("cash")->text(), "$" + Drelmo::Sorvik::QXSDK::DoubleExtensions::ToCurrencyString(2.5, true));
  }

  // A lone row under the page lets the texts be checked without the server's tasks.
  engine::GameObject* rowObject = engine::Template::Instantiate("sdk/views/extensions/mall/QXPointsMallTaskInfoItem",
                                                                page()->gameObject());
  ASSERT_NE(rowObject, nullptr);
  auto* row = rowObject->GetComponent<PointsMallTaskInfoItem>();
  auto info = [&] { return rowObject->FindDeep("taskInfo")->GetComponent<engine::Text>()->text(); };
  auto on = [&](const char* name) { return rowObject->FindDeep(name)->activeSelf(); };
  auto* btn = rowObject->FindDeep("taskBtn")->GetComponent<engine::Button>();
  int taps = 0;
  // 12 done of 10 needed: the daily videos show the real 12, while the level task below is capped
  // at 10.
  row->Init(Tasks{0, "adNumDaily", "Videos", 10, 12, 0}, false, [&] { ++taps; });
  EXPECT_EQ(info(), "Videos: <color=#FFFFFF>12</color>/10");
  EXPECT_FALSE(on("taskBtn"));
  row->Init(Tasks{0, "level", "Level", 10, 12, 0}, false, [&] { ++taps; });
  EXPECT_EQ(info(), "Level: <color=#FFFFFF>10</color>/10");
  // The true flag marks today's sign-in as done: Text1 replaces Text0 and the button stays visible
  // but cannot be pressed.
  row->Init(Tasks{0, "sign", "Sign", 5, 2, 0}, true, [&] { ++taps; });
  EXPECT_TRUE(on("taskBtn"));
  EXPECT_TRUE(on("Text1"));
  EXPECT_FALSE(on("Text0"));
  EXPECT_FALSE(on("levelTxt"));
  EXPECT_FALSE(btn->interactable());
  row->Init(Tasks{0, "sign", "Sign", 5, 2, 0}, false, [&] { ++taps; });
  EXPECT_TRUE(on("Text0"));
  EXPECT_TRUE(btn->interactable());
  btn->Press();
  // Init ran four times on this row and was given a handler each time, so a single count proves
  // that a new handler replaces the old one.
  EXPECT_EQ(taps, 1) << "one handler per Init";
}

}  // namespace
