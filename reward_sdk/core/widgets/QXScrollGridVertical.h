#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace engine {
class ScrollRect;
}

namespace Drelmo::Sorvik::QXSDK {

// Added by the grid to each cell object: its column, row, item index and creation index.
class QXScrollGridCell : public engine::Component {
 public:
  int x() const { return _x; }
  int y() const { return _y; }
  int index() const { return _index; }
  int objIndex() const { return _objIndex; }
  void UpdatePos(int x, int y, int index) { _x = x, _y = y, _index = index; }
  void SetObjIndex(int objIndex) { _objIndex = objIndex; }

 private:
  int _x = 0, _y = 0, _index = 0, _objIndex = 0;
};

// A vertical grid over a long list that recycles one window of cell objects while the list scrolls.
// The page binds item cell.index() into the cell object whenever a listener is called.
class QXScrollGridVertical : public engine::Component {
 public:
  using CellListener = std::function<void(QXScrollGridCell&)>;

  engine::Ref<engine::GameObject> tempCell;
  std::string tempCellPath;  // from the template, relative to this object
  // Copies of the cell are built from this template (the one tempCell was built from), or by makeCell.
  std::string cellTemplate;
  std::function<engine::GameObject*(engine::GameObject& content)> makeCell;
  float bottom = 0;
  float spacing = 0;

  void SetCellCount(int count);
  // Adds a listener and refreshes every cell; the id removes it again.
  int AddCellListener(CellListener call);
  void RemoveCellListener(int id);

  int cellCount() const { return cellCount_; }
  float cellWidth() const { return cellWidth_; }
  float cellHeight() const { return cellHeight_; }
  int row() const { return row_; }
  int col() const { return col_; }
  int allRow() const { return col_ > 0 ? (cellCount_ + col_ - 1) / col_ : 0; }
  bool inited() const { return inited_; }
  const std::vector<engine::Ref<engine::GameObject>>& cellList() const { return cellList_; }
  engine::GameObject* content() const { return content_.get(); }
  engine::GameObject* viewport() const { return viewport_.get(); }

 private:
  bool Init();
  void CreateCells();
  engine::GameObject* MakeCell();
  void RefreshAll();
  void CellUpdate(QXScrollGridCell& cell);
  void OnValueChange();
  float ViewportHeight() const;
  float ContentHeight() const;

  int cellCount_ = 0;
  float cellWidth_ = 0, cellHeight_ = 0;
  int row_ = 0, col_ = 1;
  bool inited_ = false;
  std::vector<std::pair<int, CellListener>> onCellUpdateList;
  int nextListener_ = 1;
  std::vector<engine::Ref<engine::GameObject>> cellList_;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::GameObject> viewport_, content_;
};

}  // namespace Drelmo::Sorvik::QXSDK
