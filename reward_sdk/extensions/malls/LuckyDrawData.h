#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/json/Json.h"
#include "reward_sdk/extensions/malls/LazadaBean.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// One prize entry of the phone draw, one per board cell in cell order.
struct LotteryProbability {
  std::int32_t Id = 0;
  std::string Icon;
  std::string Des;
  std::int32_t RewardType = 3;  // 0 draw keys, 1 phone keys, 2 partner keys, 3 nothing
  std::int32_t RewardCount = 0;
  std::int32_t Chance = 0;
};
PELLORY_JSON_RECORD(LotteryProbability, Id, Icon, Des, RewardType, RewardCount, Chance)

// The activity configuration (the JSON text in LuckyDrawData::config).
struct LuckyDrawPhone {
  std::string title;
  std::string phoneTitle;
  std::string phoneIcon;
  std::string lazadaTitle;
  std::string lazadaIcon;
  std::vector<LotteryProbability> lotteryProbabilities;
};
PELLORY_JSON_RECORD(LuckyDrawPhone, title, phoneTitle, phoneIcon, lazadaTitle, lazadaIcon, lotteryProbabilities)

// The configuration reply's data; lazadaBean is set by the client after the partner request.
struct LuckyDrawData {
  std::string config;
  std::string gameCode;
  std::int32_t id = 0;
  std::string prdId;
  std::int32_t showLazada = 0;
  LazadaBean lazadaBean;
};
PELLORY_JSON_RECORD(LuckyDrawData, config, gameCode, id, prdId, showLazada, lazadaBean)

// One task row of the draw page.
struct LuckyDrawTask {
  std::string TaskName;
  std::int32_t TaskType = 0;  // 0 partner visit, 1 sign-in
  std::int32_t TaskTarget = 1;
  std::int32_t TaskProgress = 0;
  std::int32_t RewardCount = 1;
  bool operator==(const LuckyDrawTask&) const = default;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
