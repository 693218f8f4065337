#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// Base of every offer-wall entry: its sort position.
struct QXIntegralItemInt {
  std::int32_t index = 0;
};

// One task of a partner game.
struct QXIntegralItemTask {
  std::int32_t id = 0;
  std::string gameCode;  // "install" marks the install task
  std::string title;
  std::int32_t levels = 0;
  std::int32_t currentLevel = 0;
  std::int32_t video = 0;  // 1: a rewarded video before the claim
  double amount = 0;
  std::int32_t taked = 0;  // 1: claimed
};
PELLORY_JSON_RECORD(QXIntegralItemTask, id, gameCode, title, levels, currentLevel, video, amount, taked)

// A partner game.
struct QXIntegralItem : QXIntegralItemInt {
  std::int32_t id = 0;
  std::string prdId;
  std::string image;
  std::string homeImage;
  std::vector<QXIntegralItemTask> tasks;
  std::string mediaSource;
  std::string pkgName;
  std::string clsName;
  std::string oneLinkUrl;
  std::int32_t invitedType = 0;  // 0 install open, 2 install done and hidden, other: install shown like any task
};
PELLORY_JSON_RECORD(QXIntegralItem, index, id, prdId, image, homeImage, tasks, mediaSource, pkgName, clsName,
                    oneLinkUrl, invitedType)

enum class QXOtherItemType { OkSpin = 0, Quillet = 1 };

// An OKSpin placement or a Quillet link among the games.
struct QXOtherItem : QXIntegralItemInt {
  std::string image;  // a GIF when it ends in "gif"
  std::string type;   // a QXOtherItemType name
  std::string url;    // the Quillet link
};
PELLORY_JSON_RECORD(QXOtherItem, index, image, type, url)

// The wall request's data.
struct QXIntegralWallConfig {
  std::vector<QXIntegralItem> withdrawItems;
  std::int32_t weight = 0;
  std::map<std::string, std::int32_t> prdIdAdNumMap;
  std::vector<QXOtherItem> otherCoinWallItems;
  std::int32_t rewardType = 0;  // 1: cash mode
  double amount = 0;
  double totalAmount = 0;
  double minAmount = 0;
};
PELLORY_JSON_RECORD(QXIntegralWallConfig, withdrawItems, weight, prdIdAdNumMap, otherCoinWallItems, rewardType,
                    amount, totalAmount, minAmount)

// One wall entry in display order.
using QXIntegralEntry = std::variant<QXIntegralItem, QXOtherItem>;

}  // namespace Drelmo::Sorvik::QXSDKExtends
