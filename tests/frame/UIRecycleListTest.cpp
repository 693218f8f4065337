#include <gtest/gtest.h>

#include <map>
#include <string>

#include "frame/ui_list/UIRecycleList.h"
#include "platform/scene/Engine.h"
#include "platform/ui/ScrollRect.h"

using namespace engine;

namespace {

// A scroll view 100 wide and 400 high whose top edge is its origin, content and list at the origin, and
// `items` item objects: the viewport's centre lies 200 units below the list's origin.
class UIRecycleListTest : public ::testing::Test {
 protected:
  UIRecycleList* Make(int items, int columns = 1, bool horizontal = false) {
    GameObject* view = GameObject::Create("Scroll");
    view->transform().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    view->transform().SetPivot({0.5f, 1});
    view->transform().SetSizeDelta({horizontal ? 400.f : 300.f, horizontal ? 300.f : 400.f});
    if (horizontal) view->transform().SetPivot({0, 0.5f});
    scroll = view->AddComponent<ScrollRect>();
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    content = GameObject::Create("Content", view);
    Vec2 anchor = horizontal ? Vec2{0, 0.5f} : Vec2{0.5f, 1};
    content->transform().SetAnchors(anchor, anchor);
    content->transform().SetPivot(anchor);
    content->transform().SetAnchoredPosition({0, 0});
    scroll->SetContent(content);
    GameObject* listObject = GameObject::Create("List", content);
    listObject->transform().SetAnchors(anchor, anchor);
    listObject->transform().SetPivot(anchor);
    for (int i = 0; i < items; ++i) GameObject::Create("item" + std::to_string(i), listObject);
    auto* list = listObject->AddComponent<UIRecycleList>();
    list->ColumnOrRowCount = columns;
    list->OnUpdateItemEvent = [this](GameObject* item, int index) { filled[item->name()] = index; };
    return list;
  }
  // The index each item shows, by name; items not filled since the last clear are absent.
  std::map<std::string, int> filled;
  Engine engine;
  ScrollRect* scroll = nullptr;
  GameObject* content = nullptr;
};

}  // namespace

TEST_F(UIRecycleListTest, InstantiateCountForSingleAndGrid) {
  UIRecycleList* single = Make(0);
  EXPECT_EQ(single->CalculateInstantiateCount(), 6);  // ceil(400 / 100) + 2
  single->ColumnOrRowCount = 3;
  EXPECT_EQ(single->CalculateInstantiateCount(), 15);  // 3 x (4 + 1)
  GameObject* orphan = GameObject::Create("NoScroll");
  EXPECT_EQ(orphan->AddComponent<UIRecycleList>()->CalculateInstantiateCount(), 0);  // logged, no crash
}

TEST_F(UIRecycleListTest, FillsFromTheStartAndWrapsAtTheEdges) {
  UIRecycleList* list = Make(6);
  list->UpdateCount(50, true);
  EXPECT_FLOAT_EQ(content->transform().sizeDelta().y, 5000);
  for (int k = 0; k < 6; ++k) {
    GameObject* item = list->items()[k].get();
    EXPECT_FLOAT_EQ(item->transform().localPosition().y, -100.f * k);
    EXPECT_EQ(filled[item->name()], k);
    EXPECT_TRUE(item->activeSelf());
  }

  // One and a half cells down: the top item moves to the bottom with the next index.
  filled.clear();
  content->transform().SetAnchoredPosition({0, 150});
  list->WrapContent();
  GameObject* top = list->items()[0].get();
  EXPECT_FLOAT_EQ(top->transform().localPosition().y, -600);
  EXPECT_EQ(filled, (std::map<std::string, int>{{top->name(), 6}}));

  // At the end of the data: items whose new index would be 50 or more stay where they are, unfilled.
  list->MoveToIndex(46);
  EXPECT_FLOAT_EQ(content->transform().anchoredPosition().y, 4600);
  filled.clear();
  for (int step = 0; step < 3; ++step) {
    content->transform().SetAnchoredPosition({0, 4600.f + 100 * step});
    list->WrapContent();
  }
  int highest = -1;
  for (auto& ref : list->items()) highest = std::max(highest, list->GetIndex(ref.get()));
  EXPECT_EQ(highest, 49);
  for (auto& [name, index] : filled) EXPECT_LT(index, 50) << name;

  list->MoveToIndex(-1);  // ignored
  list->MoveToIndex(50);
  EXPECT_FLOAT_EQ(content->transform().anchoredPosition().y, 4800);
}

