#pragma once

namespace Drelmo::Sorvik::QXSDK {

// The in-app log view: captures every (masked) log line into FrameConst::logList.
class QXLog {
 public:
  // Starts the capture and lets SDKGaming::ShowLogView open the view.
  static void Install();
  static void ShowView();
  static bool IsShown();
  // The triple tap on the view's switch: stores "yr_log_open" = 0 and closes.
  static void CloseByUser();
};

}  // namespace Drelmo::Sorvik::QXSDK
