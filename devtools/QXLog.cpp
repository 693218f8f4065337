#include "devtools/QXLog.h"

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/login/SDKServices.h"
#include "reward_sdk/core/net/FrameConst.h"

namespace Drelmo::Sorvik::QXSDK {

namespace {
bool shown = false;
int hook = 0;
}  // namespace

void QXLog::Install() {
  if (!hook) {
    hook = engine::log::AddHook([](engine::log::Level level, const std::string& message, const std::string& stack) {
      LogVO entry;
      entry.message = message;
      entry.type = level == engine::log::Level::Error ? LogType::Error
                   : level == engine::log::Level::Warning ? LogType::Warning
                                                          : LogType::Log;
      if (entry.type == LogType::Error) entry.stackTrace = stack;
      FrameConst::AddLog(std::move(entry));
    });
  }
  SDKServices::showLogView = [] { ShowView(); };
}

void QXLog::ShowView() { shown = true; }
bool QXLog::IsShown() { return shown; }

void QXLog::CloseByUser() {
  engine::KeyValueStore::SetInt("yr_log_open", 0);
  shown = false;
}

}  // namespace Drelmo::Sorvik::QXSDK
