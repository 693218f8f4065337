/*
 * Shows a long data list through a few child objects that are reused. UpdateCount sizes the
 * content, chooses the first index and rebuilds the item set; ResetChildPositions then puts item k
 * at index mCurIndex + k and UpdateItem passes it to OnUpdateItemEvent. Later scroll events drive
 * WrapContent, which shifts items by whole spans. No index is stored per item: GetIndex derives it
 * from the local position, so PositionOf and GetIndex must stay inverses.
 */
#include "frame/ui_list/UIRecycleList.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"

using engine::GameObject;
using engine::Vec3;

namespace {
// Nearest integer, halves to the even neighbour.
int RoundEven(float v) { return static_cast<int>(std::nearbyint(v)); }
}  // namespace

// Finds the scroll view among the parents and looks again once the Ref tests false. Horizontal
// wins when both directions are allowed; with neither, the result is false. UpdateCount and
// WrapContent call this themselves, so they do not depend on Start.
bool UIRecycleList::CacheScrollView() {
  if (mCached && mScroll) return true;
  mCached = false;
  mScroll = engine::Ref<engine::ScrollRect>(GetComponentInDisableParent<engine::ScrollRect>(gameObject()));
  if (!mScroll) return false;
  if (mScroll->horizontal)
    mHorizontal = true;
  else if (mScroll->vertical)
    mHorizontal = false;
  else
    return false;
  mCached = true;
  return true;
}

void UIRecycleList::Start() {
  if (!CacheScrollView()) return;
  scrollHook_ = mScroll->onValueChanged.AddListener([this](engine::Vec2) { WrapContent(); });
  engine::Scrollbar* bar = mHorizontal ? mScroll->horizontalScrollbar() : mScroll->verticalScrollbar();
  if (bar) {
    hookedBar_ = engine::Ref<engine::Scrollbar>(bar);
    barHook_ = bar->onValueChanged.AddListener([this](float) { WrapContent(); });
  }
}

void UIRecycleList::OnDestroy() {
  // The listeners capture this, so they must be removed before the object goes. An id of 0 means
  // Start hooked nothing, and hookedBar_ is the very bar that was hooked.
  if (mScroll && scrollHook_) mScroll->onValueChanged.RemoveListener(scrollHook_);
  if (hookedBar_ && barHook_) hookedBar_->onValueChanged.RemoveListener(barHook_);
  Dispose();
}

void UIRecycleList::Dispose() {
  OnUpdateItemEvent = nullptr;
  mChildrens.clear();
  mMaxIndex = 0;
  mCurIndex = 0;
}

Vec3 UIRecycleList::PositionOf(int i) const {
  const int n = std::max(1, ColumnOrRowCount);
  const float w = static_cast<float>(ItemWidth), h = static_cast<float>(ItemHeight);
  if (layoutType() == LayoutType::SingleColumn)
    return mHorizontal ? Vec3{w * i, 0, 0} : Vec3{0, -h * i, 0};
  // With n = 3 and cells of 100 by 100, index 7 of a vertical grid is column 1, row 2, at (100,
  // -200).
  return mHorizontal ? Vec3{w * (i / n), -h * (i % n), 0} : Vec3{w * (i % n), -h * (i / n), 0};
}

// Reverses PositionOf: (100, -200) with n = 3 gives 1 + 2 * 3 = 7. Rounding absorbs small float
// drift, and a place before the start gives a negative index, which WrapContent rejects.
int UIRecycleList::GetIndex(Vec3 p) const {
  const int n = std::max(1, ColumnOrRowCount);
  const float w = static_cast<float>(ItemWidth), h = static_cast<float>(ItemHeight);
  if (layoutType() == LayoutType::SingleColumn)
    return mHorizontal ? RoundEven(p.x / w) : -RoundEven(p.y / h);
  const float y = -p.y;
  return mHorizontal ? RoundEven(y / h) + RoundEven(p.x / w) * n : RoundEven(p.x / w) + RoundEven(y / h) * n;
}

