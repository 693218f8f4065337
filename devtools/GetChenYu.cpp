/*
 * Edits a board of cells numbered from 1, ten to a row, and converts it to and from a line of
 * text. Tapping four neighbouring cells in a row or column lists the bank entries that fit them,
 * and picking one writes its four characters into those cells. Click exports the board and BornTi
 * reads such text back. isChenYu selects where cell text lives: in labels, which taps and picks
 * fill, or in input fields typed into directly. In a label, a leading '_' marks the character as
 * hidden.
 */
#include "devtools/GetChenYu.h"

#include <algorithm>
#include <charconv>

#include "platform/json/Json.h"
#include "platform/log/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Controls.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"

namespace {

constexpr const char* kBank = "devtools/TableTiKu.json";
constexpr const char* kItemTemplate = "devtools/IdiomItem";
constexpr engine::Color kGrey{0.2f, 0.2f, 0.2f, 1};

engine::Ref<GetChenYu> instance;

// Keeps empty pieces: "a||b" gives three parts and an empty text gives one empty part. The loop
// runs to i == size so that the end of the text closes the last piece.
std::vector<std::string> Split(const std::string& text, char sep) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == sep) {
      out.push_back(text.substr(start, i - start));
      start = i + 1;
    }
  return out;
}

// The whole string must be the number: "3x", "+3", " 3" and an empty string give nullopt, as does
// a value outside lo..hi.
std::optional<int> SmallInt(const std::string& s, int lo, int hi) {
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || end != s.data() + s.size() || v < lo || v > hi) return std::nullopt;
  return v;
}

}  // namespace

GetChenYu* GetChenYu::Instance() { return instance.get(); }

// Splits UTF-8 into code points by the lead byte: 0xE4 >> 4 is 14, so three bytes are taken. A
// byte that is no valid lead counts as one, which keeps the loop advancing, and substr shortens a
// sequence cut off at the end.
std::vector<std::string> GetChenYu::Chars(const std::string& text) {
  std::vector<std::string> out;
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
    out.push_back(text.substr(i, n));
    i += n;
  }
  return out;
}

// ',' and '|' separate fields and cells in the exported text and '_' marks a hidden character, so
// none of them can be cell content. An empty string is refused too, having no code point.
bool GetChenYu::IsCellCharacter(const std::string& c) {
  return Chars(c).size() == 1 && c != "," && c != "|" && c != "_" && c != " ";
}

// Returns the cells in the order the idiom's characters go into them, or nullopt if they are not
// four in a line. Tap order does not matter, because the copy is sorted first: 15, 5, 35, 25 gives
// 5, 15, 25, 35, while the row 3, 4, 5, 6 gives 6, 5, 4, 3, with the first character in the
// highest-numbered cell.
std::optional<std::array<int, 4>> GetChenYu::FillOrder(std::vector<int> cells) {
  if (cells.size() != 4) return std::nullopt;
  std::sort(cells.begin(), cells.end());
  auto steps = [&](int step) {
    for (size_t i = 1; i < 4; ++i)
      if (cells[i] - cells[i - 1] != step) return false;
    return true;
  };
  std::array<int, 4> order{cells[0], cells[1], cells[2], cells[3]};
  // A row stays on one line of the grid: 9, 10, 11, 12 are not neighbours.
  if (steps(1) && (cells[0] - 1) / 10 == (cells[3] - 1) / 10) {
    std::reverse(order.begin(), order.end());
    return order;
  }
  if (steps(10)) return order;
  return std::nullopt;
}

// Null for a number out of range, for a cell whose object was not found, and before Start has
// filled cells_. Callers rely on this instead of checking the range themselves.
engine::GameObject* GetChenYu::Cell(int n) const {
  return n >= 1 && n <= kCells && n < static_cast<int>(cells_.size()) ? cells_[n].get() : nullptr;
}

// A missing cell or widget reads as empty text, so callers cannot tell it from an empty cell.
std::string GetChenYu::CellText(int n) const {
  engine::GameObject* cell = Cell(n);
  if (!cell) return {};
  if (isChenYu) {
    engine::GameObject* t = cell->FindChild("Text");
    engine::Text* text = t ? t->GetComponent<engine::Text>() : nullptr;
    return text ? text->text() : std::string();
  }
  engine::GameObject* f = cell->FindChild("InputField");
  engine::InputField* field = f ? f->GetComponent<engine::InputField>() : nullptr;
  return field ? field->text() : std::string();
}

// Writes the label only; input fields are not touched.
void GetChenYu::SetCellText(int n, const std::string& value) {
  engine::GameObject* cell = Cell(n);
  engine::GameObject* t = cell ? cell->FindChild("Text") : nullptr;
  if (engine::Text* text = t ? t->GetComponent<engine::Text>() : nullptr) text->SetText(value);
}

