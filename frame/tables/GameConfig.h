/*
 * Holds tuning values as one typed row and its list; the rows load together on the first inst()
 * call, and a missing table reads as defaults through RowAt.
 */
#pragma once
#include <cstdint>
#include <string>

#include "frame/tables/TableList.h"

// Design values; row 0 is read: box_reward "min,max" (level-end amount range), NewWheel_Reward, Newcomer_Reward.
struct GameConfig {
  std::string box_reward;
  // Must be whole in the JSON: 5.0 is accepted, 5.5 rejects the table.
  std::int32_t NewWheel_Reward = 0;
  double Newcomer_Reward = 0;

  bool operator==(const GameConfig&) const = default;
};
TABLE_COLUMNS(GameConfig, box_reward, NewWheel_Reward, Newcomer_Reward)

// The table "tablecs/GameConfig".
class GameConfigList : public TableList<GameConfigList, GameConfig> {
 public:
  static constexpr const char* kTableName = "GameConfig";

  std::string box_reward(int index) const { return RowAt(index).box_reward; }
  std::int32_t NewWheel_Reward(int index) const { return RowAt(index).NewWheel_Reward; }
  double Newcomer_Reward(int index) const { return RowAt(index).Newcomer_Reward; }
};
