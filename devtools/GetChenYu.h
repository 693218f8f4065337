#pragma once
#include <array>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"

namespace engine {
class Button;
class GameObject;
class InputField;
class ScrollRect;
class Text;
}  // namespace engine

// The idiom-grid editor: a 10 x 10 grid of cells "Box1_1 (1)".."Box1_1 (100)" (each with "Text", "InputField"
// and "bg") into which four-character idioms of the bank "devtools/TableTiKu" are placed along a row (right to
// left) or a column (top to bottom), exported as "row,col,char,flag|..." and rebuilt from that text. Space hides
// the current cell's character ("_" in front), Backspace empties the cell.
class GetChenYu : public engine::Component {
 public:
  struct TableTiKu {
    int id = 0;
    int Lv = 0;
    std::string Ti;
  };
  static constexpr int kCells = 100;
  static GetChenYu* Instance();

  bool isChenYu = true;
  int _tiCount = 0;
  int GetSpeedS = 100;
  int tIndex = 0;
  std::vector<int> selectIndex;
  int _selectIndex = 0;
  engine::Ref<engine::Text> wtext;
  engine::Ref<engine::Button> wbutton;
  int tc = 0;
  engine::Ref<engine::GameObject> item;
  engine::Ref<engine::ScrollRect> scrollRect;
  engine::Ref<engine::GameObject> srt;
  std::string str;
  std::vector<TableTiKu> tiku;
  // Bank indices of the listed candidates, in list order.
  std::vector<int> candidates;

  void OnCellTap(int n);
  void PickCandidate(size_t listed);
  // Lists the next batch when the list has been scrolled to its end.
  void OnScrolled(float normalizedY);
  void ClearSelection();
  void OnKey(int key);
  // Writes the grid as an error log line and returns it.
  std::string Click();
  void BornTi(const std::string& text);
  void Clear();

  std::string CellText(int n) const;
  void SetCellText(int n, const std::string& text);

  // The characters of a UTF-8 text.
  static std::vector<std::string> Chars(const std::string& text);
  // Four selected cells in fill order (a row right to left, a column top to bottom), or none when they are not
  // four neighbours along one row or one column.
  static std::optional<std::array<int, 4>> FillOrder(std::vector<int> cells);
  // One cell's character as the grid takes it: a single character, never "," "|" or "_".
  static bool IsCellCharacter(const std::string& c);

 protected:
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void LoadBank();
  void ShowCandidates();
  void ListEntry(int index);
  void ClearCandidates();
  void SetCellBackground(int n, bool grey);
  engine::GameObject* Cell(int n) const;
  std::vector<engine::Ref<engine::GameObject>> cells_;
  std::deque<int> keys_;
  int keyListener_ = 0;
};
