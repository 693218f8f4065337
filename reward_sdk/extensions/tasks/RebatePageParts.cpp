/*
 * Sets the look of claim buttons, runs the invite share and builds the user id line for the pages
 * that use these helpers. The functions keep no state of their own and work on what the caller
 * passes and on the shared login record.
 */
#include "reward_sdk/extensions/tasks/RebatePageParts.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/ColorUtils.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void RebatePageParts::SetClaimButton(engine::Button* button, bool on, const char* onColor, const char* offColor) {
  if (!button) return;
  button->SetInteractable(on);
  // The button is already switched here, so a template without a "Text" child loses only the
  // outline colour.
  engine::GameObject* text = button->gameObject()->FindChild("Text");
  if (!text) return;
  auto* outline = text->GetOrAddComponent<engine::Outline>();
  // A colour that does not parse becomes black.
  outline->effectColor = ColorUtils::TryParseHtmlColor(on ? onColor : offColor).value_or(engine::Color::Black());
}

void RebatePageParts::ShareInvite(const char* event) {
  QXSDKExtends::ShowLoading();
  // Copied into a string because the callback may run after the caller's pointer has ended.
  const std::string name = event;
  QXSDK::PlatformUtil::GetInstance().Invite([name](const std::string&) {
    SDKExtendsReport::Report(name);
    QXSDKExtends::HideLoading();
  });
}

std::string RebatePageParts::MyIdText() {
  const auto& login = QXSDK::FrameConst::loginInfo;
  // Without a login the id shown is 0.
  return LanguagesTool::Ins().GetTextByKey("User ID") + ":" + std::to_string(login ? login->accountDto.userId : 0);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
