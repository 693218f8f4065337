#pragma once
#include <string>

namespace Drelmo::Sorvik::QXSDK {

enum class LogType { Error, Assert, Warning, Log, Exception };

// One captured line of the in-app log view.
struct LogVO {
  std::string message;
  std::string stackTrace;
  LogType type = LogType::Log;
};

}  // namespace Drelmo::Sorvik::QXSDK
