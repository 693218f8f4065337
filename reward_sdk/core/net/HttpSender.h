#pragma once
#include "reward_sdk/core/net/SDKTool.h"

namespace Drelmo::Sorvik::QXSDK {

// The SDK transport over the app's HTTP client.
SDKTool::Sender DefaultHttpSender();

}  // namespace Drelmo::Sorvik::QXSDK
