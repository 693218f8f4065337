/*
 * Decides from the login data whether the icon shows and which view a tap leads to. Awake binds
 * the click and refreshes once; a later change of login shows only after another FlushUI. The gift
 * view gets a guide-mode listener, whose OnDestroy runs the guide callback if one is set.
 */
#include "reward_sdk/extensions/framework/QXCreditCardEntrance.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <string>

#include "platform/ui/Controls.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/CreditCardMaskListener.h"
#include "reward_sdk/scenes/QXCreditCardMaskView.h"
#include "reward_sdk/scenes/QXCreditCardView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

namespace {

bool IsUsd(const core::LoginInfo* login) {
  if (!login) return false;
  // Uppercased in a copy, so "usd" matches and the login keeps its text. The lambda takes unsigned
  // char because toupper is undefined for negative values.
  std::string currency = login->accountDto.currency;
  std::transform(currency.begin(), currency.end(), currency.begin(), [](unsigned char c) { return std::toupper(c); });
  return currency == "USD";
}

}  // namespace

bool QXCreditCardEntrance::Visible(const core::LoginInfo* login) {
  return IsUsd(login) && login->configDto.gameScenesMap.Balance == 1;
}

void QXCreditCardEntrance::ReadFields(const nlohmann::json& fields) {
  auto it = fields.find("sceneType");
  // An unknown name sets None, while a missing or non-string field leaves sceneType as it was.
  if (it != fields.end() && it->is_string()) sceneType = ParseExtendsSceneType(*it).value_or(ExtendsSceneType::None);
}

void QXCreditCardEntrance::Awake() {
  QXExtendsView::Awake();
  engine::GameObject* target = gameObject()->childCount() > 0 ? gameObject()->child(0) : gameObject();
  engine::Ref<QXCreditCardEntrance> self(this);
  // The listener holds a Ref and asks it at each tap, so a tap after the icon is gone does
  // nothing.
  target->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
    if (auto* e = self.get()) e->OpenCreditCardGift();
  });
  FlushUI();
}

void QXCreditCardEntrance::FlushUI() {
  gameObject()->SetActive(Visible(core::FrameConst::loginInfo ? &*core::FrameConst::loginInfo : nullptr));
}

void QXCreditCardEntrance::OpenCreditCardGift() {
  const auto& login = core::FrameConst::loginInfo;
  if (login && !login->accountDto.email.empty()) {
    core::QXCreditCardView::ShowView();
    return;
  }
  core::SDKUIManager::Instance().ShowView(core::SceneCommonType::CreditCardGiftView,
                                          std::make_shared<CreditCardMaskListener>(true), -1);
}

void QXCreditCardEntrance::OpenCreditCardMask() {
  // Only the currency is tested here, not the Balance switch that Visible also needs.
  if (!IsUsd(core::FrameConst::loginInfo ? &*core::FrameConst::loginInfo : nullptr)) return;
  core::QXCreditCardView::ShowView([](bool isGuide, const std::optional<QXNewUserAmount>& envelope) {
    // The mask receives its flag and envelope before it is shown.
    core::QXCreditCardMaskView::Init(isGuide, envelope);
    core::SDKUIManager::Instance().ShowView(core::SceneCommonType::CreditCardMask,
                                            std::make_shared<CreditCardMaskListener>(isGuide), -1);
  });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