void GetChenYu::SetCellBackground(int n, bool grey) {
  engine::GameObject* cell = Cell(n);
  engine::GameObject* bg = cell ? cell->FindChild("bg") : nullptr;
  if (engine::Image* image = bg ? bg->GetComponent<engine::Image>() : nullptr)
    image->SetColor(grey ? kGrey : engine::Color::White());
}

// The bank is emptied first, so a failed read leaves no entries. A row that is not an object is
// skipped, and a field of the wrong type keeps its default while the row still counts.
void GetChenYu::LoadBank() {
  tiku.clear();
  auto text = engine::Assets::ReadText(kBank);
  auto j = text ? engine::json::Parse(*text) : std::nullopt;
  if (!j || !j->is_object() || !j->contains("list") || !(*j)["list"].is_array()) {
    engine::log::Error("idiom editor: cannot read the bank " + std::string(kBank));
    return;
  }
  for (const auto& row : (*j)["list"]) {
    TableTiKu entry;
    if (!row.is_object()) continue;
    if (auto it = row.find("id"); it != row.end() && it->is_number_integer()) entry.id = it->get<int>();
    if (auto it = row.find("Lv"); it != row.end() && it->is_number_integer()) entry.Lv = it->get<int>();
    if (auto it = row.find("Ti"); it != row.end() && it->is_string()) entry.Ti = it->get<std::string>();
    tiku.push_back(std::move(entry));
  }
}

