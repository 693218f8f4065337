#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/Component.h"

namespace engine {
class HorizontalLayoutGroup;
class Texture2D;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

class CardLayout;
class EraseMask;

// One scratch card: its symbol grid, its cover and the win row. `coverArt` names the eight cover pictures,
// read once into pixels at the cover's rect size; card number i shows cover i modulo their count.
class ScratcherCard : public engine::Component {
 public:
  engine::Ref<CardLayout> cardLayout;
  engine::Ref<EraseMask> scratchers;
  engine::Ref<engine::HorizontalLayoutGroup> winLayout;
  engine::Ref<engine::GameObject> coinIcon, leftCount;
  std::vector<std::string> coverArt;
  std::vector<std::shared_ptr<engine::Texture2D>> cards;
  int cardId = 0;
  bool isAwardCard = false;

  void BindEraseEvent(std::function<void()> easerStart, std::function<void()> easerEnd,
                      std::function<void(double)> easerProgressUpdate);
  void Layout(int cardIndex, bool isCurrentCard);
  void UpdateWinlayout();
  void UpdateCardLayout();
  void SetSpacing();
  void SetCurCardEraseLock(bool isLock);
  void PlayCardAwardAni();
  // The cover texture of a card number (none when no cover could be read).
  std::shared_ptr<engine::Texture2D> CoverOf(int cardIndex);

 protected:
  void Awake() override { Prepare(); }

 private:
  // Finds the grid, the cover and the win row below the card the first time.
  void Prepare();
  void LoadCovers();
};

}  // namespace Drelmo::Sorvik::QXSDK
