/*
 * Checks the components that put UI and particles into a chosen drawing order. One sets an order
 * on its own object, either through a canvas or on the particle systems down the tree; the other
 * adds an offset to a parent canvas's order. Each test builds a small tree, sets the fields and
 * then steps one frame, since the components apply their values once the engine runs.
 */
#include <gtest/gtest.h>

#include "frame/windows/HierarchyTool.h"
#include "platform/fx/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Canvas.h"

using namespace engine;

TEST(HierarchyTool, UiGetsAnOverridingCanvasAndParticlesShiftTheirRenderers) {
  Engine engine;
  auto* ui = GameObject::Create("Glow");
  auto* h = ui->AddComponent<HierarchyTool>();
  h->hierarchy = 12;
  auto* fx = GameObject::Create("Burst");
  auto* inner = GameObject::Create("Mid", fx);  // no renderer: passed through
  auto* leaf = GameObject::Create("Leaf", inner);
  fx->AddComponent<ParticleSystem>()->sortingOrder = 1;
  leaf->AddComponent<ParticleSystem>()->sortingOrder = 3;
  auto* hp = fx->AddComponent<HierarchyTool>();
  hp->hierarchy = 100;
  hp->hierarchyType = HierarchyTool::HierarchyType::ParticleSystem;
  engine.StepFrames(1);
  auto* canvas = ui->GetComponent<Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_TRUE(canvas->overrideSorting());
  EXPECT_EQ(canvas->sortingOrder(), 12);
  EXPECT_TRUE(ui->GetComponent<GraphicRaycaster>()->ignoreReversedGraphics);
  // The object's own order is replaced (1 becomes 100), while the child's is added to (3 + 100).
  EXPECT_EQ(fx->GetComponent<ParticleSystem>()->sortingOrder, 100);
  EXPECT_EQ(leaf->GetComponent<ParticleSystem>()->sortingOrder, 103);
}

TEST(UIHierarchyUtils, FollowsTheParentCanvasAndPassesItDownCanvasChains) {
  Engine engine;
  auto* root = GameObject::Create("Root");
  auto* rootCanvas = root->AddComponent<Canvas>();
  rootCanvas->SetSortingOrder(50);
  auto* own = GameObject::Create("Own", root);
  own->AddComponent<Canvas>();
  auto* chained = GameObject::Create("Chained", own);
  chained->AddComponent<Canvas>();
  auto* plain = GameObject::Create("Plain", own);
  auto* beyond = GameObject::Create("Beyond", plain);
  beyond->AddComponent<Canvas>()->SetSortingOrder(7);
  // own gets 50 + 5, and isFor hands that same 55 to chained; the offset isn't added again at each
  // level.
  auto* u = own->AddComponent<UIHierarchyUtils>();
  u->parent = rootCanvas;
  u->hierarchy = 5;
  u->isFor = true;
  engine.StepFrames(1);
  EXPECT_EQ(own->GetComponent<Canvas>()->sortingOrder(), 55);
  EXPECT_EQ(chained->GetComponent<Canvas>()->sortingOrder(), 55);
  EXPECT_EQ(beyond->GetComponent<Canvas>()->sortingOrder(), 7) << "a child without a canvas ends the branch";
}
