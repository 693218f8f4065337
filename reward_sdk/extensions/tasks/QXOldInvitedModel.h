#pragma once
#include <functional>
#include <memory>
#include <string>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/tasks/OldInvitedConfig.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The old-user invitation rebate's model: commonData is the OldInvitedConfig shown.
class QXOldInvitedModel : public ViewModel<QXOldInvitedModel> {
 public:
  using Fail = std::function<void(const std::string&)>;

  bool isShowPage = false;  // the page was opened during this run
  bool isLoading = true;

  QXOldInvitedModel() { sceneType = ExtendsSceneType::OldInvited; }
  // Behind the old_invited switch: withdraw_start, then the page.
  void Show(ViewListener listener) override;
  // Behind the same switch: the page at once with a config at hand.
  void Show(const OldInvitedConfig& info, ViewListener listener);
  void ShowWithLoading(ViewListener listener);
  void ShowWithoutLoading(ViewListener listener);
  void ReqStar(Action success, Action fail) override;
  // withdraw_start without the loading view.
  void ReqConfig(std::function<void(OldInvitedConfig)> success, Fail fail);

  // "QXOldInvited_HasShown": 1 once the page was ever opened.
  static int HasShown();
  static void SetHasShown(int value);
  // What the icon does with a config: open the page once a run for a player who saw it before, else light the
  // badge when the amount reaches the minimum.
  enum class IconReply { Open, Badge, Nothing };
  IconReply OnIconConfig(const OldInvitedConfig& config) const;

 private:
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The old-user invitation's rules page: opens at once behind the switch.
class QXOldInvitedRuleModel : public ViewModel<QXOldInvitedRuleModel> {
 public:
  QXOldInvitedRuleModel();
  void Show(ViewListener listener) override;
  void ReqStar(Action, Action) override {}
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
