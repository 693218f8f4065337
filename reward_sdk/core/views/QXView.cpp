/*
 * Forwards hide and destroy calls from a view to the manager under the view's typed key, and sends
 * its page events. The manager sets that key before it activates the view, so the hooks here can
 * rely on it.
 */
#include "reward_sdk/core/views/QXView.h"

#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/core/views/SDKViewServices.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {
void ReportPage(SceneType type, const char* event) {
  auto it = FrameConst::gameStaticMap.find(type);
  if (it == FrameConst::gameStaticMap.end()) return;
  SDKViewServices::ReportEvent(event, {{"page_name", it->second}});
}
}  // namespace

void QXView::Hide() { SDKUIManager::Instance().HideView(sceneType); }

void QXView::Destroy() {
  // The lock is cleared first, since the manager may destroy this component's object during the
  // next call.
  isLockView = false;
  SDKUIManager::Instance().DestroyView(sceneType);
}

void QXView::ReportEvent_pageQuitClick() { ReportPage(sceneType, "page_quit_click"); }
void QXView::ReportEvent_buttomClickCancel() { ReportPage(sceneType, "buttom_click_cancel"); }

void QXCommonView::Hide() { SDKUIManager::Instance().HideView(sceneType); }

void QXCommonView::Destroy() {
  isLockView = false;
  SDKUIManager::Instance().DestroyView(sceneType);
}

// The type's name identifies this view in both banner calls.
void QXCommonView::OnEnable() { SDKViewServices::hideBanner(SceneCommonTypeName(sceneType)); }
void QXCommonView::OnDisable() { SDKViewServices::showBanner(SceneCommonTypeName(sceneType)); }

}  // namespace Drelmo::Sorvik::QXSDK
