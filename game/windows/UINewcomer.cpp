/*
 * Shows the newcomer reward as a currency text and pays it out when the button is tapped. Awake
 * reads the amount once into `reward`, so the text and the later payment rest on the same number.
 * The tap records the reward as taken, pays it through the HUD, closes the window and then moves
 * the tutorial to step 14.
 */
#include "game/windows/UINewcomer.h"

#include "frame/data/Data.h"
#include "frame/tables/GameConfig.h"
#include "game/hud/UIMainComponent.h"
#include "game/windows/WindowRefs.h"
#include "platform/json/Json.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/report/TrackModel.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"

namespace sdk = Drelmo::Sorvik::QXSDK;

void UINewcomer::Awake() {
  instance_ = this;
  engine::Ref<UINewcomer> self(this);
  if (engine::GameObject* t = WindowRef(*gameObject(), "CoinTxt")) CoinTxt = t->GetComponent<engine::Text>();
  // The handler reaches the window through a checked Ref, so a tap that outlives the window does
  // nothing.
  ReceiveBtn = WindowRef(*gameObject(), "ReceiveBtn", [self] { if (auto* w = self.get()) w->ReceiveBtncCickEvent(); });
  reward = GameConfigList::inst().Newcomer_Reward(0);
  double rate = Drelmo::Sorvik::QXSDKExtends::QXCurrencyMallModel::GameCoinShowRate();
  if (auto* t = CoinTxt.get()) t->SetText(sdk::DoubleExtensions::ToCurrencyString(reward * rate, true));
  sdk::AdModel::ShowNative(gameObject()->name(), gameObject()->GetComponent<engine::GraphicRaycaster>());
}

void UINewcomer::ReceiveBtncCickEvent() {
  sdk::TrackModel::Values props{{"scene", "bigreward"}};
  sdk::TrackModel::ReportEvent("buttom_click", props, [props] {
    nlohmann::json j = nlohmann::json::object();
    for (auto& [k, v] : props) j[k] = v;
    engine::log::Debug("<color=#737373>上报事件：buttom_click 属性：" + j.dump() + "</color>");
  });
  Data::SetNewcomer(1);
  // Copied before Remove(), because the native ad is withdrawn by this name after the window has
  // been closed.
  std::string name = gameObject()->name();
  UIMainComponent* hud = UIMainComponent::Instance();
  if (hud) hud->FlyCoin(reward);
  Remove();
  // Stored before the HUD call below, which takes no argument and so has to find the new step in
  // the saved data.
  Data::SetGuideStep(14);
  if (hud) hud->SetGuideStep();
  sdk::AdModel::HideNative(name);
}
