/*
 * Shows rewards one page at a time and pays them when the page closes. The openers lead to Open,
 * which writes the reward into the static fields and shows the page, or queues it while a page is
 * open. Layout turns the statics into lines and works out `coin`, the amount one flight pays; a
 * double adds to the statics, sets two flights and lays out again. CloseView makes the flights,
 * starts the cash-out, clears the reward and opens the next one waiting.
 */
#include "reward_sdk/scenes/QXRewardView.h"

#include "frame/data/Data.h"
#include "frame/tables/GameConfig.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/report/SDKReport.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/GameServices.h"
#include "reward_sdk/extensions/malls/QXCurrencyMallModel.h"
#include "reward_sdk/scenes/QXBoxPayment.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/QXPopupBoxView.h"
#include "reward_sdk/scenes/QXRewardedVideo.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDK {

double QXRewardView::rewardCoins = 0;
double QXRewardView::rewardBonus = 0;
bool QXRewardView::isCanDouble = false;
std::string QXRewardView::adPlacement;
std::shared_ptr<QXWithdrawInfo> QXRewardView::withdrawInfo;
bool QXRewardView::coinsCredited = false;
std::deque<QXRewardView::Pending> QXRewardView::waiting_;

namespace {

// The scene model whose counters a paid reward at `placement` advances, among `scenes`.
ViewModelBase* SceneModel(const std::string& placement, std::initializer_list<SceneType> scenes) {
  // Only the listed scenes can match; a placement of another scene gives nullptr, and the caller
  // then advances no counter.
  for (SceneType scene : scenes) {
    if (SceneTypeName(scene) != placement) continue;
    switch (scene) {
      case SceneType::Slot: return &SlotModel::Instance();
      case SceneType::ScratchCard: return &ScratchCardModel::Instance();
      case SceneType::BubbleBox: return &BubbleModel::Instance();
      case SceneType::FloatBox: return &FloatModel::Instance();
      case SceneType::PopupBox: return &PopupBoxModel::Instance();
      case SceneType::OfflineBox: return &OfflineBoxModel::Instance();
      default: return nullptr;
    }
  }
  return nullptr;
}

// A rewarded video at `placement`; its close runs `then` once the video earned its reward.
void PlayRewarded(const std::string& placement, std::function<void()> then) {
  QXRewardedVideo::Play(placement, AdType::reward, std::move(then));
}

void ReportGet(const std::string& event, const std::string& placement) {
  SDKReport::Report(event, SDKReport::Values{{"pageName", placement}});
}

void SetLine(engine::GameObject* line, engine::Text* text, bool shown, const std::string& value) {
  if (text && shown) text->SetText(value);
  if (line) line->SetActive(shown);
}

void SetVisible(engine::Button* button, bool on) {
  if (button) button->gameObject()->SetActive(on);
}

}  // namespace

// CloseView needs this to be false once Destroy() has run; otherwise the next waiting reward would
// go back into the queue.
bool QXRewardView::PageOpen() { return SDKUIManager::Instance().GetCommonView(SceneCommonType::RewardView) != nullptr; }

void QXRewardView::Open(Pending pending) {
  // The static amounts describe the open page, so a new reward waits as a whole, first in, first
  // out.
  if (PageOpen()) {
    waiting_.push_back(std::move(pending));
    return;
  }
  // Written before ShowView, because the page's Awake lays itself out from these fields.
  rewardCoins = pending.coins;
  rewardBonus = pending.bonus;
  isCanDouble = pending.canDouble;
  adPlacement = pending.placement;
  withdrawInfo = std::move(pending.cash);
  coinsCredited = pending.credited;
  SDKUIManager::Instance().ShowView(SceneCommonType::RewardView, nullptr, -1);
}

void QXRewardView::ShowView(std::shared_ptr<QXWithdrawInfo> into, bool doubles) {
  // While a page is open the static amounts are its own; copying them would pay them again with
  // the next page. The queued entry then carries 0 coins, 0 bonus and the cash.
  double coins = PageOpen() ? 0 : rewardCoins, bonus = PageOpen() ? 0 : rewardBonus;
  Open({coins, bonus, doubles, adPlacement, std::move(into)});
}

void QXRewardView::ShowView(double coin, double bonus, bool doubles, const std::string& placement) {
  // Cash left pending while no page is open joins this reward. An open page keeps its own, or the
  // same cash-out would be started twice.
  std::shared_ptr<QXWithdrawInfo> cash = PageOpen() ? nullptr : withdrawInfo;
  Open({coin, bonus, doubles, placement, std::move(cash)});
}

