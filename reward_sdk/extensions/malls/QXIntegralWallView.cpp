/*
 * Shows the offer wall's entries as cards and keeps them and the cash block in step with
 * QXIntegralWallModel, which holds the data. Awake resolves the template's references and builds
 * the cards; Reload asks the model again and lets UpdateGames reuse the cards that still fit.
 * Scroll position, guide and the jump to a wanted game wait for RefreshTaskItemContent, which
 * RefreshLater runs shortly after each build. On a return to the app, isLeave, watchAd and
 * videoMissed_ together decide whether the list is reloaded.
 */
#include "reward_sdk/extensions/malls/QXIntegralWallView.h"

#include <vector>

#include "frame/language/LanguagesTool.h"
#include "frame/resources/GifImage.h"
#include "frame/resources/LoadUtils.h"
#include "frame/utils/ColorUtils.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/BannerCarousel.h"
#include "reward_sdk/extensions/malls/QXGuideView_IntegralWall.h"
#include "reward_sdk/extensions/malls/QXIntegralWallItem.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallHomeView.h"
#include "reward_sdk/extensions/malls/QXIntegralWallRuleModel.h"
#include "reward_sdk/extensions/malls/QXIntegralWallRuleView.h"
#include "reward_sdk/scenes/TemplateRefs.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;

namespace {

// Empty without login info; amounts then appear without a currency sign.
std::string Symbol() { return core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.symbol : ""; }

std::string Amount(double amount) {
  return "<color=#069A17>" + Symbol() + core::DoubleExtensions::ToCurrencyString(amount, true) + "</color>";
}

std::string CanWithdrawText(double amount) { return LanguagesTool::Ins().GetTextByKey("GET") + ":" + Amount(amount); }

// Compares just the last three characters, case included: "a.gif" matches, while "a.GIF" or
// "a.gif?x=1" is treated as a still picture.
bool EndsWithGif(const std::string& url) { return url.size() >= 3 && url.compare(url.size() - 3, 3, "gif") == 0; }

}  // namespace

void QXIntegralWallView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXIntegralWallView>("QXIntegralWallView");
  RegisterViewComponent<QXIntegralWallItem>("QXIntegralWallItem");
  RegisterViewComponent<QXGuideView_IntegralWall>("QXGuideView_IntegralWall");
  QXIntegralWallRuleView::Install();
  QXIntegralWallHomeView::Install();
}

void QXIntegralWallView::Awake() {
  QXExtendsView::Awake();
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  closeBtn = refs->Get<engine::Button>("closeBtn");
  helpBtn = refs->Get<engine::Button>("helpBtn");
  withdrawBtn = refs->Get<engine::Button>("withdrawBtn");
  GameItem = refs->GetResource("GameItem");
  OKSpinItem = refs->GetResource("OKSpinItem");
  GameItemContent = refs->GetObject("GameItemContent");
  ScrollRect = refs->Get<engine::ScrollRect>("ScrollRect");
  WithdrawObj = refs->GetObject("WithdrawObj");
  CanWithdrawTxt = refs->Get<engine::Text>("CanWithdrawTxt");
  TotalWithdrawTxt = refs->Get<engine::Text>("TotalWithdrawTxt");
  takeText = refs->Get<engine::Text>("takeText");

  // Listeners hold a Ref instead of this, because the withdrawal's callback can run after the page
  // has been destroyed; get() then gives null and the update is skipped.
  engine::Ref<QXIntegralWallView> self(this);
  if (auto* b = closeBtn.get())
    b->onClick.AddListener([self] {
      QXIntegralWallView* v = self.get();
      if (!v || v->isLockView) return;
      v->Destroy();
      v->ReportEvent_pageQuitClick();
    });
  if (auto* b = helpBtn.get()) b->onClick.AddListener([] { QXIntegralWallRuleModel::Instance().Show(ViewListener{}); });
  if (auto* b = withdrawBtn.get())
    b->onClick.AddListener([self] {
      QXIntegralWallModel::Instance().Withdraw([self] {
        if (QXIntegralWallView* v = self.get()) v->UpdateWithdrawInfo();
      });
    });
  // Comes last, as it works on the references resolved above.
  UpdateGames(false);
}

