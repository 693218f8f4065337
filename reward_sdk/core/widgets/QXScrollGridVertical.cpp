/*
 * Shows a long list with a small pool of cell objects that move as the list scrolls. The first
 * SetCellCount builds the viewport and content and measures the sample cell; each call then sizes
 * the content for the full list and adds the pool cells still missing. A scroll event shifts cells
 * that left the window by a whole window height, and CellUpdate works out the item from the cell's
 * new position and calls the listeners. Position is therefore the source of truth for which item a
 * cell shows.
 */
#include "reward_sdk/core/widgets/QXScrollGridVertical.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/log/Log.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Sprite.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {
// Cell positions sit on whole multiples of the pitch; a float error must not push them into the next cell.
int CeilTolerant(float v) { return static_cast<int>(std::ceil(v - 1e-3f)); }
}  // namespace

// Runs once on success. Without a sample cell it fails before changing anything, so the next
// SetCellCount tries again. Spacing and the cell size are read only here and must be set before
// that.
bool QXScrollGridVertical::Init() {
  if (!tempCell && !tempCellPath.empty()) tempCell = gameObject()->Find(tempCellPath);
  engine::GameObject* cell = tempCell.get();
  if (!cell) {
    engine::log::Error("tempCell不能为空！");
    return false;
  }
  inited_ = true;
  // The sample serves for measuring and naming and is never shown as an item.
  cell->SetActive(false);
  auto* list = gameObject()->GetOrAddComponent<engine::ScrollRect>();
  scrollRect = list;
  list->vertical = true;
  list->horizontal = false;

  engine::GameObject* vp = engine::GameObject::Create("viewport", gameObject());
  engine::Transform& vt = vp->transform();
  vt.SetAnchors({0, 0}, {1, 1});
  vt.SetOffsetMin({0, 0});
  vt.SetOffsetMax({0, 0});
  vt.SetLocalScale(engine::Vec3::One());
  auto* image = vp->AddComponent<engine::Image>();
  image->SetSprite(engine::Sprite::FromTexture(std::make_shared<engine::Texture2D>(1, 1)));
  vp->AddComponent<engine::Mask>()->showMaskGraphic = false;
  list->SetViewport(vp);
  viewport_ = vp;

  engine::GameObject* ct = engine::GameObject::Create("content", vp);
  engine::Transform& tt = ct->transform();
  tt.SetLocalScale(engine::Vec3::One());
  tt.SetAnchors({0, 0}, {1, 1});
  tt.SetOffsetMin({0, 0});
  tt.SetOffsetMax({0, 0});
  list->SetContent(ct);
  content_ = ct;

  engine::Vec2 size = cell->transform().size();
  cellWidth_ = size.x;
  // Spacing is part of the row pitch only; columns sit side by side without a gap.
  cellHeight_ = size.y + spacing;
  engine::Vec2 view = vt.size();
  // Columns round down so that none is cut off, with at least one; rows round up to cover the
  // height. A 300 x 500 view with cells of 100 x 90 and spacing 10 gives 3 columns and 5 rows.
  col_ = cellWidth_ > 0 ? std::max(1, static_cast<int>(view.x / cellWidth_)) : 1;
  row_ = cellHeight_ > 0 ? static_cast<int>(std::ceil(view.y / cellHeight_)) : 0;
  engine::Ref<QXScrollGridVertical> self(this);
  list->onValueChanged.AddListener([self](engine::Vec2) {
    if (QXScrollGridVertical* grid = self.get()) grid->OnValueChange();
  });
  return true;
}

float QXScrollGridVertical::ViewportHeight() const { return viewport_ ? viewport_->transform().size().y : 0; }
float QXScrollGridVertical::ContentHeight() const { return content_ ? content_->transform().size().y : 0; }

void QXScrollGridVertical::SetCellCount(int count) {
  cellCount_ = std::max(0, count);
  if (!inited_ && !Init()) return;
  engine::Transform& ct = content_->transform();
  float top = ct.offsetMax().y;
  float needed = bottom + cellHeight_ * static_cast<float>(allRow());
  // Keeps the top edge, and so the scroll position, and moves only the bottom edge. With a view
  // height of 500, top 0 and 720 needed, the bottom offset becomes -220; the minimum keeps the
  // content at least as tall as the view when less is needed.
  ct.SetOffsetMin({ct.offsetMin().x, std::min(top, top + ViewportHeight() - needed)});
  CreateCells();
}

