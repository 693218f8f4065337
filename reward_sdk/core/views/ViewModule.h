#pragma once

namespace Drelmo::Sorvik::QXSDK {

// Registers the SDK's view bases, core views and widgets as template component types: "QXView",
// "QXCommonView", "QXToastView", "QXLoadingView", "QXAdLimitView", "QXAdLoadView", "QXNoThanksFade",
// "QXPassClickButton", "QXScrollRectControl", "QXViewAdjust", "QXScrollGridVertical". Idempotent; the view
// manager runs it on first use.
void InstallSdkViews();

}  // namespace Drelmo::Sorvik::QXSDK
