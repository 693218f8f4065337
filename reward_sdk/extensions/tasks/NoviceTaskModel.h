#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/tasks/QXNewUserAmount.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The new-user envelope: fetch, eCPM gate, coin conversion, then the reward pop-up (page NoviceTaskReward,
// which reads commonData: the envelope that passed).
class NoviceTaskModel : public ViewModel<NoviceTaskModel> {
 public:
  // Code of a failure without a server reply (transport error, or a reply that cannot be read).
  static constexpr int kNoReply = -2;

  NoviceTaskModel();

  // Whether the requests show the SDK loading overlay.
  bool isLoading = true;

  void Show(ViewListener listener) override;
  void ShowWithLoading(ViewListener listener);
  void ShowWithoutLoading(ViewListener listener);
  void ReqStar(Action success, Action fail) override;

  // The envelope as granted; no gate, no overlay, nothing kept. cash may come as a number or numeric text.
  static void ReqNewUserEnvelope(std::function<void(const QXNewUserAmount&)> success,
                                 std::function<void(int, const std::string&)> fail);
  // Converts a coin envelope; success gets the coins added, or -1 on any failure (reported).
  void ReqCoin(std::function<void(double)> success);

  // The envelope of a code-0 reply's data; none when it cannot be read (logged).
  static std::optional<QXNewUserAmount> ReadEnvelope(const engine::json::Json& data);

 private:
  void ReportShowFail(const std::string& code, const std::string& msg);
  std::shared_ptr<bool> alive_;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
