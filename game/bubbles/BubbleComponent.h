#pragma once
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "frame/component/IComponent.h"
#include "frame/component/Singleton.h"
#include "game/board/Board.h"
#include "game/board/LevelFlow.h"
#include "game/board/Rng.h"
#include "game/board/TapRules.h"
#include "reward_sdk/core/records/SDKViewLifeListener.h"

class Bubble;
using board::BubbleType;
using board::DownType;

// The board: the bubbles of the 8x8 grid, driven by the board rules. Every rule outcome is applied to the grid
// at once (cells emptied, bubbles moved to their new cells); the pops, the fall and slide tweens and the end of
// the settle follow on the delay queue at the board's timing. The saved board is always the rules' board.
class BubbleComponent : public IComponent, public PublishedInstance<BubbleComponent> {
 public:
  // The random source of the board, the bubbles and the effects (seedable for tests).
  static board::Rng& random();

  using Grid = std::array<std::array<std::shared_ptr<Bubble>, board::kSize>, board::kSize>;
  Grid bubbles;
  DownType downType = DownType::Elimination;
  Drelmo::Sorvik::QXSDK::ViewListener bubbleCallBack, floatCallBack, PopupBoxCallBack;
  int count = 0;
  int max = 0;
  static inline bool canProp = true;

  int _bubbleType = 0;
  int brushCount = 0;
  int _brushCount = 0;

  // The tap on a bubble's button.
  void OnBubbleClick(Bubble& b);
  // A brush link landed.
  void Brush();
  // Recolours the board (the HUD spends the stock). False, and nothing done, while the board is busy or over.
  bool Refresh();
  // Whether the board takes a tap or a Refresh now.
  bool CanRefresh() const { return rules_.CanTap(); }
  void ShowTips(int count);
  void ClickCount();
  void SetTouch(bool flag);
  // Empties cell (x, y) when it still holds `bubble`.
  void Remove(int x, int y, const Bubble* bubble);
  // The bubble of a cell (id 0..63: column id / 8, row id % 8) or of a random occupied cell (-1, or an empty
  // cell); none on a board without bubbles.
  Bubble* GetBubble(int id);

  void NewGame();
  int LvRandom() const;
  void Save();
  void Recovery();

  const board::TapRules& rules() const { return rules_; }

  // Tests: told each level-up step just before it runs.
  static inline std::function<void(board::LevelUpStep)> levelUpObserver;

 protected:
  void Awake() override;

 private:
  // The forms of the HUD's board services.
  static void InstallHudForms();

 private:
  struct Moved {
    std::shared_ptr<Bubble> bubble;
    unsigned generation;
    int cells;
  };
  Bubble* At(board::Cell c) const { return bubbles[c.x][c.y].get(); }
  std::shared_ptr<Bubble> Take(board::Cell c);
  // Pops the outcome's cells after `popDelay` (rings 0.1 s apart when `rings`), then settles it after `moveDelay`.
  void ApplyPops(const board::PopOutcome& out, float popDelay, bool rings, float moveDelay);
  void Settle(const board::Settle& s, float time);
  void EndOfSettle(const std::vector<std::shared_ptr<Bubble>>& leftovers, bool over);
  void Elimination(Bubble& b, const board::TapOutcome& out);
  void Bomb(Bubble& b);
  void Blast();
  void Brush(Bubble& b, const board::TapOutcome& out);
  void LevelUp();
  void Fill();
  void ReportSkill(const board::PropCounts& p);
  void Later(std::function<void()> fn, float seconds);
  void PlayBoom(float delay);

  board::TapRules rules_;
  int epoch_ = 0;  // a new board drops the old board's pending steps
  int goIds = 0;
  int randomIndex = -1;
  bool fillPending_ = false;
};
