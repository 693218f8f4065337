/*
 * Shows the banner held by QXWeMediaAdModel and opens its link on a click. Awake binds the image
 * and both buttons, then Start reads the model's record, which should be filled before the page
 * opens. The page keeps no copy of the record: Start and the click each look it up again.
 */
#include "reward_sdk/extensions/tasks/QXWeMediaAdView.h"

#include "frame/resources/LoadUtils.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/QXWeMediaAdModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXWeMediaAdView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXWeMediaAdView>("QXWeMediaAdView");
}

void QXWeMediaAdView::Awake() {
  QXExtendsView::Awake();
  auto* refs = GetComponent<engine::ReferenceCollector>();
  img = refs ? refs->Get<engine::Image>("img") : nullptr;
  BindClick("close", &QXWeMediaAdView::OnClose);
  BindClick("open", &QXWeMediaAdView::OnOpenClick);
}

void QXWeMediaAdView::Start() {
  const auto& media = QXWeMediaAdModel::Instance().weMedia;
  // With no record or an empty image address the template's own picture stays.
  if (media && !media->ShowURL.empty()) LoadUtils::SetImage(media->ShowURL, img.get());
  SDKExtendsReport::Report("WeMedia_show");
}

void QXWeMediaAdView::OnOpenClick() {
  if (isLockView) return;
  const auto& media = QXWeMediaAdModel::Instance().weMedia;
  // Taken by value, so the steps after Destroy use only this local and no member of the view.
  // Without a record it is empty, and OpenURL is still asked.
  const std::string url = media ? media->ClickURL : "";
  Destroy();
  SDKExtendsReport::Report("WeMedia_click");
  if (!engine::Device::OpenURL(url)) engine::log::Warning("link refused: " + engine::EscapeRichText(url));
}

void QXWeMediaAdView::OnClose() {
  if (!isLockView) Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
