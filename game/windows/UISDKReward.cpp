/*
 * Shows the coins passed to Init, pays them on the button tap and holds a native ad while the
 * window is open. Awake has to run before Init, because Init writes into the text that Awake
 * finds. The ad is requested once in Awake and withdrawn once, whichever closing path comes first.
 */
#include "game/windows/UISDKReward.h"

#include "game/hud/UIMainComponent.h"
#include "game/windows/WindowRefs.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"

namespace sdk = Drelmo::Sorvik::QXSDK;

void UISDKReward::Awake() {
  instance_ = this;
  engine::Ref<UISDKReward> self(this);
  if (engine::GameObject* t = WindowRef(*gameObject(), "CoinTxt")) CoinTxt = t->GetComponent<engine::Text>();
  NextBtn = WindowRef(*gameObject(), "NextBtn", [self] { if (auto* w = self.get()) w->NextBtnClickEvent(); });
  nativeAsked_ = true;
  sdk::AdModel::ShowNative(gameObject()->name(), gameObject()->GetComponent<engine::GraphicRaycaster>());
}

void UISDKReward::WithdrawNative() {
  if (!nativeAsked_) return;
  // Cleared before hiding, so a Dispose followed by OnDestroy withdraws the ad a single time.
  nativeAsked_ = false;
  sdk::AdModel::HideNative(gameObject()->name());
}

void UISDKReward::Dispose() {
  WithdrawNative();
  UI::Dispose();
}

void UISDKReward::OnDestroy() {
  UI::OnDestroy();
  WithdrawNative();
}

void UISDKReward::Init(double coin, bool box) {
  addCoin = coin;
  boxRewad = box;
  double rate = Drelmo::Sorvik::QXSDKExtends::QXCurrencyMallModel::GameCoinShowRate();
  // Only the text is converted. At a rate of 0.5, 100 coins are shown as 50, while Next still pays
  // the 100 in `addCoin`.
  if (auto* t = CoinTxt.get()) t->SetText(sdk::DoubleExtensions::ToCurrencyString(rate * addCoin, true));
}

void UISDKReward::Next() {
  UIMainComponent* hud = UIMainComponent::Instance();
  if (!hud) return;
  hud->FlyCoin(addCoin);
  if (!boxRewad) hud->NextGameBtnOnClick();
}

void UISDKReward::NextBtnClickEvent() {
  Next();
  Remove();
}
