/*
 * Draws which symbol each of the nine cells shows and hands the result to the CardItem children.
 * Layout sets the award id and SetCardData deals the grid, recording it in cardDic, which
 * GetSameIdCount reads; the win animation instead compares the ids held by the cells. SetCardData
 * draws from one shared random generator, so Seed makes the grids that follow repeatable.
 */
#include "reward_sdk/scenes/scratch/CardLayout.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/scenes/scratch/CardItem.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

int Take(std::vector<int>& pool, std::mt19937& random) {
  int last = static_cast<int>(pool.size()) - 1;
  // The pool must not be empty. With nine entries the index runs from 0 to 7, and a single entry
  // takes index 0 without a draw.
  int at = last <= 0 ? 0 : std::uniform_int_distribution<int>(0, last - 1)(random);
  int value = pool[at];
  pool.erase(pool.begin() + at);
  return value;
}

}  // namespace

std::mt19937& CardLayout::Random() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

void CardLayout::Seed(unsigned seed) { Random().seed(seed); }

std::array<int, 9> CardLayout::DrawGrid(int awardId, int symbols, std::mt19937& random) {
  std::array<int, 9> grid{};
  std::vector<int> cells{0, 1, 2, 3, 4, 5, 6, 7, 8}, ids;
  for (int s = 0; s < symbols; ++s)
    if (s != awardId) ids.push_back(s);
  for (int drawn = 0; drawn < 9; ++drawn) {
    int cell = Take(cells, random);
    // The first three drawn cells get the award id. With seven symbols, the award among them, the
    // six others fill the rest once each; with fewer, ids runs out and the award id fills what is
    // left.
    grid[cell] = drawn < 3 || ids.empty() ? awardId : Take(ids, random);
  }
  return grid;
}

void CardLayout::Awake() { Prepare(); }

void CardLayout::Prepare() {
  if (!grayMat) {
    grayMat = std::make_shared<engine::Material>("UI/Grey");
    grayMat->SetFloat(engine::Material::kGrayscale, 1);
  }
  if (items.empty())
    for (CardItem* item : gameObject()->GetComponentsInChildren<CardItem>(true)) items.emplace_back(item);
}

void CardLayout::Layout(int id) {
  awardId = id;
  SetCardData();
}

void CardLayout::SetCardData() {
  Prepare();
  if (randomImages.size() < 7) engine::log::Error("scratch card grid: fewer than seven symbol pictures");
  std::array<int, 9> grid = DrawGrid(awardId, static_cast<int>(randomImages.size()), Random());
  cardDic.clear();
  for (int cell = 0; cell < 9; ++cell) cardDic[cell] = grid[cell];
  for (size_t cell = 0; cell < items.size() && cell < 9; ++cell) {
    CardItem* item = items[cell].get();
    if (!item) continue;
    int id = grid[cell];
    // An id outside the pictures shows no sprite instead of reading past the list.
    engine::SpritePtr sprite = id >= 0 && id < static_cast<int>(randomImages.size()) ? randomImages[id] : nullptr;
    item->SetIcon(id, sprite, id == awardId ? nullptr : grayMat);
  }
}

int CardLayout::GetSameIdCount(int id) const {
  return static_cast<int>(std::count_if(cardDic.begin(), cardDic.end(), [id](const auto& e) { return e.second == id; }));
}

void CardLayout::PlayAwardCardAni() {
  for (auto& ref : items)
    if (CardItem* item = ref.get()) {
      if (item->cardId == awardId)
        item->PlayAni();
      else
        item->StopAni();
    }
}

void CardLayout::ResetLayout() {
  Prepare();
  for (auto& ref : items)
    if (CardItem* item = ref.get()) item->StopAni();
}

}  // namespace Drelmo::Sorvik::QXSDK