TEST_F(UIRecycleListTest, ShrinkingTheDataKeepsTheViewInside) {
  UIRecycleList* list = Make(6);
  list->UpdateCount(50, true);
  list->MoveToIndex(30);
  list->UpdateCount(10, false);  // first item shows 30, beyond the new count
  EXPECT_EQ(list->mCurIndex, 4);  // 10 - 6
  EXPECT_EQ(list->mMaxIndex, 10);
  int shown = 0;
  for (auto& ref : list->items()) {
    int i = list->GetIndex(ref.get());
    EXPECT_TRUE(i >= 4 && i < 10) << i;
    shown += ref->activeSelf();
  }
  EXPECT_EQ(shown, 6);
  list->UpdateCount(3, true);  // fewer rows than items: the rest are culled
  int active = 0;
  for (auto& ref : list->items()) active += ref->activeSelf();
  EXPECT_EQ(active, 3);
  list->UpdateCount(0, true);
  for (auto& ref : list->items()) EXPECT_FALSE(ref->activeSelf());
}

TEST_F(UIRecycleListTest, GridIndicesAndJumps) {
  UIRecycleList* list = Make(15, 3);
  list->UpdateCount(40, true);
  EXPECT_FLOAT_EQ(content->transform().sizeDelta().y, 1400);  // ceil(40 / 3) rows
  GameObject* fifth = list->items()[4].get();
  EXPECT_FLOAT_EQ(fifth->transform().localPosition().x, 100);
  EXPECT_FLOAT_EQ(fifth->transform().localPosition().y, -100);
  EXPECT_EQ(list->GetIndex(fifth), 4);
  list->MoveToIndex(7);
  EXPECT_FLOAT_EQ(content->transform().anchoredPosition().y, 200);  // row 2
  // Halves round to the even neighbour.
  EXPECT_EQ(list->GetIndex(Vec3{150, -250, 0}), 2 + 2 * 3);
  EXPECT_EQ(list->GetIndex(Vec3{50, -50, 0}), 0);
  EXPECT_EQ(list->GetIndex(static_cast<const GameObject*>(nullptr)), 0);
}

TEST_F(UIRecycleListTest, HorizontalListAndBadCellSize) {
  UIRecycleList* list = Make(6, 1, true);
  list->UpdateCount(20, true);
  EXPECT_TRUE(list->horizontal());
  EXPECT_FLOAT_EQ(content->transform().sizeDelta().x, 2000);
  EXPECT_FLOAT_EQ(list->items()[3]->transform().localPosition().x, 300);
  list->MoveToIndex(5);
  EXPECT_FLOAT_EQ(content->transform().anchoredPosition().x, -500);
  list->ItemWidth = 0;
  EXPECT_NO_FATAL_FAILURE(list->WrapContent());  // logged, nothing moves
}

TEST_F(UIRecycleListTest, ScrollingWrapsThroughTheScrollViewEvent) {
  UIRecycleList* list = Make(6);
  engine.StepFrames(1);  // Start hooks the scroll view
  EXPECT_EQ(scroll->onValueChanged.listenerCount(), 1u);
  list->UpdateCount(50, true);
  filled.clear();
  content->transform().SetAnchoredPosition({0, 150});
  scroll->onValueChanged.Invoke({0, 0.5f});
  EXPECT_EQ(filled.size(), 1u);
  GameObject::Destroy(list->gameObject());
  engine.StepFrames(1);
  EXPECT_EQ(scroll->onValueChanged.listenerCount(), 0u);
}