// Gives null when the container, the template or the instance is lacking; UpdateGames then simply
// goes on to the next entry.
engine::GameObject* QXIntegralWallView::MakeOtherCard(const QXOtherItem& entry) {
  engine::GameObject* content = GameItemContent.get();
  engine::GameObject* card = content && !OKSpinItem.empty() ? engine::Template::Instantiate(OKSpinItem, content) : nullptr;
  if (!card) return nullptr;
  card->SetActive(true);
  std::string url = entry.image;
  // For OkSpin a configured picture takes precedence, and the entry's own remains the fallback
  // when none is set.
  if (entry.type == "OkSpin")
    if (std::string material = core::ConfigManager::Instance().GetOkSpinOfferWallUrl(); !material.empty()) url = material;
  engine::GameObject* still = card->FindDeep("banner");
  engine::GameObject* animated = card->FindDeep("banner_gif");
  // The template has one child for a still picture and one for an animation; the link's ending
  // decides which of them is shown.
  const bool gif = EndsWithGif(url);
  if (still) still->SetActive(!gif);
  if (animated) animated->SetActive(gif);
  if (!url.empty()) {
    if (gif && animated)
      animated->GetOrAddComponent<GifImage>()->SetGifFromUrl(url);
    else if (still)
      LoadUtils::SetImage(url, still->GetComponent<engine::Image>());
  }
  auto* button = card->GetOrAddComponent<engine::Button>();
  engine::Ref<QXIntegralWallView> self(this);
  // The entry is captured by value, so the tap does not depend on the model's list, which a reload
  // can replace. A card kept by a later UpdateGames also keeps this listener and its entry.
  button->onClick.AddListener([self, entry] {
    if (QXIntegralWallView* v = self.get()) v->OtherClick(entry);
  });
  return card;
}

// OkSpin opens through the platform layer with the configured placement, or an empty one when none
// is set. Other entries open their link, and an id that BannerCarousel finds in it is added to the
// report. The click is reported even when the device refuses the link.
void QXIntegralWallView::OtherClick(const QXOtherItem& entry) {
  SDKExtendsReport::Values values{{"bannerType", entry.type}, {"showPos", "offerwall"}};
  if (entry.type == "OkSpin") {
    const auto& placement = core::ConfigManager::Instance().offerWallItem;
    core::PlatformUtil::GetInstance().OpenOKSpin(placement ? placement->Placement : "");
  } else {
    if (auto aId = BannerCarousel::QuilletAId(entry.url)) values["a_id"] = *aId;
    if (!engine::Device::OpenURL(entry.url)) engine::log::Error("offer wall: link refused: " + entry.url);
  }
  SDKExtendsReport::Report("Integral_Wall_Other_click", values);
}

