/*
 * Builds a small home screen from a JSON template and checks how the board's placement follows the
 * banner's active state. Positions are recorded while the banner is hidden, then the banner is
 * switched on and off twice and compared with that record after a frame has run.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/hud/BoardPlacement.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiModule.h"

namespace {

using engine::GameObject;

// The home screen's parts that matter: the banner's band and the board with its level label above it.
TEST(BoardPlacement, TheBoardTakesTheBannersBandOnlyWhileTheBannerShowsAndTheLabelStaysPut) {
  engine::Engine eng;
  engine::InstallUi();
  // The template names the component by its type string, so the type is registered before
  // Instantiate builds the tree.
  BoardPlacement::Register();
  // With centred pivots on a 1280-high layout, the banner's lower edge is 640 - 372 - 40 = 228
  // above the middle. The board's top is at -40 + 349 = 309 at rest, and at -81 + 0.88 * 349 =
  // 226.12 when moved, just under the banner.
  nlohmann::json home = {
      {"name", "Home"},
      {"components", {{{"type", "Canvas"}}, {{"type", "CanvasScaler"}}}},
      {"children",
       {{{"name", "Extras"},
         {"rect", {{"stretch", true}}},
         {"children",
          {{{"name", "Banner"},
            {"active", false},
            {"rect", {{"anchor", {0.5, 1}}, {"pos", {0, -372}}, {"size", {640, 80}}}}}}}},
        {{"name", "Board"},
         {"rect", {{"anchor", {0.5, 0.5}}, {"pos", {0, -40}}, {"size", {690, 698}}}},
         {"components",
          {{{"type", "BoardPlacement"},
            {"banner", "Extras/Banner"},
            {"bannerPos", {0, -81}},
            {"bannerScale", 0.88},
            {"label", "LvTxt"}}}},
         {"children",
          {{{"name", "LvTxt"},
            {"rect", {{"anchor", {0.5, 1}}, {"pivot", {0.5, 0}}, {"pos", {0, 40}}, {"size", {96, 90}}}}}}}}}}};
  GameObject* root = engine::Template::Instantiate(home, nullptr);
  ASSERT_NE(root, nullptr);
  eng.StepFrames(1);
  GameObject* board = root->Find("Board");
  GameObject* banner = root->Find("Extras/Banner");
  GameObject* label = root->Find("Board/LvTxt");
  auto* place = board->GetComponent<BoardPlacement>();
  ASSERT_NE(place, nullptr);
  // The label is a child of the board, so without a correction it would move and shrink with it:
  // from -40 + 389 = 349 above the middle down to -81 + 0.88 * 389 = 261.32.
  const engine::Vec3 labelAt = label->transform().position();
  const engine::Rect hiddenBoard = engine::ScreenRectOf(*board);
  EXPECT_FALSE(place->besideBanner());
  EXPECT_EQ(board->transform().anchoredPosition(), (engine::Vec2{0, -40}));
  EXPECT_FLOAT_EQ(board->transform().localScale().x, 1);

  // The second round shows that hiding restores the placement fully and that offsets do not add up
  // from one showing to the next.
  for (int round = 0; round < 2; ++round) {
    banner->SetActive(true);
    eng.StepFrames(1);
    EXPECT_TRUE(place->besideBanner());
    EXPECT_FLOAT_EQ(board->transform().localScale().x, 0.88f);
    const engine::Rect bannerRect = engine::ScreenRectOf(*banner);
    const engine::Rect shownBoard = engine::ScreenRectOf(*board);
    EXPECT_LE(shownBoard.y + shownBoard.height, bannerRect.y + 0.5f) << "the board clears the banner (y up)";
    EXPECT_NEAR(label->transform().position().x, labelAt.x, 0.01);
    EXPECT_NEAR(label->transform().position().y, labelAt.y, 0.01);

    // Hidden again: the band closes, the board is back in its own place.
    banner->SetActive(false);
    eng.StepFrames(1);
    EXPECT_FALSE(place->besideBanner());
    EXPECT_EQ(engine::ScreenRectOf(*board), hiddenBoard);
    EXPECT_GT(hiddenBoard.y + hiddenBoard.height, bannerRect.y) << "it reaches into the band the banner left";
    EXPECT_NEAR(label->transform().position().y, labelAt.y, 0.01);
  }
  root->Destroy();
  eng.StepFrames(1);
}

}  // namespace
