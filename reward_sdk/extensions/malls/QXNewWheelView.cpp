/*
 * Runs the wheel page from opening to payout. PlayClick locks the page and gets a video or a free
 * pass, GameStart asks the server for the result, Play turns the wheel to it, and GameEnd unlocks,
 * pays and counts. isLockView spans that whole chain, and closing, records and cash-out do nothing
 * while it is set. Beside the spins, held_ and cashing track cash that the server still owes:
 * RefreshHeldPrize fills the first, OnCashOutClick or GameEnd sets the second, and Update watches
 * for its end. Callbacks hold an engine::Ref and test it, because replies and tweens can outlast
 * the page.
 */
#include "reward_sdk/extensions/malls/QXNewWheelView.h"

#include <cmath>
#include <random>

#include "frame/data/Data.h"
#include "frame/input/EventTriggers.h"
#include "frame/language/LanguagesTool.h"
#include "platform/fx/Animation.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/BoxCollider2D.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/audio/AudioManager.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/records/LoginConfig.h"
#include "reward_sdk/core/report/SDKReport.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRecordModel.h"
#include "reward_sdk/extensions/malls/QXGuideView_NewWheel.h"
#include "reward_sdk/extensions/malls/QXNewWheelItem.h"
#include "reward_sdk/extensions/malls/QXNewWheelModel.h"
#include "reward_sdk/extensions/malls/QXNewWheelRules.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/QXRewardView.h"
#include "reward_sdk/scenes/QXRewardedVideo.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace tw = engine::tween;
using QXSDK::AdModel;