void QXIntegralWallView::UpdateGames(bool isUpdate) {
  engine::GameObject* content = GameItemContent.get();
  const auto* entries = QXIntegralWallModel::Instance().CommonData<std::vector<QXIntegralEntry>>();
  if (!content || !entries) return;
  std::vector<engine::GameObject*> old;
  // Starts at 1 because child 0 belongs to the template, not to an entry. Leaving out destroyed
  // children that are still listed makes old[k] the card at entry k's position.
  for (size_t i = 1; i < content->childCount(); ++i)
    if (engine::GameObject* c = content->child(i); c->IsAlive()) old.push_back(c);
  bool fresh = !isUpdate;  // from here on every card is new
  // After this call the loop must not reuse old cards, as they are destroyed; fresh sees to that.
  // Example: old cards game, game, OKSpin and new entries game, OKSpin, game. Position 0 is
  // reused, at position 1 the last two cards go, and positions 1 and 2 are made anew.
  auto dropFrom = [&](size_t k) {
    for (size_t i = k; i < old.size(); ++i) old[i]->Destroy();
    fresh = true;
  };
  if (!isUpdate) dropFrom(0);
  const std::string& target = QXIntegralWallModel::Instance().targetPrdid;
  for (size_t k = 0; k < entries->size(); ++k) {
    engine::GameObject* existing = !fresh && k < old.size() ? old[k] : nullptr;
    if (const auto* other = std::get_if<QXOtherItem>(&(*entries)[k])) {
      // Sent on each pass, whether the card is new or kept.
      SDKExtendsReport::Report("Integral_Wall_Other_show",
                               SDKExtendsReport::Values{{"bannerType", other->type}, {"showPos", "offerwall"}});
      // A card's kind is read from its object's name, here and for games below. Templates whose
      // names lack these words would make every update a mismatch and rebuild the list.
      if (existing && existing->name().find("OKSpin") != std::string::npos) continue;
      if (existing) dropFrom(k);
      MakeOtherCard(*other);
      continue;
    }
    const auto& game = std::get<QXIntegralItem>((*entries)[k]);
    engine::GameObject* card = existing && existing->name().find("IntegralWallItem") != std::string::npos ? existing : nullptr;
    if (!card) {
      if (existing) dropFrom(k);
      card = GameItem.empty() ? nullptr : engine::Template::Instantiate(GameItem, content);
    }
    auto* item = card ? card->GetComponent<QXIntegralWallItem>() : nullptr;
    if (!item) continue;
    card->SetActive(true);
    item->ShowContent(this, game);
    // Merely noted here; the scrolling has to wait until the layout has given the card its
    // position.
    if (!target.empty() && target == game.prdId) targetItem = item;
  }
  // Still not fresh means that no position mismatched, so only a surplus at the end is left: with
  // 5 old cards and 3 entries, those at 3 and 4 go.
  if (!fresh && entries->size() < old.size()) dropFrom(entries->size());
  StartRoutine(RefreshLater());
  UpdateWithdrawInfo();
}

// The scroll position and the cards' places depend on the finished set of cards, so they are
// handled after a short wait and not inside UpdateGames.
engine::Routine QXIntegralWallView::RefreshLater() {
  co_await engine::WaitSeconds(0.15);
  RefreshTaskItemContent();
}

void QXIntegralWallView::RefreshTaskItemContent() {
  engine::GameObject* content = GameItemContent.get();
  if (auto* scroll = ScrollRect.get()) scroll->SetNormalizedPosition(normalizedPosition);
  if (!content) return;
  // SnapTo reads the card's position and size, which are current only after this rebuild.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
  bool anyCard = false;
  for (size_t i = 1; i < content->childCount(); ++i)
    anyCard = anyCard || (content->child(i)->IsAlive() && content->child(i)->activeSelf());
  if (anyCard) QXGuideView_IntegralWall::ShowView(this);
  // The jump happens once. Clearing targetPrdid keeps the next rebuild from pulling the list back
  // to the same game.
  if (QXIntegralWallItem* card = targetItem.get()) {
    SnapTo(*card);
    targetItem = nullptr;
    QXIntegralWallModel::Instance().targetPrdid.clear();
  }
}

void QXIntegralWallView::SnapTo(QXIntegralWallItem& card) {
  engine::GameObject* content = GameItemContent.get();
  if (!content) return;
  const engine::Transform& t = card.transform();
  // Remaining scroll inertia would work against the tween below.
  if (auto* scroll = ScrollRect.get()) scroll->StopMovement();
  // The card's centre, whatever its pivot; the list moves so that the card's top meets the viewport's.
  const float centre = t.anchoredPosition().y + (0.5f - t.pivot().y) * t.size().y;
  // A card 200 high at y -300 with pivot 0.5 has its centre at -300 and its top at -200, so the
  // content moves to 300 - 100 = 200. With pivot 1 and y -200 the result is the same.
  tw::DOAnchorPos(content->transform(), {0, -centre - t.size().y / 2}, 0.5f);
}

