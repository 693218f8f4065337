/*
 * Runs the guess-the-colour page from the tap on a card to the payout. Awake wires the template,
 * fills the history from the model's ItemConfig and starts the pointing hand for a player who has
 * not chosen yet. OnChooseClick takes the lock isLockView and reaches Play directly or through a
 * rewarded video; Play asks the model for the outcome, and GameEnd animates it and pays. The lock
 * holds from the tap until the payout is done or the video or request fails, and CloseView does
 * nothing meanwhile.
 */
#include "reward_sdk/extensions/tasks/QXGuessColorView.h"

#include "frame/language/LanguagesTool.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/scenes/QXRewardView.h"
#include "reward_sdk/scenes/QXRewardedVideo.h"
#include "reward_sdk/scenes/TemplateRefs.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXNewWheelView.h"
#include "reward_sdk/extensions/tasks/QXGuessColorModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace tw = engine::tween;

namespace {

const char* kPlacement = "GuessColor";

// A missing key or a value that is no array gives an empty list. Entries that are not strings are
// dropped and later ones move up, so ["a", 5, "b"] gives "a" and "b".
std::vector<std::string> Strings(const nlohmann::json& fields, const char* key) {
  std::vector<std::string> out;
  auto it = fields.find(key);
  if (it == fields.end() || !it->is_array()) return out;
  for (const auto& v : *it)
    if (v.is_string()) out.push_back(v.get<std::string>());
  return out;
}

// The sprite of card `card` (1..4) in `paths`; none for a card outside them.
engine::SpritePtr CardSprite(const std::vector<std::string>& paths, int card) {
  // Cards count from 1 and the vector from 0, so card 4 takes paths[3] and card 0 must be turned
  // away here.
  if (card < 1 || card > static_cast<int>(paths.size())) return nullptr;
  return engine::Sprites::Load(paths[card - 1]);
}

}  // namespace

void QXGuessColorView::ReadFields(const nlohmann::json& fields) {
  if (auto it = fields.find("historyItem"); it != fields.end() && it->is_string()) historyItem = it->get<std::string>();
  pokersBig = Strings(fields, "pokersBig");
  pokersSmall = Strings(fields, "pokersSmall");
  NumSprites = Strings(fields, "NumSprites");
}

void QXGuessColorView::Awake() {
  QXExtendsView::Awake();
  backBtn = QXSDK::TemplateRef<engine::Button>(*this, "backBtn");
  for (const char* key : {"chooseBtn1", "chooseBtn2", "chooseBtn3", "chooseBtn4"})
    chooseBtns.emplace_back(QXSDK::TemplateRef<engine::Button>(*this, key));
  rewardTexture = QXSDK::TemplateRef<engine::Image>(*this, "rewardTexture");
  jokerImg = QXSDK::TemplateRef<engine::Image>(*this, "jokerImg");
  numImg = QXSDK::TemplateRef<engine::Image>(*this, "numImg");
  maskImg = QXSDK::TemplateRef<engine::Image>(*this, "maskImg");
  tipsObj = QXSDK::TemplateObject(*this, "tipsObj");
  historyContent = QXSDK::TemplateObject(*this, "historyContent");
  mask = QXSDK::TemplateObject(*this, "mask");
  tipsHand = QXSDK::TemplateObject(*this, "tipsHand");
  rewardText = QXSDK::TemplateRef<engine::Text>(*this, "rewardText");

  engine::Ref<QXGuessColorView> self(this);
  if (auto* b = backBtn.get())
    b->onClick.AddListener([self] {
      if (auto* v = self.get()) v->CloseView(false);
    });
  // The index is captured by value and handed on as 1..4, the numbering that the play request and
  // the result also use.
  for (size_t i = 0; i < chooseBtns.size(); ++i)
    if (auto* b = chooseBtns[i].get())
      b->onClick.AddListener([self, i] {
        if (auto* v = self.get()) v->OnChooseClick(static_cast<int>(i) + 1);
      });
  const auto& config = QXGuessColorModel::Instance().ItemConfig;
  // The history runs oldest first, so only its last entry gets the "new" mark.
  if (config)
    for (size_t k = 0; k < config->rewardHistory.size(); ++k)
      AddHistory(config->rewardHistory[k], k + 1 == config->rewardHistory.size());
  if (auto* hand = tipsHand.get()) hand->SetActive(false);
  // The key is written at the first accepted tap on a card, so a player who leaves without
  // choosing sees the hand again next time.
  if (!engine::KeyValueStore::HasKey(kPlayedKey)) handRoutine = StartRoutine(ShowHandGuide());
  if (auto* t = rewardText.get()) t->SetText("");
  if (auto* n = numImg.get()) n->SetAlpha(0);
}

