#pragma once
#include <cstdint>
#include <memory>
#include <optional>

#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/remote/ConfigModel.h"
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The operations hub's model: the operator banner of the client configuration (kept from an earlier one when a
// later one has none), the enter-SDK configuration's announcement, and the tab to open first.
class QXOperationalModel : public ViewModel<QXOperationalModel> {
 public:
  enum class OPType : std::int32_t { Activity = 0, Announce = 1, QA = 2, Redeem = 3 };

  std::optional<QXSDK::WeMedia> activityConfig;
  OPType showType = OPType::Activity;
  std::optional<QXSDK::QXPopUpAnnounceConfig> announceConfig;

  QXOperationalModel();
  // Keeps the tab for this and later openings, then Show(listener).
  void Show(OPType type, ViewListener listener);
  void Show(ViewListener listener) override;
  // Client configuration, then the enter-SDK configuration; the page opens whatever either answers.
  void ReqStar(Action success, Action fail) override;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