namespace {

const char* kPlacement = "NewLuckyWheel";
const char* kRecordGuideKey = "NewWheel_ShowRecordGuide";

void ReportPage(const char* event) { SDKExtendsReport::Report(event, SDKExtendsReport::Values{{"configId", QXNewWheelView::ConfigId()}}); }

void ReportPrize(const char* event, const QXNewWheelInfo& info) {
  SDKExtendsReport::Report(event, SDKExtendsReport::Values{{"rewardId", std::to_string(info.id)},
                                                           {"rewardType", std::to_string(info.type)},
                                                           {"rewardRate", QXNewWheelRules::PercentText(info.rate)}});
}

void SetActive(engine::GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

// One generator, seeded at first use, serves all spins.
std::mt19937& Random() {
  static std::mt19937 random{std::random_device{}()};
  return random;
}

}  // namespace

// The returned object also identifies the cash-out: the page keeps the same pointer in cashing,
// and Update compares by address, so handing on a copy would break the tracking.
std::shared_ptr<QXSDK::QXWithdrawInfo> QXNewWheelView::CashRequest(double amount, int id) {
  auto cash = std::make_shared<QXSDK::QXWithdrawInfo>();
  cash->amount = amount;
  cash->type = QXSDK::QXWithdrawType::new_lucky_wheel;
  cash->id = id;
  cash->withdrawType = "Paypal";
  cash->payIcon = "";
  return cash;
}

std::string QXNewWheelView::ConfigId() {
  const auto& config = QXNewWheelModel::Instance().ItemConfig;
  return std::to_string(config ? config->id : 0);
}

void QXNewWheelView::ReadFields(const nlohmann::json& fields) {
  if (auto it = fields.find("itemOri"); it != fields.end() && it->is_string()) itemOri = it->get<std::string>();
}

void QXNewWheelView::Awake() {
  QXExtendsView::Awake();
  backBtn = QXSDK::TemplateRef<engine::Button>(*this, "backBtn");
  playBtn = QXSDK::TemplateRef<ButtonCustom>(*this, "playBtn");
  recordBtn = QXSDK::TemplateRef<engine::Button>(*this, "recordBtn");
  videoObj = QXSDK::TemplateObject(*this, "videoObj");
  itemParent = QXSDK::TemplateObject(*this, "itemParent");
  textParent = QXSDK::TemplateObject(*this, "textParent");
  isAdTips = QXSDK::TemplateObject(*this, "isAdTips");
  withdrawRecordGuideHand = QXSDK::TemplateObject(*this, "withdrawRecordGuideHand");
  pointer = QXSDK::TemplateRef<engine::BoxCollider2D>(*this, "pointer");
  light = QXSDK::TemplateRef<engine::Image>(*this, "light");
  currentText = QXSDK::TemplateRef<engine::Text>(*this, "currentText");
  cashOutBtn = QXSDK::TemplateRef<engine::Button>(*this, "cashOutBtn");
  cashOutText = QXSDK::TemplateRef<engine::Text>(*this, "cashOutText");

  engine::Ref<QXNewWheelView> self(this);
  // Handlers get the page through the Ref at click time, so a click that arrives after the page
  // has gone is dropped.
  auto bind = [&self](engine::Button* b, std::function<void(QXNewWheelView&)> handler) {
    if (b)
      b->onClick.AddListener([self, handler] {
        if (auto* v = self.get()) handler(*v);
      });
  };
  bind(backBtn.get(), [](QXNewWheelView& v) { v.CloseView(true); });
  bind(playBtn.get(), [](QXNewWheelView& v) { v.PlayClick(); });
  bind(recordBtn.get(), [](QXNewWheelView& v) { v.OnRecordClick(); });
  bind(cashOutBtn.get(), [](QXNewWheelView& v) { v.OnCashOutClick(); });
  ShowHeld();
  if (auto* p = playBtn.get()) p->isOpenClickScale = true;
  if (auto* b = backBtn.get()) {
    // The back button starts at scale zero and grows to full size after three seconds, within half
    // a second.
    b->transform().SetLocalScale({0, 0, 0});
    tw::DOScale(b->transform(), 1.0f, 0.5f).SetDelay(3);
  }
  QXNewWheelModel& model = QXNewWheelModel::Instance();
  // The guide is tried only on a normal opening. When it opens, isHideAds makes the first spin
  // free; a page opened through the model's Play gets its free spin further down instead.
  if (!model.isPlay) isHideAds = OpenGuide();
  SetActive(isAdTips.get(), !isHideAds);
  Layout();
  if (closed_) return;
  ReportPage("NewWheel_page_show");
  // The flag is cleared here so that it serves one page only. PlayClick must come after isHideAds
  // is set, or it would ask for a video. The hidden play button comes back through UpdateBtn.
  if (model.isPlay) {
    if (auto* p = playBtn.get()) p->gameObject()->SetActive(false);
    model.isPlay = false;
    isHideAds = true;
    PlayClick();
  }
  CheckShowRecordGuide();
  RefreshHeldPrize();
}

// Polls instead of waiting for a callback: the request counts as running while either the reward
// pop-up holds it or the withdraw utilities report it under way. Without a request the test ends
// at once.
void QXNewWheelView::Update() {
  if (!cashing || QXSDK::QXRewardView::Holds(cashing.get()) || QXSDK::QXWithdrawUtils::CashOutUnderWay(cashing.get()))
    return;
  // The cash-out this page started has ended (paid, failed or left): what the server holds now is offered.
  cashing.reset();
  RefreshHeldPrize();
}

void QXNewWheelView::ShowHeld() {
  // Not while a prize waits in the reward pop-up: its claim cashes out the same money.
  const bool shown = held_ && !cashing && !closed_ && !QXSDK::QXRewardView::withdrawInfo;
  if (auto* b = cashOutBtn.get()) b->gameObject()->SetActive(shown);
  if (!shown) return;
  std::string symbol = QXSDK::FrameConst::loginInfo ? QXSDK::FrameConst::loginInfo->accountDto.symbol : "";
  // The translated text may hold the placeholder "{0}", three characters long, which the amount
  // replaces; a text without it gets the amount appended after a space.
  std::string text = LanguagesTool::Ins().GetTextByKey("NewWheelCashOut");
  std::string amount = symbol + QXSDK::DoubleExtensions::ToCurrencyString(held_->amount, true);
  if (size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, amount);
  else text += " " + amount;
  if (auto* t = cashOutText.get()) t->SetText(text);
}

// Takes the first payable option of the first entry whose businessCode belongs to the wheel, and
// looks at no later entry. held_ is emptied first, so a list without such an option also hides the
// button.
void QXNewWheelView::RefreshHeldPrize() {
  engine::Ref<QXNewWheelView> self(this);
  QXSDK::QXWithdrawUtils::GetWithDrawList(
      [self](const std::vector<QXSDK::YRData_WithdrawInfo>& list) {
        auto* v = self.get();
        if (!v) return;
        v->held_.reset();
        for (const auto& entry : list) {
          if (entry.businessCode != QXSDK::WithdrawTypeName(QXSDK::QXWithdrawType::new_lucky_wheel)) continue;
          for (const auto& option : entry.amounts)
            if (option.status == 1 && option.amount > 0 && std::isfinite(option.amount)) {
              v->held_ = option;
              break;
            }
          break;
        }
        v->ShowHeld();
      },
      nullptr, false);
}

// Refuses while a spin runs, another cash-out is under way, or the reward pop-up has a cash prize
// waiting, so that the same money is not requested twice.
void QXNewWheelView::OnCashOutClick() {
  if (isLockView || !held_ || cashing || QXSDK::QXRewardView::withdrawInfo || QXSDK::QXWithdrawUtils::CashOutViewOpen())
    return;
  // The request is built before held_ is reset because its amount and id come from there. With
  // cashing set, ShowHeld hides the button until Update sees the end and asks the server again.
  cashing = CashRequest(held_->amount, held_->id);
  held_.reset();
  ShowHeld();
  QXSDK::QXWithdrawView::ShowView(cashing, nullptr);
}

void QXNewWheelView::ClearSegments() {
  for (auto& item : items) {
    QXNewWheelItem* segment = item.get();
    if (!segment) continue;
    // Layout moved the text under textParent, so destroying the slice alone would leave its label
    // on the page.
    if (auto* text = segment->awardText.get()) text->gameObject()->Destroy();
    segment->gameObject()->Destroy();
  }
  items.clear();
}

// Rebuilds all slices from the current configuration, so it can be called again after a failed
// spin. Without a configuration, segments or wheel object, the old slices are still removed and
// none are added.
void QXNewWheelView::Layout() {
  UpdateBtn();
  // UpdateBtn may have closed the page because its spins are used up; building slices on it would
  // then be pointless.
  if (closed_) return;
  ClearSegments();
  const auto& config = QXNewWheelModel::Instance().ItemConfig;
  engine::GameObject* wheel = itemParent.get();
  if (!config || config->wheelRewards.empty() || !wheel) return;
  const int n = static_cast<int>(config->wheelRewards.size());
  const float angle = QXNewWheelRules::SegmentAngle(n);
  for (int i = 0; i < n; ++i) {
    engine::GameObject* o = engine::Template::Instantiate(itemOri, wheel);
    auto* segment = o ? o->GetComponent<QXNewWheelItem>() : nullptr;
    if (!segment) {
      engine::log::Error("QXNewWheelView: the slice template " + itemOri + " has no QXNewWheelItem");
      if (o) o->Destroy();
      continue;
    }
    o->SetActive(true);
    // Each new slice goes to the front of the sibling list, so the slices end up in reverse order
    // there, while their angles still follow i.
    o->SetAsFirstSibling();
    segment->Layout(angle, i, config->wheelRewards[i]);
    if (auto* text = segment->awardText.get(); text && textParent) text->gameObject()->SetParent(textParent.get(), true);
    items.emplace_back(segment);
  }
}

void QXNewWheelView::UpdateBtn() {
  QXNewWheelModel& model = QXNewWheelModel::Instance();
  // The limit is worked out once per page, with -1 meaning not yet known. With a day's cap of 5
  // and 3 spins counted it is 2; worked out again after one spin it would drop to 1, and the page
  // would close one spin early.
  if (levelMaxPerRound == -1) levelMaxPerRound = QXNewWheelRules::RoundLimit(model.SceneConfig.get(), model.currentLevel());
  // The test on playTimes keeps a page with a limit of 0 open until a first spin has been paid
  // out.
  if (playTimes > 0 && playTimes >= levelMaxPerRound) {
    CloseView(false);
    return;
  }
  if (auto* t = currentText.get())
    t->SetText(QXNewWheelRules::CounterText(LanguagesTool::Ins().GetTextByKey("Freetimes"), playTimes, levelMaxPerRound));
  if (auto* p = playBtn.get()) p->gameObject()->SetActive(true);
}

// The click sound plays even when the lock refuses the press. After that the lock stays on until
// the video fails, the request fails, no slice matches, or GameEnd runs.
void QXNewWheelView::PlayClick() {
  if (auto* audio = QXSDK::AudioManager::Instance.get()) audio->SoundPlay("GameEnsure", 1);
  if (isLockView) return;
  ReportPage("NewWheel_spin_click");
  isLockView = true;
  if (isHideAds) {
    // The free pass is used up at the press, so the next press leads to a video.
    isHideAds = false;
    GameStart();
    return;
  }
  auto topOn = QXSDK::LoginConfig::Current().topOnConfig;
  // The second rewarded unit is preferred when the login configuration names one; otherwise the
  // ordinary rewarded type is used.
  QXSDK::AdType type = topOn && !topOn->rewardUnitId2.empty() ? QXSDK::AdType::reward2 : QXSDK::AdType::reward;
  engine::Ref<QXNewWheelView> self(this);
  QXSDK::QXRewardedVideo::Play(
      kPlacement, type,
      [self] {
        if (auto* v = self.get()) v->GameStart();
      },
      [self] {
        if (auto* v = self.get()) v->Unlock();
      });
}

void QXNewWheelView::GameStart() {
  engine::Ref<QXNewWheelView> self(this);
  QXNewWheelModel::Instance().ReqFinished(
      [self](const QXNewWheelReward& reward) {
        if (auto* v = self.get()) v->Play(reward);
      },
      [self](const std::string&) {
        auto* v = self.get();
        if (!v) return;
        // Besides rebuilding the slices, this brings back the play button that a page opened for
        // an immediate spin had hidden.
        v->Layout();
        v->Unlock();
      });
}

// Finds the slice for the server's wheelId and turns to it; the prize is already decided, and
// chance only picks where inside the slice the wheel stops.
void QXNewWheelView::Play(const QXNewWheelReward& rewardInfo) {
  if (auto* p = pointer.get()) p->SetEnabled(true);
  QXSDK::SDKReport::Report("lucky_wheel_play");
  std::optional<int> k;
  for (size_t i = 0; i < items.size(); ++i) {
    QXNewWheelItem* segment = items[i].get();
    if (!segment) continue;
    segment->ResetColor();
    // The loop does not stop at a match, so with duplicate ids the last slice wins, as in
    // QXNewWheelRules::WinningIndex.
    if (segment->data.id == rewardInfo.wheelId) k = static_cast<int>(i);
  }
  engine::GameObject* wheel = itemParent.get();
  if (!k || !wheel) {
    engine::log::Error("not find awardid->" + std::to_string(rewardInfo.wheelId));
    Unlock();
    Layout();
    return;
  }
  engine::Animation* lightAni = light ? light->GetComponent<engine::Animation>() : nullptr;
  if (lightAni) lightAni->Stop();
  if (auto* l = light.get()) l->SetColor(engine::Color::White());
  const auto& config = QXNewWheelModel::Instance().ItemConfig;
  const float a = QXNewWheelRules::SegmentAngle(static_cast<int>(config ? config->wheelRewards.size() : items.size()));
  auto [low, high] = QXNewWheelRules::JitterRange(a);
  // The distribution includes both ends while JitterRange excludes its upper one, hence high - 1.
  // Eight slices give offsets from -20 to 20.
  int j = std::uniform_int_distribution<int>(low, high - 1)(Random());
  // The wheel starts from its orientation within one turn, so that every spin shows its whole turns.
  engine::Transform& t = wheel->transform();
  float z = std::fmod(t.localEulerAngles().z, 360.0f);
  // Brings the start into 0 to 360 degrees, as the target is an absolute angle. With 45-degree
  // slices, k = 3 and j = 5 it is -1440 - 135 + 5 = -1570; a wheel left at such an angle would
  // barely move on the next spin.
  t.SetLocalEulerAngles({0, 0, z < 0 ? z + 360 : z});
  engine::Ref<QXNewWheelView> self(this);
  engine::Ref<QXNewWheelItem> won(items[*k].get());
  // The slice's data is copied because the payout needs it after the turn, when the slice object
  // may no longer exist; won is tested separately for the effect.
  QXNewWheelInfo info = items[*k]->data;
  tw::DOLocalRotate(t, {0, 0, QXNewWheelRules::TargetAngle(a, *k, j)}, 4, tw::RotateMode::FastBeyond360)
      .SetEase(tw::Ease::OutCirc)
      .OnComplete([self, won, info, rewardInfo] {
        auto* v = self.get();
        if (!v) return;
        if (auto* l = v->light.get()) l->SetColor({1, 1, 1, 1});
        if (auto* w = v->itemParent.get()) tw::DOKill(w->transform());
        if (auto* segment = won.get()) segment->AwardEffect();
        // The host object runs the routine, so closing the page during the pause does not stop the
        // payout.
        QXSDK::SDKTool::Start(GameEnd(self, info, rewardInfo));
        if (auto* l = v->light.get()) {
          tw::DOKill(l->transform());
          if (auto* clip = l->GetComponent<engine::Animation>()) clip->Play("light");
        }
        if (auto* p = v->pointer.get()) p->SetEnabled(false);
      });
}

// The parameters are taken by value because the routine goes on after its caller has returned;
// references would dangle after the wait.
engine::Routine QXNewWheelView::GameEnd(engine::Ref<QXNewWheelView> page, QXNewWheelInfo info,
                                        QXNewWheelReward rewardInfo) {
  co_await engine::WaitSeconds(1.1);
  // The unlock must come before UpdateBtn below, which closes the page after its last spin through
  // CloseView, and CloseView refuses while the lock is on.
  if (auto* v = page.get()) v->Unlock();
  QXNewWheelModel& model = QXNewWheelModel::Instance();
  // Coins take precedence: when both amounts are positive only the coin pop-up opens. A result
  // with neither opens no pop-up but still counts as a spin.
  if (rewardInfo.addCoin > 0) {
    Data::Setrate(info.rate);
    bool doubles = model.SceneConfig && model.SceneConfig->doubles == 1;
    QXSDK::QXRewardView::ShowView(rewardInfo.addCoin, 0, doubles, kPlacement);
    ReportPrize("NewWheel_diamond_get", info);
  } else if (rewardInfo.withdrawAmount > 0) {
    auto cash = CashRequest(rewardInfo.withdrawAmount);
    QXSDK::QXRewardView::ShowView(cash, false);
    ReportPrize("NewWheel_money_get", info);
    if (auto* v = page.get()) {
      // Sharing the pop-up's own request hides the cash-out button now and lets Update refresh the
      // held prize once this one has ended.
      v->cashing = cash;
      v->ShowHeld();
    }
  }
  // The day's count is stored even when the page is gone, whereas playTimes belongs to the page
  // and rises only while it exists.
  model.SetCurrentLevel(model.currentLevel() + 1);
  if (auto* v = page.get()) {
    SetActive(v->isAdTips.get(), !v->isHideAds);
    ++v->playTimes;
    v->UpdateBtn();
  }
}

// isClick separates the player's close from the automatic one after the last spin. Both record the
// closing time, but only the player's reports the quit, counts towards the interstitial rule and
// may show an ad. closed_ makes a second call do nothing.
void QXNewWheelView::CloseView(bool isClick) {
  if (isLockView || closed_) return;
  closed_ = true;
  Destroy();
  ReportEvent_pageQuitClick();
  QXNewWheelModel& model = QXNewWheelModel::Instance();
  model.lastShowTime = QXSDK::SDKViewServices::localNow();
  if (!isClick) return;
  ReportPage("NewWheel_page_quit");
  if (model.IsShowInterstitialAd()) AdModel::Play(kPlacement, QXSDK::AdType::Interstitial, QXSDK::BannerType::size_smart);
}

// Shows the pointing hand once a record with transferStatus 2 exists, until the player has
// followed it. The stored key, written by OnRecordClick, ends the query for later pages too.
void QXNewWheelView::CheckShowRecordGuide() {
  if (engine::KeyValueStore::HasKey(kRecordGuideKey)) return;
  engine::Ref<QXNewWheelView> self(this);
  QXSDK::QXWithdrawUtils::GetWithdrawRecord(
      QXSDK::QXWithdrawType::new_lucky_wheel,
      [self](const QXSDK::QXInvitationAdWithdrawRecord& record) {
        auto* v = self.get();
        if (!v) return;
        v->_withdrawRecord = record;
        bool paid = false;
        if (record.beanList)
          for (const auto& row : *record.beanList) paid = paid || row.transferStatus == 2;
        if (paid) SetActive(v->withdrawRecordGuideHand.get(), true);
      },
      nullptr);
}

void QXNewWheelView::OnRecordClick() {
  if (isLockView) return;
  // The key is written only if the hand was visible, so opening the records earlier does not use
  // up the hint.
  if (auto* hand = withdrawRecordGuideHand.get(); hand && hand->activeSelf()) {
    engine::KeyValueStore::SetInt(kRecordGuideKey, 1);
    hand->SetActive(false);
  }
  std::string currency = QXSDK::FrameConst::loginInfo ? QXSDK::FrameConst::loginInfo->accountDto.currency : "";
  // The cast to unsigned char is needed because std::toupper is undefined for negative char
  // values.
  for (char& c : currency) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (currency == "USD") {
    QXSDK::QXCreditCardView::ShowView();
    return;
  }
  // The fetched records are handed over once and emptied; the next click passes none, and
  // OpenRecordPage then shows the page by withdraw type.
  OpenRecordPage(std::exchange(_withdrawRecord, std::nullopt));
}

bool QXNewWheelView::OpenGuide() { return QXGuideView_NewWheel::ShowView(*this); }

void QXNewWheelView::OpenRecordPage(std::optional<QXSDK::QXInvitationAdWithdrawRecord> records) {
  if (records)
    QXBonusPoolRecordModel::Instance().Show(*records);
  else
    QXBonusPoolRecordModel::Instance().Show(QXSDK::QXWithdrawType::new_lucky_wheel);
}

// The static flag makes repeated calls harmless, so the three components are registered once.
void InstallNewWheelViews() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXNewWheelView>("QXNewWheelView");
  RegisterViewComponent<QXNewWheelItem>("QXNewWheelItem");
  RegisterViewComponent<QXGuideView_NewWheel>("QXGuideView_NewWheel");
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