// Reward type 1 is the cash mode; in another mode, or before a configuration exists, the block is
// hidden. The button is checked last, against the same amount that the text shows.
void QXIntegralWallView::UpdateWithdrawInfo() {
  const auto& config = QXIntegralWallModel::Instance().integralWallConfig;
  const bool cash = config && config->rewardType == 1;
  if (engine::GameObject* block = WithdrawObj.get()) block->SetActive(cash);
  if (!config) return;
  if (auto* t = CanWithdrawTxt.get()) t->SetText(CanWithdrawText(config->amount));
  if (auto* t = TotalWithdrawTxt.get())
    t->SetText(LanguagesTool::Ins().GetTextByKey("Total revenue") + Amount(config->totalAmount));
  CheckWithdrawBtn();
}

// One comparison drives the button, the label's outline colour and the event, so they agree. With
// a minimum of 10, an amount of 9.99 keeps the button closed in color2 and 10 opens it in color1.
// The event goes out at each check that finds it open.
void QXIntegralWallView::CheckWithdrawBtn() {
  const auto& config = QXIntegralWallModel::Instance().integralWallConfig;
  engine::Button* button = withdrawBtn.get();
  if (!config || !button) return;
  const bool open = CanWithdraw(*config);
  button->SetInteractable(open);
  const engine::Color color = ColorUtils::String2Color(open ? color1 : color2);
  if (engine::GameObject* label = button->gameObject()->Find("Text"))
    for (auto* outline : label->GetComponents<engine::Outline>()) outline->effectColor = color;
  if (open) SDKExtendsReport::Report("Integral_Wall_withdraw_show");
}

void QXIntegralWallView::UpdateWithdrawText(double addCoin, double allCoin) {
  engine::Text* take = takeText.get();
  engine::Text* can = CanWithdrawTxt.get();
  // Runs when the flight ends, or at once if either text is absent, so the model's amount is
  // updated in both cases. Until then the model keeps the old amount, and nothing is written if
  // the page has gone.
  auto done = [self = engine::Ref<QXIntegralWallView>(this), allCoin] {
    QXIntegralWallView* v = self.get();
    if (!v) return;
    if (auto& config = QXIntegralWallModel::Instance().integralWallConfig) config->amount = allCoin;
    if (auto* t = v->takeText.get()) t->SetText("");
    if (auto* t = v->CanWithdrawTxt.get()) t->SetText(CanWithdrawText(allCoin));
    v->CheckWithdrawBtn();
  };
  if (!take || !can) return done();
  take->SetText("+" + Symbol() + core::DoubleExtensions::ToCurrencyString(addCoin, true));
  tw::DOMove(take->transform(), can->transform().position(), 1.0f).OnComplete(done);
}

void QXIntegralWallView::Reload() {
  // The rebuilt list comes back where it is now.
  if (auto* scroll = ScrollRect.get()) normalizedPosition = scroll->normalizedPosition();
  engine::Ref<QXIntegralWallView> self(this);
  // No failure handler is given: the cards on screen then stay as they are.
  QXIntegralWallModel::Instance().ReqStar(
      [self] {
        if (QXIntegralWallView* v = self.get()) v->UpdateGames(true);
      },
      nullptr);
}

// With the app in the background, clearing watchAd at once would make the coming focus event
// reload the page, so the clearing is left to OnApplicationFocus. In the foreground there is no
// return to wait for.
void QXIntegralWallView::VideoMissed() {
  if (isLeave)
    videoMissed_ = true;
  else
    watchAd = false;
}

void QXIntegralWallView::OnApplicationFocus(bool focused) {
  if (!focused) {
    if (auto* scroll = ScrollRect.get()) normalizedPosition = scroll->normalizedPosition();
    isLeave = true;
    return;
  }
  // Has to precede the two lines below, because it needs watchAd as it stood during the absence.
  // Coming back from a missed video therefore does not reload, while the next return does. A focus
  // event without an earlier leave does nothing here.
  if (isLeave && !watchAd) Reload();
  isLeave = false;
  if (videoMissed_) watchAd = false, videoMissed_ = false;
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