void QXGuessColorView::AddHistory(int rewardId, bool isLast) {
  engine::GameObject* parent = historyContent.get();
  if (!parent) return;
  engine::GameObject* entry = engine::Template::Instantiate(historyItem, parent);
  if (!entry) return;
  entry->SetActive(true);
  if (auto* image = entry->GetComponent<engine::Image>()) {
    engine::SpritePtr sprite = CardSprite(pokersSmall, rewardId);
    if (!sprite) engine::log::Error("QXGuessColorView: no card picture for history entry " + std::to_string(rewardId));
    image->SetSprite(sprite);
  }
  if (engine::GameObject* fresh = entry->Find("new")) fresh->SetActive(isLast);
}

// Moves the hand from card to card every 2.24 s until it is hidden. n is the next card's index:
// the hand starts on 0, glides to 1, 2 and 3, and at 4 % 4 = 0 jumps back to the first card
// without a tween. A missing card is passed over for that turn.
engine::Routine QXGuessColorView::ShowHandGuide() {
  engine::GameObject* hand = tipsHand.get();
  auto card = [this](int n) -> engine::Transform* {
    auto* b = n < static_cast<int>(chooseBtns.size()) ? chooseBtns[n].get() : nullptr;
    return b ? &b->transform() : nullptr;
  };
  if (!hand || !card(0)) co_return;
  hand->transform().SetPosition(card(0)->position());
  hand->SetActive(true);
  int n = 1;
  while (true) {
    co_await engine::WaitSeconds(2.24);
    // Fetched anew after each wait, since the object may be gone; OnChooseClick hides the hand,
    // which ends the loop here.
    hand = tipsHand.get();
    if (!hand || !hand->activeSelf()) co_return;
    n %= 4;
    if (engine::Transform* target = card(n)) {
      if (n == 0)
        hand->transform().SetPosition(target->position());
      else
        tw::DOMove(hand->transform(), target->position(), 0.3f);
    }
    ++n;
  }
}

void QXGuessColorView::OnChooseClick(int index) {
  if (isLockView || index < 1 || index > static_cast<int>(chooseBtns.size())) return;
  for (size_t i = 0; i < chooseBtns.size(); ++i) {
    auto* b = chooseBtns[i].get();
    if (!b || static_cast<int>(i) == index - 1) continue;
    // The other cards lose their click for good, so after a failed video or request only the
    // chosen card can be tapped again.
    b->onClick.RemoveAllListeners();
    if (auto* image = b->GetComponent<engine::Image>()) image->SetColor({79 / 255.0f, 79 / 255.0f, 79 / 255.0f, 1});
  }
  if (auto* o = tipsObj.get()) o->SetActive(false);
  if (auto* o = tipsHand.get()) o->SetActive(false);
  engine::KeyValueStore::SetInt(kPlayedKey, 1);
  isLockView = true;
  const auto& config = QXGuessColorModel::Instance().ItemConfig;
  bool free = config && config->playTimes < config->freeTimes;
  // With freeTimes 2, a playTimes of 1 is free and a playTimes of 2 needs the video. A retry after
  // a failed request skips the video, and a missing configuration counts as not free.
  if (free || isLoadFail) {
    Play(index);
    return;
  }
  engine::Ref<QXGuessColorView> self(this);
  QXSDK::QXRewardedVideo::Play(
      kPlacement, QXSDK::AdType::reward2,
      [self, index] {
        if (auto* v = self.get()) v->Play(index);
      },
      [self] {
        // isLoadFail is left alone, so the next tap has to go through the video again.
        if (auto* v = self.get()) v->Unlock();
      });
}

