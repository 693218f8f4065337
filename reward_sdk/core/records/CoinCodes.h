#pragma once
#include <string>

#include "platform/json/Json.h"

namespace Drelmo::Sorvik::QXSDK {

// One row of the SDK configuration's currency list; image is the packed sprite path (empty for none).
struct CoinCodes {
  std::string sysCode;
  std::string name;
  std::string image;
};
PELLORY_JSON_RECORD(CoinCodes, sysCode, name, image)

}  // namespace Drelmo::Sorvik::QXSDK