void GetChenYu::Start() {
  instance = this;
  LoadBank();
  _tiCount = static_cast<int>(tiku.size());
  if (engine::GameObject* view = gameObject()->FindDeep("Scroll View")) {
    scrollRect = view->GetComponent<engine::ScrollRect>();
    srt = view->Find("Viewport/Content");
    if (srt) item = srt->FindChild("Item");
  }
  // The listeners hold a Ref and test it on each call, so an event that arrives after the editor
  // is gone does nothing.
  engine::Ref<GetChenYu> self(this);
  if (engine::ScrollRect* scroll = scrollRect.get())
    scroll->onValueChanged.AddListener([self](engine::Vec2 p) {
      if (GetChenYu* e = self.get()) e->OnScrolled(p.y);
    });
  // One extra slot lets a cell number index the vector directly; slot 0 stays empty.
  cells_.assign(kCells + 1, {});
  for (int n = 1; n <= kCells; ++n) {
    engine::GameObject* cell = gameObject()->FindDeep("Box1_1 (" + std::to_string(n) + ")");
    cells_[n] = cell;
    if (!cell) continue;
    if (engine::GameObject* field = cell->FindChild("InputField")) {
      field->SetActive(!isChenYu);
      if (auto* input = field->GetComponent<engine::InputField>()) {
        input->characterLimit = 1;
        engine::Ref<engine::InputField> ref(input);
        input->onEndEdit.AddListener([ref](const std::string& typed) {
          if (engine::InputField* f = ref.get(); f && !typed.empty() && !IsCellCharacter(typed)) {
            engine::log::Error("一个格子只能填一个字，不能是 \",\" 或 \"|\": " + typed);
            f->SetTextWithoutNotify("");
          }
        });
      }
    }
    engine::GameObject* bg = cell->FindChild("bg");
    if (auto* button = bg ? bg->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener([self, n] {
        if (GetChenYu* e = self.get()) e->OnCellTap(n);
      });
  }
  auto bind = [&](const char* name, void (*fn)(GetChenYu&)) {
    engine::GameObject* o = gameObject()->FindDeep(name);
    if (auto* button = o ? o->GetComponent<engine::Button>() : nullptr)
      button->onClick.AddListener([self, fn] {
        if (GetChenYu* e = self.get()) fn(*e);
      });
  };
  bind("Export", [](GetChenYu& e) { e.Click(); });
  bind("Rebuild", [](GetChenYu& e) { e.BornTi(""); });
  bind("ClearAll", [](GetChenYu& e) { e.Clear(); });
  // Keys are only queued here; Update handles them in order of arrival.
  keyListener_ = engine::EventSystem::Current().onKey.AddListener([self](int key) {
    if (GetChenYu* e = self.get()) e->keys_.push_back(key);
  });
}

void GetChenYu::OnDestroy() {
  if (keyListener_) engine::EventSystem::Current().onKey.RemoveListener(keyListener_);
  keyListener_ = 0;
  // Leaves the reference alone if another editor has registered itself since.
  if (instance.get() == this || !instance) instance.reset();
}

void GetChenYu::Update() {
  while (!keys_.empty()) {
    int key = keys_.front();
    keys_.pop_front();
    OnKey(key);
  }
}

// The tapped cell becomes the target of the key commands before the selection is examined, so
// tapping an already selected cell still retargets them. With four cells selected, tapping a fifth
// only drops the selection; that cell does not start a new one.
void GetChenYu::OnCellTap(int n) {
  engine::GameObject* cell = Cell(n);
  if (!cell) return;
  _selectIndex = n;
  engine::GameObject* t = cell->FindChild("Text");
  wtext = t ? t->GetComponent<engine::Text>() : nullptr;
  engine::GameObject* bg = cell->FindChild("bg");
  wbutton = bg ? bg->GetComponent<engine::Button>() : nullptr;
  if (std::find(selectIndex.begin(), selectIndex.end(), n) != selectIndex.end()) return;
  if (selectIndex.size() >= 4) {
    ClearSelection();
    return;
  }
  selectIndex.push_back(n);
  SetCellBackground(n, true);
  if (selectIndex.size() < 4) return;
  auto order = FillOrder(selectIndex);
  if (!order) {
    engine::log::Debug("请输入正确的位置");
    ClearSelection();
    return;
  }
  // From here on selectIndex[k] is the cell of the idiom's character k, which ShowCandidates and
  // PickCandidate rely on.
  selectIndex.assign(order->begin(), order->end());
  ShowCandidates();
}

// The click handler captures the row's position in `candidates`, not the bank index. The two stay
// matched because ClearCandidates empties the vector and destroys the rows together.
void GetChenYu::ListEntry(int index) {
  candidates.push_back(index);
  engine::GameObject* row = srt ? engine::Template::Instantiate(kItemTemplate, srt.get()) : nullptr;
  if (!row) return;
  row->SetActive(true);
  if (auto* text = row->GetComponentInChildren<engine::Text>()) text->SetText(tiku[index].Ti);
  size_t listed = candidates.size() - 1;
  engine::Ref<GetChenYu> self(this);
  if (auto* button = row->GetComponent<engine::Button>())
    button->onClick.AddListener([self, listed] {
      if (GetChenYu* e = self.get()) e->PickCandidate(listed);
    });
}

// If any selected cell already has text, the whole bank is searched for four-character entries
// that agree with it: with only the second cell filled, the second character must match. If all
// four are empty, only the first batch is listed and OnScrolled adds more.
void GetChenYu::ShowCandidates() {
  ClearCandidates();
  std::array<std::string, 4> standing;
  bool any = false;
  for (size_t k = 0; k < 4 && k < selectIndex.size(); ++k) {
    standing[k] = CellText(selectIndex[k]);
    // Drops the hidden mark, so that "_X" is compared as X.
    if (standing[k].size() > 1 && standing[k][0] == '_') standing[k] = standing[k].substr(1);
    any = any || !standing[k].empty();
  }
  if (any) {
    for (int i = 0; i < _tiCount; ++i) {
      std::vector<std::string> chars = Chars(tiku[i].Ti);
      if (chars.size() != 4) continue;
      bool fits = true;
      for (size_t k = 0; k < 4 && fits; ++k) fits = standing[k].empty() || standing[k] == chars[k];
      if (fits) ListEntry(i);
    }
  } else {
    int n = std::min(GetSpeedS, _tiCount);
    for (int i = 0; i < n; ++i) ListEntry(i);
    // tIndex is the bank index of the last entry listed, or -1 for an empty bank, which also makes
    // OnScrolled return early.
    tIndex = n - 1;
    if (engine::ScrollRect* scroll = scrollRect.get()) scroll->SetVerticalNormalizedPosition(1);
  }
  engine::log::Debug("查找完成");
}

// Acts only near the bottom, where the normalized position approaches 0. If GetSpeedS were 20 with
// 50 entries and tIndex 19, end would be 39, entries 20 to 38 would be added and tIndex would
// become 38; the next call would add 39 to 49, and later ones would return at once.
void GetChenYu::OnScrolled(float normalizedY) {
  if (normalizedY >= 0.001f || candidates.empty() || tIndex >= _tiCount - 1) return;
  // Up to the bank's last entry: the batch after tIndex ends at `end` (exclusive).
  int end = std::min(tIndex + GetSpeedS, _tiCount);
  engine::log::Debug("tIndex:" + std::to_string(tIndex) + "___tIndex:" + std::to_string(end));
  for (int i = tIndex + 1; i < end; ++i) ListEntry(i);
  engine::log::Debug("查找完成");
  tIndex = end - 1;
}

void GetChenYu::PickCandidate(size_t listed) {
  if (listed >= candidates.size() || selectIndex.size() != 4) return;
  std::vector<std::string> chars = Chars(tiku[candidates[listed]].Ti);
  if (chars.size() != 4) return;
  // All four characters are checked before any is written, so a refused idiom leaves the board
  // unchanged.
  for (size_t k = 0; k < 4; ++k) {
    if (!IsCellCharacter(chars[k])) {
      engine::log::Error("idiom editor: the idiom " + tiku[candidates[listed]].Ti + " has a character a cell cannot take");
      return;
    }
  }
  for (size_t k = 0; k < 4; ++k) SetCellText(selectIndex[k], chars[k]);
  ClearCandidates();
  tIndex = 0;
  ++tc;
}

void GetChenYu::ClearCandidates() {
  candidates.clear();
  if (engine::GameObject* content = srt.get())
    for (size_t i = content->childCount(); i-- > 0;)
      if (content->child(i) != item.get()) content->child(i)->Destroy();
}

// Cells that hold text stay grey; only the empty ones turn white again.
void GetChenYu::ClearSelection() {
  for (int n : selectIndex)
    if (CellText(n).empty()) SetCellBackground(n, false);
  selectIndex.clear();
  ClearCandidates();
}

void GetChenYu::OnKey(int key) {
  if (key == 32) {
    // Hides the current cell's character once; an empty cell has nothing to hide.
    engine::Text* text = wtext.get();
    if (text && !text->text().empty() && text->text()[0] != '_') text->SetText("_" + text->text());
  } else if (key == 8) {
    if (engine::Text* text = wtext.get()) text->SetText("");
    // The current cell may not be in selectIndex, so its background is reset here; ClearSelection
    // covers only selected cells. The text is emptied first because ClearSelection goes by it.
    SetCellBackground(_selectIndex, false);
    ClearSelection();
  }
}

// Writes each filled cell as row,column,character,hidden with zero-based positions: cell 23
// holding "_X" becomes "2,2,X,1". Empty cells are left out, and a cell without exactly one allowed
// character is logged and skipped.
std::string GetChenYu::Click() {
  std::string out;
  for (int n = 1; n <= kCells; ++n) {
    std::string text = CellText(n);
    if (text.empty()) continue;
    bool hidden = text[0] == '_';
    std::string c = hidden ? text.substr(1) : text;
    if (!IsCellCharacter(c)) {
      engine::log::Error("idiom editor: cell " + std::to_string(n) + " holds \"" + text + "\", not one character");
      continue;
    }
    out += std::to_string((n - 1) / 10) + "," + std::to_string((n - 1) % 10) + "," + c + "," + (hidden ? "1" : "0") + "|";
  }
  // Removes the last '|', which BornTi would otherwise read as one more, malformed cell. The test
  // matters because pop_back on an empty string is undefined.
  if (!out.empty()) out.pop_back();
  engine::log::Error(out);
  return out;
}

// Falls back to the text of _InputField when `given` is empty. Cells are written over the present
// board, so those the text does not name keep their content. In input-field mode only `str` is
// updated.
void GetChenYu::BornTi(const std::string& given) {
  std::string text = given;
  if (text.empty()) {
    engine::GameObject* f = engine::World::Current().Find("_InputField", true);
    if (!f) f = gameObject()->FindDeep("_InputField");
    engine::InputField* field = f ? f->GetComponent<engine::InputField>() : nullptr;
    text = field ? field->text() : std::string();
  }
  str = text;
  if (text.empty() || !isChenYu) return;
  for (const std::string& part : Split(text, '|')) {
    std::vector<std::string> fields = Split(part, ',');
    auto row = fields.size() == 4 ? SmallInt(fields[0], 0, 9) : std::nullopt;
    auto col = fields.size() == 4 ? SmallInt(fields[1], 0, 9) : std::nullopt;
    auto flag = fields.size() == 4 ? SmallInt(fields[3], 0, 1) : std::nullopt;
    // The row test comes first and fails unless there are four fields, so fields[2] is read only
    // when it exists.
    if (!row || !col || !flag || !IsCellCharacter(fields[2])) {
      engine::log::Error("idiom editor: skipped the malformed cell \"" + part + "\"");
      continue;
    }
    // Reverses the numbering used by Click: row 2, column 2 gives 2 * 10 + 2 + 1 = 23.
    int n = *row * 10 + *col + 1;
    SetCellText(n, (*flag == 1 ? "_" : "") + fields[2]);
    SetCellBackground(n, true);
  }
}

void GetChenYu::Clear() {
  if (isChenYu) {
    for (int n = 1; n <= kCells; ++n) {
      SetCellText(n, "");
      SetCellBackground(n, false);
    }
    // Every background is already white, so the selection can be dropped without ClearSelection's
    // pass over its cells.
    selectIndex.clear();
    ClearCandidates();
    return;
  }
  for (int n = 1; n <= kCells; ++n) {
    engine::GameObject* cell = Cell(n);
    engine::GameObject* f = cell ? cell->FindChild("InputField") : nullptr;
    if (auto* field = f ? f->GetComponent<engine::InputField>() : nullptr) field->SetText("");
  }
}
