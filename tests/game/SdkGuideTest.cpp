/*
 * Runs the currency mall guide on a page built from a template inside the booted HUD scene. A step
 * lifts the elements it points at above the dark layer through their canvas order, waits for a tap
 * or a timer, lowers them again and saves the next step in Data. The saved values are 0 for the
 * tips, 1 for the balance, 2 for convert, 4 for the card and -1 for the end, which is stored
 * before the close button is shown. A test that wants another starting step must save it before
 * OpenPage, which already lets the first step appear.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "frame/data/Data.h"
#include "frame/input/MonoEventComponent.h"
#include "frame/language/LanguagesTool.h"
#include "game/guide/SdkGuide.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Screen.h"
#include "tests/game/HudSceneFixture.h"

namespace {

using engine::GameObject;

// Stands in for the currency-mall page: its first item group tile and its task information block.
class FakeMallPage : public engine::Component, public CurrencyMallGuidePage {
 public:
  // Only index 0 has a tile; any other index gives null.
  GameObject* GroupItem(size_t i) const override { return i == 0 ? gameObject()->FindChild("Tile") : nullptr; }
  GameObject* TaskInfo() const override { return gameObject()->FindChild("Task"); }
};

// An element placed from the screen's middle; `pivot` as the page's buttons have it (some at an edge).
nlohmann::json Element(const char* name, float x, float y, engine::Vec2 size = {120, 80},
                       engine::Vec2 pivot = {0.5, 0.5}) {
  // The anchor is the middle, so pos is where the pivot lands. Card at x 320 with pivot 1 and
  // width 190 reaches from 130 to 320, and Convert at y -616 with pivot 0 and height 96 reaches
  // from -616 to -520.
  return {{"name", name},
          {"rect", {{"anchor", {0.5, 0.5}}, {"pivot", {pivot.x, pivot.y}}, {"pos", {x, y}}, {"size", {size.x, size.y}}}},
          {"components", {{{"type", "Image"}, {"color", "#4dabf7"}}}}};
}

class SdkGuideScene : public HudScene {
 protected:
  // Opens a page with the guide on it (sorting order 3000) and lets the guide's first step show.
  void OpenPage(bool withCard = true, std::function<void()> beforeGuide = {}) {
    nlohmann::json page = {
        {"name", "CurrencyMall"},
        {"components",
         {{{"type", "Canvas"}, {"sortingOrder", 3000}}, {{"type", "CanvasScaler"}}, {{"type", "GraphicRaycaster"}}}},
        {"children",
         {Element("Tip0", -200, 400), Element("Tip1", 0, 400), Element("Tile", -200, 100), Element("Task", 200, 100),
          // As on the page: the convert button near the bottom edge (pivot at its foot), the close button in the
          // top right corner, the card button below it with its pivot on its right end.
          Element("Convert", 0, -616, {420, 96}, {0.5, 0}), Element("Close", 302, 588, {76, 76}),
          Element("Card", 320, 487, {190, 60}, {1, 0.5}),
          {{"name", "SdkGuide"},
           {"template", "game/guide/SdkGuide"},
           {"components",
            {{{"type", "SdkGuide"}, {"gos", {"Tip0", "Tip1", nullptr, "Convert", "Close", "Card"}}}}}}}}};
    // Index 6 is Card in the child list above; an element inserted before it would shift the index
    // and hide the wrong one.
    if (!withCard) page["children"][6]["active"] = false;
    root = engine::Template::Instantiate(page, nullptr);
    ASSERT_NE(root, nullptr);
    // Added before a frame runs, so the page is in place when the guide's first step needs its
    // tile and task block.
    root->AddComponent<FakeMallPage>();
    guide = root->FindChild("SdkGuide")->GetComponent<SdkGuide>();
    ASSERT_NE(guide, nullptr);
    // Runs before the guide has shown anything, so a click bound here is on the element before the
    // step reaches it.
    if (beforeGuide) beforeGuide();
    Advance(0.3);
  }
  // After this, root and guide point to destroyed objects until the next OpenPage sets them again.
  void ClosePage() {
    root->Destroy();
    eng->StepFrames(1);
  }
  GameObject* Part(const char* name) const { return root->FindChild(name); }
  GameObject* Own(const char* name) const { return guide->gameObject()->FindChild(name); }
  // An element has no Canvas of its own until a step raises it, so -1 means it was never raised. A
  // raised and lowered element keeps its Canvas.
  int Order(const char* name) const {
    auto* c = Part(name)->GetComponent<engine::Canvas>();
    return c ? c->sortingOrder() : -1;
  }
  // The hand's fingertip (its pivot) is on the raised element and the whole hand, as turned, is on screen.
  void ExpectHandOn(const char* name) const {
    GameObject* hand = Own("Hand");
    ASSERT_TRUE(hand->activeInHierarchy());
    engine::Vec3 tip = hand->transform().position();
    // The tip is compared with the drawn rectangle and not with the element's position, because
    // the position is the pivot, which for Convert and Card lies on an edge.
    engine::Rect aim = engine::ScreenRectOf(*Part(name));
    EXPECT_TRUE(aim.Contains({tip.x, tip.y})) << name << ": tip at " << tip.x << "," << tip.y;
    engine::Rect drawn = engine::ScreenRectOf(*hand);
    EXPECT_GE(drawn.x, 0) << name;
    EXPECT_GE(drawn.y, 0) << name;
    EXPECT_LE(drawn.x + drawn.width, engine::Screen::width()) << name;
    EXPECT_LE(drawn.y + drawn.height, engine::Screen::height()) << name;
  }
  // Changes the shared login record in place, so the record must exist; after a Reset it has to be
  // created again first.
  void Login(const char* currency, int balance) {
    auto& login = *game_test::sdk::FrameConst::loginInfo;
    login.accountDto.currency = currency;
    login.configDto.gameScenesMap.Balance = balance;
  }

  GameObject* root = nullptr;
  SdkGuide* guide = nullptr;
};

TEST_F(SdkGuideScene, FreshInstallWalksThroughTheStepsAndEndsForGood) {
  ASSERT_EQ(Data::CurrencyMallGuideStep(), 0);
  OpenPage();
  EXPECT_TRUE(Own("NextBtn")->activeSelf());
  // The layers build on the page's order of 3000: lowered elements at 3001, the guide's canvas at
  // 3005, raised elements at 3006, the hand at 3009 and the block at 3010.
  EXPECT_EQ(guide->_canvas->sortingOrder(), 3005);
  EXPECT_EQ(Order("Tip0"), 3006);
  EXPECT_EQ(Order("Tip1"), 3006);
  EXPECT_TRUE(Own("Pos1")->activeSelf());
  EXPECT_EQ(guide->dess[1]->text(), LanguagesTool::Ins().GetTextByKey("You can get more"));
  EXPECT_FALSE(TapObject(Part("Convert"))) << "the dark layer covers what the step does not point at";

  ASSERT_TRUE(TapObject(Own("NextBtn")));
  EXPECT_EQ(Data::CurrencyMallGuideStep(), 1);
  EXPECT_EQ(Order("Tip0"), 3001);
  EXPECT_FALSE(Own("NextBtn")->activeSelf());
  EXPECT_TRUE(Own("Block")->activeSelf());
  // At 3010 the block lies above even the raised tile and task at 3006, so it covers the whole
  // page while the timed step runs.
  EXPECT_EQ(Own("Block")->GetComponent<engine::Canvas>()->sortingOrder(), 3010);
  EXPECT_EQ(Order("Tile"), 3006);
  EXPECT_EQ(Order("Task"), 3006);
  // The two advances bracket the limit: 0.9 s is too early and 1.1 s in total is past it.
  Advance(0.9);
  EXPECT_EQ(Data::CurrencyMallGuideStep(), 1) << "the balance step lasts 1 s";
  Advance(0.2);
  EXPECT_EQ(Data::CurrencyMallGuideStep(), 2);
  EXPECT_FALSE(Own("Block")->activeSelf());
  EXPECT_EQ(Order("Tile"), 3001);

  EXPECT_EQ(Order("Convert"), 3006);
  EXPECT_TRUE(Own("Hand")->activeSelf());
  EXPECT_EQ(guide->handC->sortingOrder(), 3009);
  ExpectHandOn("Convert");
  EXPECT_EQ(guide->dess[0]->text(), LanguagesTool::Ins().GetTextByKey("When there are enough"));
  ASSERT_TRUE(TapObject(Part("Convert")));
  // The test login has no currency: the close-button step follows, which saves the end before it shows.
  EXPECT_EQ(Data::CurrencyMallGuideStep(), -1);
  EXPECT_EQ(Order("Close"), 3006);
  ExpectHandOn("Close");
  ClosePage();

  OpenPage();
  EXPECT_FALSE(guide->gameObject()->activeSelf()) << "a finished guide hides as soon as it runs";
  EXPECT_EQ(Part("Tip0")->GetComponent<engine::Canvas>(), nullptr) << "nothing is raised";
}

TEST_F(SdkGuideScene, ConvertStepLeadsToTheCardOnlyForDollarAccountsWithBalance) {
  struct Case {
    const char* currency;
    int balance;
    int next;
  };
  // The currency is compared without regard to case, so "usd" and "USD" both lead to the card. A
  // balance switch of 0 or another currency leads to the close button, written as 3 here.
  for (Case c : {Case{"usd", 1, 4}, Case{"USD", 1, 4}, Case{"USD", 0, 3}, Case{"EUR", 1, 3}}) {
    Login(c.currency, c.balance);
    EXPECT_EQ(SdkGuide::CardStepDue(), c.next == 4) << c.currency << " " << c.balance;
  }
  // Without a record the answer must be false, with no attempt to read a currency.
  game_test::sdk::FrameConst::Reset();
  EXPECT_FALSE(SdkGuide::CardStepDue()) << "without a login record";
  Drelmo::Sorvik::QXSDK::FrameConst::loginInfo.emplace();
  Login("usd", 1);

  // Starting at 2 skips the tips and the balance step, so the convert button is the first thing
  // shown.
  Data::SetCurrencyMallGuideStep(2);
  OpenPage();
  ASSERT_TRUE(TapObject(Part("Convert")));
  // The card step is saved while it waits, so a page closed here would come back to it, unlike the
  // close step, which saves the end in advance.
  EXPECT_EQ(Data::CurrencyMallGuideStep(), 4);
  EXPECT_EQ(Order("Card"), 3006);
  // The hand is turned for this step, and ExpectHandOn measures it as turned, near the right edge
  // of the screen.
  EXPECT_EQ(Own("Hand")->transform().localEulerAngles().z, 80);
  ExpectHandOn("Card");
  EXPECT_FALSE(TapObject(Part("Close")));
  ASSERT_TRUE(TapObject(Part("Card")));
  EXPECT_EQ(Order("Card"), 3001);
  EXPECT_EQ(Data::CurrencyMallGuideStep(), -1);
  EXPECT_EQ(Order("Close"), 3006);
  ExpectHandOn("Close");
  ASSERT_TRUE(TapObject(Part("Close")));
  EXPECT_FALSE(guide->gameObject()->activeSelf());
  EXPECT_FALSE(Own("Hand")->activeSelf());

  // The convert button's old binding cannot move a finished guide back.
  ASSERT_TRUE(TapObject(Part("Convert")));
  EXPECT_EQ(Data::CurrencyMallGuideStep(), -1);
}

TEST_F(SdkGuideScene, PageClosedMidwayResumesThereAndTheElementKeepsItsOwnTap) {
  OpenPage();
  ASSERT_TRUE(TapObject(Own("NextBtn")));
  ClosePage();  // during the balance step
  // This is longer than the balance step lasts, so a timer that outlived the page would move the
  // saved step to 2.
  Advance(1.5);
  EXPECT_EQ(Data::CurrencyMallGuideStep(), 1);
  OpenPage();
  // OpenPage has already advanced 0.3 s and the block is still up, so the 1.5 s spent with the
  // page closed did not count towards the step.
  EXPECT_TRUE(Own("Block")->activeSelf());
  Advance(1.1);
  EXPECT_EQ(Data::CurrencyMallGuideStep(), 2);

  ClosePage();
  int own = 0;
  // The page binds its own click before the guide reaches the button. One tap must then run both:
  // the counter goes to 1 and the guide moves on to its end.
  OpenPage(true, [this, &own] {
    MonoEventComponent::Instance()->AddClickTriggerNoTween(Part("Convert"), [&own] { ++own; },
                                                           SoundClassify::SeType::Button);
  });
  EXPECT_EQ(Order("Convert"), 3006);
  ASSERT_TRUE(TapObject(Part("Convert")));
  EXPECT_EQ(own, 1) << "the page's own action still runs";
  EXPECT_EQ(Data::CurrencyMallGuideStep(), -1);
}

TEST_F(SdkGuideScene, StepsThatCouldCoverThePageForEverPassOver) {
  // The card step with the card button hidden, then an unknown saved step.
  Data::SetCurrencyMallGuideStep(4);
  // A hidden card button can never be tapped, so waiting for it would leave the dark layer up.
  OpenPage(false);
  EXPECT_EQ(Data::CurrencyMallGuideStep(), -1);
  EXPECT_EQ(Order("Close"), 3006) << "straight on to the close button";
  ClosePage();

  // No step has the number 9. The guide hides and saves -1, so the bad value does not come back at
  // the next opening.
  Data::SetCurrencyMallGuideStep(9);
  OpenPage();
  EXPECT_FALSE(guide->gameObject()->activeSelf());
  EXPECT_EQ(Data::CurrencyMallGuideStep(), -1);
}

}  // namespace
