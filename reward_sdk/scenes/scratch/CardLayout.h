#pragma once
#include <array>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/Sprite.h"

namespace Drelmo::Sorvik::QXSDK {

class CardItem;

// The 3 x 3 symbol grid of a scratch card: the award symbol in three cells, six other symbols, all different,
// in the others (shown grey).
class CardLayout : public engine::Component {
 public:
  std::vector<engine::SpritePtr> randomImages;
  std::vector<engine::Ref<CardItem>> items;
  std::shared_ptr<engine::Material> grayMat;
  int awardId = 0;
  std::map<int, int> cardDic;
  std::vector<int> tempIndexList, tempIdList;

  // Symbol per cell for the award symbol among `symbols` ids. Each draw takes a random index from 0 to
  // count - 2 of its pool, so a pool's last entry is taken only when it is alone.
  static std::array<int, 9> DrawGrid(int awardId, int symbols, std::mt19937& random);
  static std::mt19937& Random();
  static void Seed(unsigned seed);

  void Layout(int id);
  void SetCardData();
  int GetSameIdCount(int id) const;
  void PlayAwardCardAni();
  void ResetLayout();

 protected:
  void Awake() override;

 private:
  // Finds the cells and makes the grey material the first time (the page may lay out before this Awake).
  void Prepare();
};

}  // namespace Drelmo::Sorvik::QXSDK