int UIRecycleList::GetIndex(const GameObject* item) const {
  return item ? GetIndex(item->transform().localPosition()) : 0;
}

void UIRecycleList::SortByPosition(std::vector<engine::Ref<GameObject>>& list) const {
  auto key = [this](const engine::Ref<GameObject>& o) -> float {
    Vec3 p = o->transform().localPosition();
    if (layoutType() == LayoutType::MultiColumn) return static_cast<float>(GetIndex(p));
    return mHorizontal ? p.x : -p.y;
  };
  std::stable_sort(list.begin(), list.end(), [&](const auto& a, const auto& b) { return key(a) < key(b); });
}

void UIRecycleList::RebuildItems(const std::function<bool(GameObject*, GameObject*)>& less) {
  if (!CacheScrollView()) return;
  mChildrens.clear();
  for (size_t i = 0; i < gameObject()->childCount(); ++i) {
    GameObject* c = gameObject()->child(i);
    if (IgnoreInactive && !c->activeInHierarchy()) continue;
    mChildrens.emplace_back(c);
  }
  if (less)
    std::stable_sort(mChildrens.begin(), mChildrens.end(),
                     [&](const auto& a, const auto& b) { return less(a.get(), b.get()); });
  else
    SortByPosition(mChildrens);
  ResetChildPositions();
}

void UIRecycleList::SortBasedOnScrollMovement() { RebuildItems(nullptr); }

void UIRecycleList::SortAlphabetically() {
  RebuildItems([](GameObject* a, GameObject* b) { return a->name() < b->name(); });
}

void UIRecycleList::ResetChildPositions() {
  for (size_t k = 0; k < mChildrens.size(); ++k) {
    GameObject* item = mChildrens[k].get();
    if (!item) continue;
    item->transform().SetLocalPosition(PositionOf(mCurIndex + static_cast<int>(k)));
    UpdateItem(item);
  }
}

void UIRecycleList::UpdateItem(GameObject* item) {
  // Without a handler the active state is left alone too. The handler runs before the range test
  // and can get an index at or past mMaxIndex when there are more items than data, so it has to
  // accept one.
  if (!OnUpdateItemEvent || !item) return;
  int i = GetIndex(item);
  OnUpdateItemEvent(item, i);
  if (CullContent) item->SetActive(i >= 0 && i < mMaxIndex);
}

void UIRecycleList::WrapContent() {
  if (!CacheScrollView()) return;
  const float s = static_cast<float>(mHorizontal ? ItemWidth : ItemHeight);
  // A size of 0 would divide by zero in GetIndex and, through a zero span, keep the loops below
  // from ending.
  if (s <= 0) {
    engine::log::Error("Item宽高值不能小于0");
    return;
  }
  GameObject* viewport = mScroll->viewport();
  GameObject* content = mScroll->content();
  auto corners = viewport->transform().GetWorldCorners();
  engine::Vec2 c0 = viewport->transform().InverseTransformPoint({corners[0].x, corners[0].y});
  engine::Vec2 c2 = viewport->transform().InverseTransformPoint({corners[2].x, corners[2].y});
  const Vec3 centre{(c0.x + c2.x) / 2, (c0.y + c2.y) / 2, 0};

  const int n = std::max(1, ColumnOrRowCount);
  const int count = static_cast<int>(mChildrens.size());
  const int rows = layoutType() == LayoutType::SingleColumn ? count : (count + n - 1) / n;
  if (rows == 0) return;
  // Adding offset turns an item's coordinate into its distance from the viewport centre. Seven
  // rows of 100 give extent 350 and span 700; with offset 450, an item at y 0 has d = 450, moves
  // to y -700 and becomes index 7.
  const float extent = s * rows * 0.5f, span = 2 * extent;
  const float offset = -Axis(centre) + (content ? Axis(content->transform().localPosition()) : 0.f) +
                       Axis(transform().localPosition());

  for (auto& ref : mChildrens) {
    GameObject* item = ref.get();
    if (!item) continue;
    Vec3 pos = item->transform().localPosition();
    float& axis = mHorizontal ? pos.x : pos.y;
    float d = axis + offset;
    // Items still in the band are skipped, so scrolling calls the handler just for items that
    // move.
    if (d >= -extent && d <= extent) continue;
    while (d < -extent) axis += span, d += span;
    while (d > extent) axis -= span, d -= span;
    int i = GetIndex(pos);
    // An item whose new place lies outside the data stays where it was, which stops the wrapping
    // at both ends.
    if (i >= 0 && i < mMaxIndex) {
      item->transform().SetLocalPosition(pos);
      UpdateItem(item);
    }
  }
}

