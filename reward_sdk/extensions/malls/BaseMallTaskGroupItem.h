#pragma once
#include <functional>
#include <string>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Math.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/malls/QXWithdrawPage.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// A mall tile: one item in a row of three. The tile's own button (bg) runs clickAction; its child "select" is the
// selected marker. The members fill their texts and pictures from data, found under their child names.
class BaseMallTaskGroupItem : public engine::Component {
 public:
  WithdrawItems data;
  std::function<void()> clickAction;
  int itemIndex = -1;

  // Stores the action and fills the tile.
  void Init(std::function<void()> action);
  virtual void InitData() {}
  void ButtonState(bool isMySelf);
  bool selected() const;

  // #RRGGBB or #RRGGBBAA; any other text gives transparent black (logged).
  static engine::Color String2Color(const std::string& text);
  // The account's currency symbol followed by the amount.
  static std::string CashText(double amount);
  static void InstallTemplates();

 protected:
  void Awake() override;
  engine::Text* TextOf(const char* child) const;
  engine::Image* ImageOf(const char* child) const;
  void Show(const char* child, bool on) const;
};

// A cash tile: the novice background and second description for a novice item, else the count of claims left.
class MoneyGroupItem : public BaseMallTaskGroupItem {
 public:
  std::string localColor = "#FFFFFF";
  std::string newRewardBg;     // sprite of a novice item
  std::string normalRewardBg;  // sprite of any other item
  void InitData() override;
};

// A gift-card tile: the amount and the item's picture (a placeholder until it arrives).
class CardGroupItem : public BaseMallTaskGroupItem {
 public:
  std::string loadSprite;
  void InitData() override;

 protected:
  void SetPicture();
};

// A goods tile: the item's title, amount and picture.
class GoodsGroupItem : public CardGroupItem {
 public:
  void InitData() override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