void QXScrollGridVertical::CreateCells() {
  engine::GameObject* cell = tempCell.get();
  if (!cell || !content_) return;
  // One row more than fits is made, because a partly scrolled view shows pieces of row_ + 1 rows.
  // Cells from earlier calls are kept, so the pool never shrinks.
  for (int r = 0; r <= row_; ++r) {
    for (int c = 0; c < col_; ++c) {
      int index = r * col_ + c;
      if (index >= cellCount_ || index < static_cast<int>(cellList_.size())) continue;
      engine::GameObject* made = MakeCell();
      if (!made) continue;
      made->SetActive(true);
      engine::Transform& t = made->transform();
      t.SetAnchors({0, 1}, {0, 1});
      t.SetLocalScale(engine::Vec3::One());
      // Cell centres, measured from the content's top left corner with y going down as negative.
      // With 3 columns and a pitch of 100, index 4 is row 1, column 1, at (150, -150); CellUpdate
      // reverses this.
      t.SetAnchoredPosition({cellWidth_ * (c + 0.5f), -cellHeight_ * r - cellHeight_ * 0.5f});
      made->GetOrAddComponent<QXScrollGridCell>()->SetObjIndex(index);
      cellList_.push_back(made);
    }
  }
  RefreshAll();
}

// A makeCell callback takes precedence over the template. A null result makes CreateCells skip
// that cell.
engine::GameObject* QXScrollGridVertical::MakeCell() {
  if (makeCell) return makeCell(*content_);
  if (cellTemplate.empty()) {
    engine::log::Error("QXScrollGridVertical: no cell template to copy");
    return nullptr;
  }
  engine::GameObject* made = engine::Template::Instantiate(cellTemplate, content_.get());
  if (made) made->SetName(tempCell ? tempCell->name() : made->name());
  return made;
}

void QXScrollGridVertical::RefreshAll() {
  for (auto& ref : cellList_)
    if (engine::GameObject* o = ref.get())
      if (auto* cell = o->GetComponent<QXScrollGridCell>()) CellUpdate(*cell);
}

void QXScrollGridVertical::CellUpdate(QXScrollGridCell& cell) {
  engine::GameObject* o = cell.gameObject();
  engine::Vec2 pos = o->transform().anchoredPosition();
  // Turns the centre back into column and row: (150, -150) at a pitch of 100 gives x 1, y 1 and,
  // with 3 columns, index 4.
  int x = CeilTolerant((pos.x - cellWidth_ * 0.5f) / cellWidth_);
  int y = std::abs(CeilTolerant((pos.y + cellHeight_ * 0.5f) / cellHeight_));
  int index = col_ * y + x;
  cell.UpdatePos(x, y, index);
  if (index < cellCount_ && y < allRow()) {
    if (!o->activeSelf()) o->SetActive(true);
    // Iterates over a copy, so a listener can remove itself during the call without breaking the
    // loop.
    auto listeners = onCellUpdateList;
    for (auto& [id, call] : listeners)
      if (call) call(cell);
  } else {
    // A cell past the end of the list is hidden but stays in the pool, and a later refresh shows
    // it again if the count has grown. Listeners are not called for it.
    o->SetActive(false);
  }
}

void QXScrollGridVertical::OnValueChange() {
  if (!content_) return;
  float top = content_->transform().offsetMax().y;
  float window = cellHeight_ * static_cast<float>(row_ + 1);
  float contentHeight = ContentHeight();
  for (auto& ref : cellList_) {
    engine::GameObject* o = ref.get();
    if (!o) continue;
    engine::Vec2 p = o->transform().anchoredPosition();
    float cy = p.y;
    // The cell lies wholly above the view, so it moves down one window unless that would pass the
    // content's end. With pitch 100, row_ 5 and top 120, the cell at -50 goes to -650 and becomes
    // row 6. The limit in the other branch is one window lower, so a cell just moved is not sent
    // straight back.
    if (top + cy > cellHeight_ * 0.5f) {
      float ny = cy - window;
      if (ny > -contentHeight) {
        o->transform().SetAnchoredPosition({p.x, ny});
        if (auto* cell = o->GetComponent<QXScrollGridCell>()) CellUpdate(*cell);
      }
    } else if (top + cy < cellHeight_ * 0.5f - window) {
      float ny = cy + window;
      if (ny < 0) {
        o->transform().SetAnchoredPosition({p.x, ny});
        if (auto* cell = o->GetComponent<QXScrollGridCell>()) CellUpdate(*cell);
      }
    }
  }
}

int QXScrollGridVertical::AddCellListener(CellListener call) {
  int id = nextListener_++;
  onCellUpdateList.emplace_back(id, std::move(call));
  // Lets the new listener fill cells that already exist; the earlier listeners are called again
  // too, so binding a cell must be repeatable.
  RefreshAll();
  return id;
}

// An unknown id removes nothing, and cells keep what the listener last put in them.
void QXScrollGridVertical::RemoveCellListener(int id) {
  std::erase_if(onCellUpdateList, [id](const auto& e) { return e.first == id; });
}

}  // namespace Drelmo::Sorvik::QXSDK
