#pragma once
#include <memory>
#include <optional>

#include "reward_sdk/core/remote/ConfigModel.h"
#include "reward_sdk/extensions/framework/ViewModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The partner media page's model: the client configuration's banner, behind the operations hub's switch.
class QXWeMediaAdModel : public ViewModel<QXWeMediaAdModel> {
 public:
  std::optional<QXSDK::WeMedia> weMedia;

  QXWeMediaAdModel();
  void Show(ViewListener listener) override;
  // The client configuration, fetched anew: with a banner the page opens, without one (or on failure) it fails.
  void ReqStar(Action success, Action fail) override;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
