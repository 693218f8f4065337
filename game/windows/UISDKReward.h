#pragma once
#include "frame/windows/UI.h"

namespace engine {
class Text;
}

// The reward window: shows the game coins won by a cleared board or an opened SDK box and pays them; for a
// board reward its button also starts the next board. References: "CoinTxt", "NextBtn".
class UISDKReward : public UI {
 public:
  UISDKReward() { _UIType = ::_UIType::UISDKReward; }
  static UISDKReward* Instance() { return instance_.get(); }

  void Init(double addCoin, bool boxRewad);
  // Pays the shown amount while the window stays open.
  void Next();
  void NextBtnClickEvent();

  engine::Ref<engine::Text> CoinTxt;
  engine::Ref<engine::GameObject> NextBtn;
  double addCoin = 0;
  bool boxRewad = false;

 protected:
  void Awake() override;
  // Every close withdraws the window's native ad: the manager's (its own button, a close-all) through Dispose,
  // a direct destroy through OnDestroy.
  void Dispose() override;
  void OnDestroy() override;

 private:
  void WithdrawNative();
  static inline engine::Ref<UISDKReward> instance_;
  bool nativeAsked_ = false;
};