void QXRewardView::ShowCreditedView(double coin, double bonus, const std::string& placement) {
  std::shared_ptr<QXWithdrawInfo> cash = PageOpen() ? nullptr : withdrawInfo;
  Open({coin, bonus, false, placement, std::move(cash), true});
}

void QXRewardView::ShowView(const AdRebateInfo& info, bool doubles) {
  std::shared_ptr<QXWithdrawInfo> cash = PageOpen() ? nullptr : withdrawInfo;
  Open({info.addCoin, info.addBonus, doubles, adPlacement, std::move(cash)});
}

void QXRewardView::ShowView(const std::string& placement, bool isShowAd, bool canDouble) {
  adPlacement = placement;
  auto fetch = [placement, isShowAd, canDouble] {
    QXSDKCommon::ShowLoading();
    AdRebateModel::ReqFinished([placement, isShowAd, canDouble](const AdRebateInfo& info) {
      QXSDKCommon::HideLoading();
      // A reply without coins opens nothing and counts nothing, even if it has a bonus.
      if (info.addCoin <= 0) return;
      ReportGet("reward_get", placement);
      Open({info.addCoin, info.addBonus, canDouble, placement, PageOpen() ? nullptr : withdrawInfo});
      ViewModelBase* model =
          isShowAd ? SceneModel(placement, {SceneType::BubbleBox, SceneType::FloatBox, SceneType::PopupBox,
                                            SceneType::OfflineBox})
                   : SceneModel(placement, {SceneType::Slot, SceneType::ScratchCard});
      if (model) QXBoxPayment::MarkShown(*model, true);
    });
  };
  if (isShowAd)
    PlayRewarded(placement, fetch);
  else
    fetch();
}

void QXRewardView::ShowChristmasReward(Action rewardFinish) {
  PlayRewarded("tree_reward", [rewardFinish] {
    QXSDKCommon::ShowLoading();
    AdRebateModel::ReqChristmas([rewardFinish](const AdRebateInfo& info) {
      QXSDKCommon::HideLoading();
      if (rewardFinish) rewardFinish();
      if (info.addCoin <= 0) return;
      ReportGet("reward_get", "tree_reward");
      Open({info.addCoin, info.addBonus, false, adPlacement, PageOpen() ? nullptr : withdrawInfo});
    });
  });
}

// Compares pointers, not amounts: two requests for the same sum are different.
bool QXRewardView::Holds(const QXWithdrawInfo* cash) {
  if (!cash) return false;
  if (withdrawInfo.get() == cash) return true;
  for (const Pending& p : waiting_)
    if (p.cash.get() == cash) return true;
  return false;
}

size_t QXRewardView::WaitingCount() { return waiting_.size(); }

void QXRewardView::Reset() {
  rewardCoins = rewardBonus = 0;
  isCanDouble = false;
  adPlacement.clear();
  withdrawInfo.reset();
  coinsCredited = false;
  waiting_.clear();
}

void QXRewardView::Awake() {
  closeBtn = TemplateRef<engine::Button>(*this, "closeBtn");
  claimBtn = TemplateRef<engine::Button>(*this, "claimBtn");
  doubleBtn = TemplateRef<engine::Button>(*this, "doubleBtn");
  debugBtn = TemplateRef<engine::Button>(*this, "debugBtn");
  balanceContent = TemplateObject(*this, "balanceContent");
  bonusContent = TemplateObject(*this, "bonusContent");
  moneyContent = TemplateObject(*this, "moneyContent");
  Root = TemplateObject(*this, "Root");
  balanceTxt = TemplateRef<engine::Text>(*this, "balanceTxt");
  bonusTxt = TemplateRef<engine::Text>(*this, "bonusTxt");
  moneyTxt = TemplateRef<engine::Text>(*this, "moneyTxt");
  // Each handler is bound once; the double's second payment is the close's own rule (flights).
  engine::Ref<QXRewardView> self(this);
  // The helper borrows self only while Awake runs; each listener stores its own copy.
  auto bind = [&self](engine::Button* b, void (QXRewardView::*handler)()) {
    if (b)
      b->onClick.AddListener([self, handler] {
        if (auto* v = self.get()) (v->*handler)();
      });
  };
  bind(closeBtn.get(), &QXRewardView::CloseView);
  bind(claimBtn.get(), &QXRewardView::CloseView);
  bind(doubleBtn.get(), &QXRewardView::DoublesClick);
  bind(debugBtn.get(), &QXRewardView::OpenDebug);
  Layout();
}

