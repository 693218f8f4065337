#pragma once
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/ui/ScrollRect.h"

// A long list of data rows shown with a few item objects (the children of this object, under a scroll view):
// items that leave the visible band move to the other end and are filled again for the data index of their
// new place. One column (or row), or a grid of ColumnOrRowCount, scrolling the way the scroll view allows
// (horizontal when it allows horizontal scrolling, else vertical).
//
// Layout, in this object's local space: index i of a vertical list sits at (0, -ItemHeight * i), of a horizontal
// list at (ItemWidth * i, 0); a vertical grid at (ItemWidth * (i % n), -ItemHeight * (i / n)), a horizontal one at
// (ItemWidth * (i / n), -ItemHeight * (i % n)).
class UIRecycleList : public engine::Component {
 public:
  enum class LayoutType { SingleColumn = 0, MultiColumn = 1 };
  using OnUpdateItem = std::function<void(engine::GameObject* item, int index)>;

  int ColumnOrRowCount = 1;
  int ItemWidth = 100;
  int ItemHeight = 100;
  bool CullContent = true;      // hide items whose index is outside the data
  bool IgnoreInactive = false;  // leave inactive children out of the item set
  OnUpdateItem OnUpdateItemEvent;

  LayoutType layoutType() const { return ColumnOrRowCount > 1 ? LayoutType::MultiColumn : LayoutType::SingleColumn; }

  // Sets the number of data rows and lays the items out again (from the start when pResetPos).
  void UpdateCount(int pItemCount, bool pResetPos);
  // Scrolls so that the row (or column) of index is at the start; ignored outside 0 .. count - 1.
  void MoveToIndex(int index);
  // How many item objects fit the scroll view; 0 (logged) without a usable scroll view.
  int CalculateInstantiateCount();
  void SortBasedOnScrollMovement();
  void SortAlphabetically();
  // Moves items that left the visible band to the other end and fills them.
  void WrapContent();

  int GetIndex(engine::Vec3 position) const;
  int GetIndex(const engine::GameObject* item) const;
  engine::Vec3 PositionOf(int index) const;
  void Dispose();

  template <class T>
  static T* GetComponentInDisableParent(engine::GameObject* object) {
    return object ? object->GetComponentInParent<T>(true) : nullptr;
  }

  int mMaxIndex = 0;
  int mCurIndex = 0;
  const std::vector<engine::Ref<engine::GameObject>>& items() const { return mChildrens; }
  bool horizontal() const { return mHorizontal; }

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  bool CacheScrollView();
  void RebuildItems(const std::function<bool(engine::GameObject*, engine::GameObject*)>& less);
  void SortByPosition(std::vector<engine::Ref<engine::GameObject>>& list) const;
  void ResetChildPositions();
  void UpdateItem(engine::GameObject* item);
  float Axis(engine::Vec3 v) const { return mHorizontal ? v.x : v.y; }

  engine::Ref<engine::ScrollRect> mScroll;
  bool mCached = false;
  bool mHorizontal = false;
  std::vector<engine::Ref<engine::GameObject>> mChildrens;
  int scrollHook_ = 0, barHook_ = 0;
  engine::Ref<engine::Scrollbar> hookedBar_;
};
