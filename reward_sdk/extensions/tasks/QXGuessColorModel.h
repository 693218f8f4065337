#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/tasks/QXGuessColorRecords.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// Guess the colour: the page's configuration and the play request with which the server picks the card and
// credits the prize.
class QXGuessColorModel : public ViewModel<QXGuessColorModel> {
 public:
  template <class T>
  using Success = std::function<void(const T&)>;
  using Fail = std::function<void(const std::string&)>;

  QXGuessColorModel() { sceneType = ExtendsSceneType::GuessColor; }

  // The configuration of the open page; the page counts its playTimes up.
  std::optional<QXGuessColorConfigs> ItemConfig;
  // A host's own payout of local coins; none in this system.
  static inline std::function<void(double)> customRewardListener;

  // Refuses with listener.OnFail("") while the switch guess_color is off or the page is shown; otherwise
  // fetches the configuration and opens the page.
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
  // GET /api/guess_color.
  void ReqConfig(Success<QXGuessColorConfigs> success, Fail fail);
  // POST /api/guess_color/play {"data":{"chooseIndex":index}}; type 3 adds addCoin to the local coin, type 1
  // publishes the new balances, both before success.
  void ReqReward(int index, Success<QXGuessColorReward> success, Fail fail);

 private:
  std::shared_ptr<bool> token_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