void QXRewardView::Layout() {
  bool coins = rewardCoins > 0;
  // Unless the coins are credited, rewardCoins only decides that the line shows, and the amount is
  // table value times rate: with 100 and 2, coin is 200 even when rewardCoins is 30, and two
  // flights pay 400.
  if (coins) coin = coinsCredited ? rewardCoins : GameConfigList::inst().NewWheel_Reward(0) * Data::rate();
  if (coinsCredited) flights = 0;
  SetLine(balanceContent.get(), balanceTxt.get(), coins,
          DoubleExtensions::ToCurrencyString(coin * QXSDKExtends::QXCurrencyMallModel::GameCoinShowRate(), true));
  SetLine(bonusContent.get(), bonusTxt.get(), rewardBonus > 0, DoubleExtensions::ToCurrencyString(rewardBonus, true));
  if (withdrawInfo) {
    std::string symbol = FrameConst::loginInfo ? FrameConst::loginInfo->accountDto.symbol : "";
    if (auto* t = moneyTxt.get()) t->SetText(symbol + DoubleExtensions::ToCurrencyString(withdrawInfo->amount, true));
  } else if (auto* m = moneyContent.get()) {
    m->SetActive(false);
  }
  // With an offer the player sees double and close; without one, only claim. closeBtn and claimBtn
  // run the same handler.
  SetVisible(claimBtn.get(), !isCanDouble);
  SetVisible(closeBtn.get(), isCanDouble);
  SetVisible(doubleBtn.get(), isCanDouble);
  if (auto* d = doubleBtn.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*d->gameObject());
  // Layout runs again after a double, so a page can have made two requests, and the close has to
  // release both.
  ++nativeRequests;
  ShowNativeRaisingRoot(*this, Root.get());
}

void QXRewardView::DoublesClick() {
  engine::Ref<QXRewardView> self(this);
  // Copied, because adPlacement can change while the video and the request are running.
  std::string placement = adPlacement;
  PlayRewarded(placement, [self, placement] {
    QXSDKCommon::ShowLoading();
    AdRebateModel::ReqFinished([self, placement](const AdRebateInfo& info) {
      QXSDKCommon::HideLoading();
      if (info.addCoin <= 0) return;
      // If the page has closed meanwhile, the statics may hold another reward, so nothing is
      // added.
      auto* v = self.get();
      if (!v) return;
      // The sums, the offer flag and the flights are set before Layout, which then shows the
      // summed bonus (1.5 + 1.5 gives 3) and hides the offer.
      rewardCoins += info.addCoin;
      rewardBonus += info.addBonus;
      isCanDouble = false;
      v->flights = 2;
      v->Layout();
      ReportGet("reward_double_get", placement);
      if (ViewModelBase* model = SceneModel(placement, {SceneType::BubbleBox, SceneType::FloatBox, SceneType::PopupBox}))
        QXBoxPayment::MarkShown(*model, false);
    });
  });
}

void QXRewardView::CloseView() {
  if (isLockView) return;
  // The name is kept for HideNative. coin, flights and nativeRequests are still read after
  // Destroy(), so the object has to outlive this call.
  std::string name = gameObject()->name();
  Destroy();
  for (int i = 0; i < flights; ++i) QXSDKExtends::GameServices::flyCoin(coin);
  // withdrawInfo is cleared only after this call, so Holds() keeps answering true until the
  // cash-out page has been asked for.
  if (std::shared_ptr<QXWithdrawInfo> cash = withdrawInfo) QXWithdrawView::ShowView(cash, [] {});
  // Cleared before the next Open: an opener called with no page open would otherwise pick up the
  // paid coins or cash again.
  rewardCoins = rewardBonus = 0;
  withdrawInfo.reset();
  coinsCredited = false;
  for (int i = 0; i < nativeRequests; ++i) AdModel::HideNative(name);
  nativeRequests = 0;
  if (!waiting_.empty()) {
    // Taken out of the queue before Open, which may itself change waiting_.
    Pending next = std::move(waiting_.front());
    waiting_.pop_front();
    Open(std::move(next));
  }
}

}  // namespace Drelmo::Sorvik::QXSDK
