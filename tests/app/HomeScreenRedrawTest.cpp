#include <gtest/gtest.h>

#include <SDL.h>

#include "platform/render/Painter.h"
#include "platform/ui/Screen.h"
#include "reward_sdk/extensions/tasks/QXNoticeTipsModel.h"
#include "tests/app/AppStandinFixture.h"

using namespace engine;

namespace {

// The home screen of a first start drawn as the window draws it (a software surface that keeps its pixels), on
// the manual clock: what it costs at rest is a count of drawn frames.
class HomeScreenRedrawTest : public AppStandinFixture {
 protected:
  void SetUp() override {
    AppStandinFixture::SetUp();
    // the marquee an earlier program's login kept (a process has one login; these tests boot several)
    Drelmo::Sorvik::QXSDKExtends::QXNoticeTipsModel::Instance() = {};
    Screen::SetSize(450, 800);
    surface = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    painter = std::make_unique<Painter>(renderer);
  }
  void TearDown() override {
    painter.reset();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    AppStandinFixture::TearDown();
  }
  // Boots with the stand-in's feature switches, runs to the welcome window and lets the start-up settle.
  void StartFirstTime(const Json& switches) {
    Standin("POST", "switches", switches);
    Boot();
    ASSERT_TRUE(StepUntil([this] { return engine.world().Find("ReceiveBtn") != nullptr; }));
    Settle();
  }
  // Frames (drawing each one) until nothing is in flight, then four seconds more.
  void Settle() {
    StepUntil([] { return HttpClient::Default().inFlight() == 0; });
    Count(180);
  }
  struct Drawn {
    int frames = 0, looksOnly = 0;
    std::vector<PixelRect> damage;  // every region redrawn
  };
  Drawn Count(int frames) {
    Drawn d;
    for (int i = 0; i < frames; ++i) {
      if (HttpClient::Default().inFlight() > 0) HttpClient::Default().WaitForActivity(20);
      engine.StepFrames(1);
      if (!painter->DrawChanges(engine.world(), Screen::width(), Screen::height())) continue;
      ++d.frames;
      d.looksOnly += painter->lastLookedOnly();
      for (const PixelRect& r : painter->lastDamage()) d.damage.push_back(r);
    }
    return d;
  }

  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  std::unique_ptr<Painter> painter;
};

const nlohmann::json kNothingMoves = {{"announce", 0}, {"coin_wall", 0}, {"old_invited", 0}};

// Five seconds (225 frames) at rest: only the countdowns draw, once a second each when their text changes.
TEST_F(HomeScreenRedrawTest, AtRestOnlyTheCountdownsDrawOnTheWelcomeWindowAndOnTheHomeScreen) {
  StartFirstTime(kNothingMoves);
  Drawn welcome = Count(225);
  EXPECT_LE(welcome.frames, 5 + 1) << "the welcome window at rest";
  ASSERT_TRUE(Play("tap ReceiveBtn\n"));
  StepUntil([this] { return engine.world().Find("ReceiveBtn") == nullptr; });
  Settle();
  Drawn home = Count(225);
  EXPECT_LE(home.frames, 5 + 1) << "the home screen at rest";
}

// One looping glow (the old-user invitation's badge): every frame is drawn, each one from the last list (nothing
// laid out), and only the glow's own corner of the screen.
TEST_F(HomeScreenRedrawTest, ALoopingGlowRedrawsOnlyItsOwnArea) {
  StartFirstTime({{"announce", 0}, {"coin_wall", 0}, {"old_invited", 1}});
  ASSERT_TRUE(Play("tap ReceiveBtn\n"));
  Settle();
  GameObject* light = engine.world().Find("UIMain(Clone)")->FindDeep("Invite")->FindDeep("light");
  ASSERT_TRUE(light && light->activeInHierarchy()) << "the glow is lit";
  Drawn glowing = Count(225);
  EXPECT_GE(glowing.frames, 220);
  EXPECT_GE(glowing.looksOnly, glowing.frames - 6) << "only the countdown's frames lay out";
  long long biggest = 0;
  for (const PixelRect& r : glowing.damage) biggest = std::max(biggest, r.area());
  EXPECT_LT(biggest, Screen::width() * Screen::height() / 20) << "a redraw covers about the glow";
}

}  // namespace
