/*
 * Ties the component type names used in scene templates to the C++ view classes, so that a
 * template naming one gets that component added to its object. Types without fields go through
 * RegisterSceneComponent; two have a factory of their own, which adds the component and then
 * copies fields from the template's JSON over its defaults. The withdraw and play scene views are
 * installed from here as well.
 */
#include "reward_sdk/scenes/SceneViews.h"

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"
#include "reward_sdk/scenes/GiftItem.h"
#include "reward_sdk/scenes/PlaySceneViews.h"
#include "reward_sdk/scenes/QXBubbleBoxView.h"
#include "reward_sdk/scenes/QXCreditCardGiftView.h"
#include "reward_sdk/scenes/QXCreditCardMaskView.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/QXFloatBoxView.h"
#include "reward_sdk/scenes/QXOfflineBoxView.h"
#include "reward_sdk/scenes/QXPopupBoxView.h"
#include "reward_sdk/scenes/QXRewardView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawWalletView.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {

using engine::GameObject;
using nlohmann::json;

}  // namespace

void InstallSceneViews() {
  // Later calls return at once, so the registrations run once per process however many callers ask
  // for them.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterSceneComponent<QXBubbleBoxView>("QXBubbleBoxView");
  RegisterSceneComponent<QXPopupBoxView>("QXPopupBoxView");
  RegisterSceneComponent<QXRewardView>("QXRewardView");
  RegisterSceneComponent<GiftItem>("GiftItem");
  RegisterSceneComponent<QXCreditCardView>("QXCreditCardView");
  RegisterSceneComponent<QXCreditCardMaskView>("QXCreditCardMaskView");
  RegisterSceneComponent<QXCreditCardGiftView>("QXCreditCardGiftView");
  engine::Template::RegisterComponent("QXFloatBoxView", [](GameObject& o, const json& f) -> engine::Component* {
    auto* v = o.AddComponent<QXFloatBoxView>();
    // A missing, non-numeric, zero or negative flyTime keeps the component's own default: 0.5
    // replaces it, 0 does not.
    if (auto t = f.find("flyTime"); t != f.end() && t->is_number() && t->get<float>() > 0) v->flyTime = t->get<float>();
    return v;
  });
  engine::Template::RegisterComponent("QXOfflineBoxView", [](GameObject& o, const json& f) -> engine::Component* {
    auto* v = o.AddComponent<QXOfflineBoxView>();
    if (auto p = f.find("openAwardPos"); p != f.end()) v->openAwardPos = engine::JsonVec3(*p, v->openAwardPos);
    return v;
  });
  InstallWithdrawViews();
  InstallPlaySceneViews();
}

}  // namespace Drelmo::Sorvik::QXSDK
