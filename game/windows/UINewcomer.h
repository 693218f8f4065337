#pragma once
#include "frame/windows/UI.h"

namespace engine {
class Text;
}

// The one-time newcomer reward; taking it points the tutorial at the currency-mall entrance.
// References: "CoinTxt", "ReceiveBtn".
class UINewcomer : public UI {
 public:
  UINewcomer() { _UIType = ::_UIType::UINewcomer; }
  static UINewcomer* Instance() { return instance_.get(); }

  void ReceiveBtncCickEvent();

  engine::Ref<engine::Text> CoinTxt;
  engine::Ref<engine::GameObject> ReceiveBtn;
  double reward = 0;

 protected:
  void Awake() override;

 private:
  static inline engine::Ref<UINewcomer> instance_;
};
