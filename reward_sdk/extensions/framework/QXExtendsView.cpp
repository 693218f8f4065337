#include "reward_sdk/extensions/framework/QXExtendsView.h"

#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/SDKViewServices.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

// The view manager keys a page by its value before the page is first enabled.
void QXExtendsView::TakeKey() {
  if (typeValue > 0 && typeValue < kExtendsSceneTypeCount) sceneType = static_cast<ExtendsSceneType>(typeValue);
}

void QXExtendsView::Awake() { TakeKey(); }

void QXExtendsView::OnEnable() {
  TakeKey();
  core::SDKViewServices::hideBanner(ExtendsSceneTypeName(sceneType));
}

void QXExtendsView::OnDisable() { core::SDKViewServices::showBanner(ExtendsSceneTypeName(sceneType)); }

void QXExtendsView::Destroy() {
  isLockView = false;
  core::SDKUIManager::Instance().DestroyView(ViewKey(sceneType));
}

void QXExtendsView::Hide() { core::SDKUIManager::Instance().HideView(ViewKey(sceneType)); }

void QXExtendsView::ReportEvent_pageQuitClick() {
  core::SDKViewServices::ReportEvent("page_quit_click", {{"page_name", ExtendsSceneTypeName(sceneType)}});
}

void QXExtendsView::ReportEvent_buttomClickCancel() {
  core::SDKViewServices::ReportEvent("buttom_click_cancel", {{"page_name", ExtendsSceneTypeName(sceneType)}});
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
