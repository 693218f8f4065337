#pragma once
#include <functional>
#include <memory>
#include <string>

#include "reward_sdk/extensions/framework/ViewModel.h"
#include "reward_sdk/extensions/malls/LuckyDrawData.h"
#include "reward_sdk/extensions/malls/LuckyDrawRules.h"

namespace Drelmo::Sorvik::QXSDKExtends {

// The phone draw's model: fetches the activity configuration and today's partner offer, then opens the page
// (switch lucky_draw). commonData holds the LuckyDrawData; the counters live in the key-value store (LuckyDrawRules).
class QXLuckyDrawPhoneModel : public ViewModel<QXLuckyDrawPhoneModel> {
 public:
  QXLuckyDrawPhoneModel();

  std::string title1;  // the phone prize's title
  std::string title2;  // the partner prize's title

  void Show(ViewListener listener) override;
  // POST "/api/game/config" {"gameCode":"lucky_draw"}; on code 0 the offer is fetched when the configuration
  // asks for it, then commonData is set and success runs; any failure runs fail.
  void ReqStar(Action success, Action fail) override;
  // Today's partner offer (show false without a request when it is not wanted, there is no advertising id or
  // today's visit is counted); finish always runs once.
  void Lazada(bool isShowLazada, std::function<void(const LazadaBean&)> finish);

  // Today's local date by the server clock (the device clock until the first sync).
  static LuckyDate Today();
  LuckyDrawRules& rules() { return rules_; }

 private:
  LuckyDrawRules rules_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The rule page's model: opens at once (switch lucky_draw).
class QXLuckyDrawPhoneRuleModel : public ViewModel<QXLuckyDrawPhoneRuleModel> {
 public:
  QXLuckyDrawPhoneRuleModel() { sceneType = ExtendsSceneType::LuckyDrawPhoneRule; }
  void Show(ViewListener listener) override;
  void ReqStar(Action success, Action fail) override;
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
