#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/UiEvent.h"
#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/tasks/QXDailyBonusRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The daily bonus: its configuration (with the new-user envelope's eCPM gate applied) and the page's two ways
// of opening, fetched (form A) or with a configuration at hand (form C).
class QXDailyBonusModel : public ViewModel<QXDailyBonusModel> {
 public:
  using Success = std::function<void(const QXDailyBonusConfigModel&)>;
  using Fail = std::function<void(const std::string&)>;

  QXDailyBonusModel() { sceneType = ExtendsSceneType::DailyBonus; }

  // Told every configuration that arrives and each one the page changes after a claim.
  static inline engine::UiEvent<const QXDailyBonusConfigModel&> infoSyncListener;

  void Show(ViewListener listener) override;
  void Show(const QXDailyBonusConfigModel& info, ViewListener listener);
  void ReqStar(Action success, Action fail) override;
  // POST /api/daily_bonus with an empty body. A containing eCPM band with canTake 0 (each reported) or
  // envelopeRewardType 1 sets isTakeEnvelope; then success, then infoSyncListener.
  void ReqConfig(Success success, Fail fail);
  // The gate of a received configuration (the eCPM `ecpm` of the first ad).
  static void ApplyEnvelopeGate(QXDailyBonusConfigModel& config, float ecpm);

 private:
  std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
