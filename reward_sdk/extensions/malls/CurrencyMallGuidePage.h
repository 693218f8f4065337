#pragma once
#include <cstddef>

#include "platform/scene/GameObject.h"

// What the game's currency-mall step guide reads of the page it walks through: the page component implements it.
class CurrencyMallGuidePage {
 public:
  virtual ~CurrencyMallGuidePage() = default;
  // The page's tile at that position; none past the end.
  virtual engine::GameObject* GroupItem(size_t index) const = 0;
  // The task panel.
  virtual engine::GameObject* TaskInfo() const = 0;
};