void QXGuessColorView::Play(int index) {
  engine::Ref<QXGuessColorView> self(this);
  QXGuessColorModel::Instance().ReqReward(
      index,
      [self, index](const QXGuessColorReward& reward) {
        auto* v = self.get();
        if (!v) return;
        v->isLoadFail = false;
        if (auto* b = v->chooseBtns[index - 1].get()) b->onClick.RemoveAllListeners();
        // The play counts only once the server has answered, so a failed request uses up no free
        // play.
        if (auto& config = QXGuessColorModel::Instance().ItemConfig) ++config->playTimes;
        v->StartRoutine(v->GameEnd(reward));
      },
      [self](const std::string&) {
        auto* v = self.get();
        if (!v) return;
        v->Unlock();
        // The chosen card still has its listener here, and this flag lets its next tap go straight
        // to Play.
        v->isLoadFail = true;
      });
}

// Plays the reveal, then settles it. The reward is taken by value because the routine runs on
// after the callback's reference has ended. The waits add up to 0.2 + 1 + 4 + 2 + 1 = 8.2 s, and
// the tweens run alongside them.
engine::Routine QXGuessColorView::GameEnd(QXGuessColorReward reward) {
  engine::SpritePtr face = CardSprite(pokersBig, reward.result);
  if (!face) engine::log::Error("QXGuessColorView: result outside 1..4: " + std::to_string(reward.result));
  if (auto* r = rewardTexture.get()) {
    r->SetSprite(face);
    r->SetAlpha(face ? 1.0f : 0.0f);
  }
  if (auto* j = jokerImg.get()) tw::DOFade(*j, 0, 0.3f);
  co_await engine::WaitSeconds(0.2);
  if (auto* n = numImg.get()) tw::DOFade(*n, 1, 0.5f);
  co_await engine::WaitSeconds(1);
  // Counts down from NumSprites[3] to NumSprites[0], one second each. An index beyond the list
  // keeps the former picture but still takes its second.
  for (int k = 3; k >= 0; --k) {
    if (auto* n = numImg.get(); n && k < static_cast<int>(NumSprites.size())) n->SetSprite(engine::Sprites::Load(NumSprites[k]));
    co_await engine::WaitSeconds(1);
  }
  if (auto* n = numImg.get()) tw::DOFade(*n, 0, 0.3f);
  if (auto* m = mask.get()) tw::DOAnchorPos(m->transform(), {0, -300}, 2);
  co_await engine::WaitSeconds(2);
  if (auto* m = maskImg.get()) tw::DOFade(*m, 0, 0.5f);
  if (auto* t = rewardText.get()) t->SetText(LanguagesTool::Ins().GetTextByKey(reward.rewardType != 0 ? "Bingo" : "Wrong"));
  co_await engine::WaitSeconds(1);
  SDKExtendsReport::Report("Guess_Color_reward_get",
                           SDKExtendsReport::Values{{"rewardType", std::to_string(reward.rewardType)}});
  Payout(reward);
  // The unlock has to come before CloseView, which returns while the page is locked. A miss leaves
  // the page open.
  Unlock();
  if (reward.rewardType != 0) CloseView(false);
}

// A miss (0) or an unknown type opens nothing. For type 3 a set customRewardListener gets the
// amount in place of the pop-up.
void QXGuessColorView::Payout(const QXGuessColorReward& reward) {
  switch (reward.rewardType) {
    case 1: QXSDK::QXRewardView::ShowView(reward.addCoin, reward.addBonus, false, kPlacement); break;
    case 3:
      if (QXGuessColorModel::customRewardListener)
        QXGuessColorModel::customRewardListener(reward.addCoin);
      else
        // The model has credited the local coin already: the pop-up shows the amount and adds nothing more.
        QXSDK::QXRewardView::ShowCreditedView(reward.addCoin, reward.addBonus, kPlacement);
      break;
    case 2: QXSDK::QXRewardView::ShowView(QXNewWheelView::CashRequest(reward.withdrawAmount), false); break;
    default: break;
  }
}

void QXGuessColorView::CloseView(bool) {
  if (isLockView || closed_) return;
  // Set at once so that a second call neither destroys nor reports again.
  closed_ = true;
  if (handRoutine) StopRoutine(*handRoutine);
  handRoutine.reset();
  Destroy();
  ReportEvent_pageQuitClick();
}

void InstallGuessColorViews() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXGuessColorView>("QXGuessColorView");
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
