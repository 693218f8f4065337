#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The pop-up announcement's model: the enter-SDK configuration's announcement, shown until the player closes it
// with the do-not-show-again tick (its text's hash is then kept under "qx_shown_announce").
class QXAnnounceModel : public ViewModel<QXAnnounceModel> {
 public:
  static constexpr const char* kShownKey = "qx_shown_announce";
  std::optional<QXSDK::QXPopUpAnnounceConfig> popUpAnnounce;

  QXAnnounceModel();
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;

  // The 32-bit hash of a text over its UTF-16 units (two interleaved djb2-xor halves), as a signed int.
  static std::int32_t Hash(const std::string& utf8);

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