int UIRecycleList::CalculateInstantiateCount() {
  if (!CacheScrollView()) {
    engine::log::Error("UIRecycleList: 无法获取ScrollRect组件");
    return 0;
  }
  engine::Vec2 size = mScroll->transform().size();
  const int n = std::max(1, ColumnOrRowCount);
  const int along = mHorizontal ? static_cast<int>(std::ceil(size.x / static_cast<float>(ItemWidth)))
                                : static_cast<int>(std::ceil(size.y / static_cast<float>(ItemHeight)));
  // A view 450 high with items 100 high gives along = 5. The extra lines cover rows cut off at
  // both edges: 7 items in a column, 3 * 6 = 18 with three per row.
  return layoutType() == LayoutType::SingleColumn ? along + 2 : n * (along + 1);
}

void UIRecycleList::UpdateCount(int pItemCount, bool pResetPos) {
  if (!CacheScrollView()) return;
  if (pResetPos) {
    mCurIndex = 0;
  } else if (!mChildrens.empty()) {
    SortByPosition(mChildrens);
    mCurIndex = GetIndex(mChildrens.front().get());
    // Keeps the view near its place when data shrinks: from 50 to 45 entries, first index 30
    // becomes 25. With 20 entries left and seven items, it becomes 20 - 7 = 13.
    if (mCurIndex < pItemCount && pItemCount < mMaxIndex)
      mCurIndex -= mMaxIndex - pItemCount;
    else if (mCurIndex >= pItemCount)
      mCurIndex = pItemCount - CalculateInstantiateCount();
    mCurIndex = std::max(0, mCurIndex);
  }
  // Has to be set before the rebuild, because UpdateItem and WrapContent test indices against it.
  mMaxIndex = pItemCount;

  if (GameObject* content = mScroll->content()) {
    engine::Transform& t = content->transform();
    const int n = std::max(1, ColumnOrRowCount);
    const int lines = layoutType() == LayoutType::SingleColumn ? mMaxIndex : (mMaxIndex + n - 1) / n;
    engine::Vec2 size = t.sizeDelta();
    if (mHorizontal)
      size.x = static_cast<float>(ItemWidth) * lines;
    else
      size.y = static_cast<float>(ItemHeight) * lines;
    t.SetSizeDelta(size);
    if (pResetPos) t.SetAnchoredPosition({0, 0});
  }
  SortBasedOnScrollMovement();
  WrapContent();
}

void UIRecycleList::MoveToIndex(int index) {
  if (index < 0 || index >= mMaxIndex || !CacheScrollView()) return;
  GameObject* content = mScroll->content();
  if (!content) return;
  const int r = layoutType() == LayoutType::SingleColumn ? index : index / std::max(1, ColumnOrRowCount);
  engine::Vec2 p = content->transform().anchoredPosition();
  if (mHorizontal)
    p.x = static_cast<float>(-RoundEven(static_cast<float>(r) * ItemWidth));
  else
    p.y = static_cast<float>(RoundEven(static_cast<float>(r) * ItemHeight));
  content->transform().SetAnchoredPosition(p);
  WrapContent();
}
