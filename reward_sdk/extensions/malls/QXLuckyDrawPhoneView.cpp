/*
 * Runs the phone draw's page: wheel, task rows, counters, prize window and first-time guide. Awake
 * takes over the model's data, wires the controls and fills the board. A tap on the draw button
 * asks LuckyDrawRules what to do, the chosen entry goes into drawIndex, and when the wheel stops
 * the panel's callback uses it to show and credit the prize. Counters are read from
 * LuckyDrawRules, so a change appears only after Refresh. While isGuideing holds, guideTaget names
 * the one control that reacts.
 */
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneView.h"

#include <algorithm>

#include "frame/language/LanguagesTool.h"
#include "frame/resources/LoadUtils.h"
#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ScrollRect.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/net/SDKTool.h"
#include "reward_sdk/core/platform/PlatformUtil.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/LuckyDrawTaskItem.h"
#include "reward_sdk/extensions/malls/LuckyDrawTicker.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawRuleView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;

namespace {

std::string Text(const std::string& key) { return LanguagesTool::Ins().GetTextByKey(key); }

// The page's texts carry the server's titles and descriptions: shown as written, markup included.
void SetText(engine::GameObject* o, const std::string& text) {
  if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->SetText(engine::EscapeRichText(text));
}
// Accepts null, so the result of a failed lookup can be passed straight in, and leaves an object
// alone that is already in the wanted state.
void Show(engine::GameObject* o, bool on) {
  if (o && o->activeSelf() != on) o->SetActive(on);
}
engine::GameObject* Child(engine::GameObject* o, const char* name) { return o ? o->FindDeep(name) : nullptr; }

constexpr const char* kGuideKey = "LUCKY_DRAW_PHONE_GUIDE";

}  // namespace

void QXLuckyDrawPhoneView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXLuckyDrawPhoneView>("QXLuckyDrawPhoneView");
  QXLuckyDrawRuleView::Install();
}

// Searches at each call and gives null for an unknown key or a template without the collector, so
// callers have to cope with null.
engine::GameObject* QXLuckyDrawPhoneView::Ref(const char* key) const {
  auto* refs = GetComponent<engine::ReferenceCollector>();
  return refs ? refs->GetObject(key) : nullptr;
}

engine::GameObject* QXLuckyDrawPhoneView::GuideCanvas(int i) const {
  return Ref(("guideCanvas" + std::to_string(i)).c_str());
}

void QXLuckyDrawPhoneView::Awake() {
  QXExtendsView::Awake();
  SDKExtendsReport::Report("lucky_draw_page_show");
  // The guide later places its canvases relative to this order.
  if (auto* c = GetComponent<engine::Canvas>()) sortingOrder = c->sortingOrder();
  auto& model = QXLuckyDrawPhoneModel::Instance();
  // Without fetched data both members keep their defaults, and the page opens with an empty prize
  // list.
  if (const auto* data = model.CommonData<LuckyDrawData>()) {
    lazadaBean = data->lazadaBean;
    luckyDrawPhone = engine::json::ReadRecord<LuckyDrawPhone>(data->config);
  }
  model.rules().ResetActivity(luckyDrawPhone.title);
  // Taps, tweens, videos and replies can all outlast the page, so their callbacks hold this Ref
  // and check it.
  engine::Ref<QXLuckyDrawPhoneView> self(this);
  auto bind = [&](const char* key, void (QXLuckyDrawPhoneView::*action)()) {
    engine::GameObject* o = Ref(key);
    if (auto* b = o ? o->GetOrAddComponent<engine::Button>() : nullptr)
      b->onClick.AddListener([self, action] {
        if (auto* v = self.get()) (v->*action)();
      });
  };
  bind("close", &QXLuckyDrawPhoneView::CloseView);
  bind("TipsOk", &QXLuckyDrawPhoneView::TipsOkEvent);
  bind("peraturanBtn", &QXLuckyDrawPhoneView::PeraturanBtnClick);
  bind("drawBtn", &QXLuckyDrawPhoneView::DrawBtnClick);
  if (engine::GameObject* g = Ref("guideButton"))
    g->GetOrAddComponent<engine::Button>()->onClick.AddListener([self] {
      if (auto* v = self.get()) v->OnNextGuide(v->Ref("guideButton"));
    });
  // Runs before the guide check and the first Refresh below read the counters.
  model.rules().DailyCheck();
  if (engine::GameObject* board = Ref("board")) {
    auto* panel = board->GetOrAddComponent<RotaryTablePanel>();
    if (engine::GameObject* t = Ref("jumpTgl")) panel->jumpTgl = t->GetComponent<engine::Toggle>();
    panel->Init();
    panel_ = panel;
  }
  luckyDrawTasks = LuckyDrawRules::Tasks(lazadaBean.show, Text);
  // TaskInit: a row per task; a row without one is hidden.
  for (size_t i = 0; i < 2; ++i) {
    engine::GameObject* row = Ref(i == 0 ? "task0" : "task1");
    if (!row) continue;
    if (i >= luckyDrawTasks.size()) {
      Show(row, false);
      continue;
    }
    auto* item = row->GetOrAddComponent<LuckyDrawTaskItem>();
    // The index is captured, not the task, because Refresh keeps changing the progress stored in
    // luckyDrawTasks.
    item->Init(luckyDrawTasks[i], [self, i] {
      if (auto* v = self.get()) v->TaskAction(i);
    });
    luckyDrawTaskItems.emplace_back(item);
  }
  if (auto* panel = panel_.get()) {
    auto playing = [self](bool on) {
      if (auto* v = self.get()) v->DrawBtnPlayAction(on);
    };
    panel->SetPlayingAction(playing, [self](bool on) {
      // A three-stop run (a developer aid) wins nothing.
      if (auto* v = self.get()) {
        // An index of -1 keeps ShowTipsView from opening the window for the prize of an earlier
        // run.
        v->drawIndex = -1;
        v->DrawBtnPlayAction(on);
      }
    });
  }
  // Stored in the model because the ticker and the guide's second bubble read them there; hence
  // before TweenInit.
  model.title1 = luckyDrawPhone.phoneTitle;
  model.title2 = luckyDrawPhone.lazadaTitle;
  SetText(Ref("title"), luckyDrawPhone.title);
  const auto& entries = luckyDrawPhone.lotteryProbabilities;
  for (int i = 0; panel_ && i < panel_->cellCount(); ++i) {
    engine::GameObject* cell = panel_->cell(i)->gameObject();
    // Cells beyond the prize list keep the template's content: with 8 cells and 6 entries, cells 6
    // and 7 stay as they are.
    if (i >= static_cast<int>(entries.size())) continue;
    const auto& e = entries[static_cast<size_t>(i)];
    SetText(Child(cell, "Text"), e.Des);
    if (!e.Icon.empty())
      if (auto* icon = Child(cell, "icon")) LoadUtils::SetImage(e.Icon, icon->GetComponent<engine::Image>());
  }
  if (!luckyDrawPhone.phoneIcon.empty())
    if (auto* o = Ref("phoneIcon")) LoadUtils::SetImage(luckyDrawPhone.phoneIcon, o->GetComponent<engine::Image>());
  if (!luckyDrawPhone.lazadaIcon.empty())
    if (auto* o = Ref("lazadaIcon")) LoadUtils::SetImage(luckyDrawPhone.lazadaIcon, o->GetComponent<engine::Image>());
  Show(Ref("TipsView"), false);
  Show(Ref("toast"), false);
  Show(Ref("guidemask"), false);
  Refresh();
  TweenInit();
  if (engine::GameObject* guang = Child(Ref("TipsView"), "guang"))
    tw::DOLocalRotate(guang->transform(), {0, 0, 40}, 3).SetEase(tw::Ease::Linear).SetLoops(-1, tw::LoopType::Restart);
  // The guide needs a sixth prize to stop on and a draw to make; without them it waits for a later opening.
  if (engine::KeyValueStore::GetInt(kGuideKey) == 0 && GuideCanDraw()) {
    // Marked at the start and not at the end, so a guide cut short is not shown again.
    engine::KeyValueStore::SetInt(kGuideKey, 1);
    StartGuide();
  }
}

void QXLuckyDrawPhoneView::Refresh() {
  int keys = LuckyDrawRules::keyCount();
  SetText(Ref("keyTxt"), std::to_string(keys));
  engine::GameObject* draw = Ref("drawBtn");
  // The sign on the button tells what the next draw costs: a key while there is one, otherwise a
  // video.
  Show(Child(draw, "keyImg"), keys > 0);
  Show(Child(draw, "adsImg"), keys <= 0);
  // The counters against their targets; a redeem button is greyed ("NoClick") below its target.
  auto counter = [&](const char* name, const char* count, const char* bar, const std::string& title, int have, int target,
                     const char* redeem) {
    SetText(Ref(name), title);
    Show(Child(Ref(redeem), "NoClick"), have < target);
    // With 3 of 10 collected the text reads 3/10, the bar fills to 0.3 and the redeem button stays
    // grey. The cast below must come before the division, as whole numbers would give 0 until the
    // target is reached.
    SetText(Ref(count), std::to_string(have) + "/" + std::to_string(target));
    if (auto* o = Ref(bar))
      if (auto* img = o->GetComponent<engine::Image>()) img->SetFillAmount(static_cast<float>(have) / target);
  };
  counter("phoneInfoTxt", "phoneInfoCountTxt", "phonePrecent", luckyDrawPhone.phoneTitle, LuckyDrawRules::phonekey(),
          LuckyDrawRules::kPhoneTarget, "phoneRedeemBtn");
  counter("lazadaInfoTxt", "lazadaCountTxt", "lazadaPrecent", luckyDrawPhone.lazadaTitle, LuckyDrawRules::lazadakey(),
          LuckyDrawRules::kPartnerTarget, "lazadaRedeemBtn");
  for (size_t i = 0; i < luckyDrawTaskItems.size() && i < luckyDrawTasks.size(); ++i) {
    auto& task = luckyDrawTasks[i];
    // A task holds just a copy of its progress, so it is renewed from the counters before its row
    // is drawn. Type 0 is the partner visit, the other one the sign-in.
    task.TaskProgress = task.TaskType == 0 ? LuckyDrawRules::lazadaCount() : LuckyDrawRules::signCount();
    if (auto* item = luckyDrawTaskItems[i].get()) item->Refresh(task);
  }}

// Outside the guide each control passes. During it only the object the guide points at does, and a
// null target is refused, so an absent control cannot match an empty guideTaget.
bool QXLuckyDrawPhoneView::GuideAllows(engine::GameObject* target) const {
  return !isGuideing || (target && guideTaget.get() == target);
}

bool QXLuckyDrawPhoneView::GuideCanDraw() const {
  const auto& entries = luckyDrawPhone.lotteryProbabilities;
  // The guide's draw stops on a fixed entry counted from 0, so the list must be longer than that
  // index: index 5 needs at least 6 entries. It also needs a key in hand and a draw left for
  // today.
  return panel_ && LuckyDrawRules::Fits(entries, panel_->cellCount()) &&
         static_cast<int>(entries.size()) > LuckyDrawRules::kGuideEntry && LuckyDrawRules::keyCount() >= 1 &&
         LuckyDrawRules::EveryDayDrawCount() > 0;
}

void QXLuckyDrawPhoneView::DrawBtnClick() {
  auto* panel = panel_.get();
  // Taps are dropped while the wheel turns or a video runs, since a second draw would overwrite
  // the drawIndex the first still needs.
  if (!panel || lockView || videoRunning_) return;
  auto& rules = QXLuckyDrawPhoneModel::Instance().rules();
  engine::GameObject* draw = Ref("drawBtn");
  // The rules choose the action and the page carries it out. The last argument is true only when
  // the guide is pointing at this very button.
  auto d = rules.Draw(luckyDrawPhone.lotteryProbabilities, panel->cellCount(), panel->IsOnClickPlaying(), isGuideing,
                      isGuideing && guideTaget.get() == draw);
  if (d.toast) ShowToast(Text("PhoneToast"));
  if (d.report) SDKExtendsReport::Report("lucky_draw_click");
  if (d.action == LuckyDrawRules::DrawAction::GuideStop) {
    Show(Ref("hand"), false);
    Show(Ref("mask"), false);
    Show(Ref("TextBg"), false);
    Refresh();
    drawIndex = LuckyDrawRules::kGuideEntry;
    // Entries count from 0 and the panel's stops from 1, so entry 5 is stop 6.
    panel->OnClickDrawFun(drawIndex + 1);
  } else if (d.action == LuckyDrawRules::DrawAction::Pick) {
    Refresh();
    RunPick();
  } else if (d.action == LuckyDrawRules::DrawAction::Video) {
    videoRunning_ = true;
    // The reward and the closing of the video arrive as separate callbacks, so they share this
    // flag. Either finish callback sets it, but the pick waits for close, when the page is in view
    // again.
    auto earned = std::make_shared<bool>(false);
    engine::Ref<QXLuckyDrawPhoneView> self(this);
    // A video that fails to load or show must release videoRunning_ too, or the draw button would
    // stay dead.
    auto end = [self] {
      if (auto* v = self.get()) v->videoRunning_ = false;
    };
    core::AdModel::Play("LuckyDrawPhone", core::AdType::reward, core::BannerType::size_smart,
                        {{core::adCallbackType::playFinish, [earned] { *earned = true; }},
                         {core::adCallbackType::rewardFinish, [earned] { *earned = true; }},
                         {core::adCallbackType::loadFail, end},
                         {core::adCallbackType::willShowFail, end},
                         {core::adCallbackType::close, [self, earned] {
                            auto* v = self.get();
                            if (!v) return;
                            v->videoRunning_ = false;
                            if (*earned) v->RunPick();
                          }}});
  }
}

void QXLuckyDrawPhoneView::RunPick() {
  auto* panel = panel_.get();
  if (!panel) return;
  drawIndex = QXLuckyDrawPhoneModel::Instance().rules().Pick(luckyDrawPhone.lotteryProbabilities);
  // A negative pick leaves the wheel still, and with it no prize window opens.
  if (drawIndex >= 0) panel->OnClickDrawFun(drawIndex + 1);
}

// The panel calls this with true when a run starts and false when it ends. In between, the two
// flags block draws, task taps and closing the page.
void QXLuckyDrawPhoneView::DrawBtnPlayAction(bool playing) {
  lockView = playing;
  isLockView = playing;
  if (playing) return;
  // Has to come before the guide moves on, because the check below looks at whether the window
  // opened. With a window the guide steps once, to its confirm button; without one it steps twice,
  // past that button to the next bubble.
  ShowTipsView(drawIndex);
  if (isGuideing && guideTaget.get() == Ref("drawBtn")) {
    NextGuide();
    // A prize without tips leaves nothing to confirm: the guide goes on to its next bubble.
    if (!(Ref("TipsView") && Ref("TipsView")->activeSelf())) NextGuide();
  }
  // Credited only when the wheel has stopped, so the counters do not give the prize away
  // beforehand; Refresh then brings them up to date.
  LuckyDrawRules::Credit(luckyDrawPhone.lotteryProbabilities, drawIndex);
  Refresh();
}

void QXLuckyDrawPhoneView::Update() {
  // Counts only while a toast is up, so the hiding happens once, in the frame where the time runs
  // out. Another toast in the meantime sets the full time again.
  if (toastLeft_ > 0 && (toastLeft_ -= engine::Time::deltaTime()) <= 0) Show(Ref("toast"), false);
}

void QXLuckyDrawPhoneView::ShowTipsView(int index) {
  const auto& entries = luckyDrawPhone.lotteryProbabilities;
  // An index outside the list, such as -1, and an entry of reward type 3 open no window.
  if (index < 0 || index >= static_cast<int>(entries.size()) || entries[static_cast<size_t>(index)].RewardType == 3) return;
  const auto& e = entries[static_cast<size_t>(index)];
  Show(Ref("TipsView"), true);
  SetText(Ref("TipsText"), e.Des);
  if (!e.Icon.empty())
    if (auto* o = Ref("TipsIcon")) LoadUtils::SetImage(e.Icon, o->GetComponent<engine::Image>());
}

void QXLuckyDrawPhoneView::TipsOkEvent() {
  engine::GameObject* ok = Ref("TipsOk");
  // Checked before NextGuide, which moves guideTaget on; in the reverse order the button the guide
  // points at would be refused.
  if (!GuideAllows(ok)) return;
  if (isGuideing) NextGuide();
  Show(Ref("TipsView"), false);
  if (auto* panel = panel_.get()) panel->RePrepare();
}

void QXLuckyDrawPhoneView::PeraturanBtnClick() {
  if (!GuideAllows(Ref("peraturanBtn"))) return;
  if (isGuideing) NextGuide();
  QXLuckyDrawPhoneRuleModel::Instance().Show(nullptr);
}

void QXLuckyDrawPhoneView::ShowToast(const std::string& text) {
  Show(Ref("toast"), true);
  SetText(Ref("toastTxt"), text);
  toastLeft_ = kToastSeconds;
}

void QXLuckyDrawPhoneView::TaskAction(size_t row) {
  if (row >= luckyDrawTasks.size() || lockView) return;
  engine::GameObject* rowObj = Ref(row == 0 ? "task0" : "task1");
  if (!GuideAllows(Child(rowObj, "redeemButton"))) return;
  if (isGuideing) NextGuide();
  const auto& task = luckyDrawTasks[row];
  // The sign-in takes effect on the spot. The partner visit only sets isClickLazada and opens the
  // partner; its confirmation is asked for in lazadaQuery once the app regains focus.
  if (task.TaskType == 1) {
    LuckyDrawRules::SignIn();
  } else {
    isClickLazada = true;
    core::SDKTool::PingUrl(lazadaBean.clickTrackingUrl);
    core::PlatformUtil::GetInstance().OpenLazada(lazadaBean.deeplink, lazadaBean.clickUrl);
  }
  SDKExtendsReport::Report("lucky_draw_task_claim", SDKExtendsReport::Values{{"task_id", std::to_string(task.TaskType)}});
  Refresh();
}

// Makes one pass of the ticker: writes a line, waits for its layout, moves it from right to left
// and calls itself again at the end, for as long as the page exists.
void QXLuckyDrawPhoneView::TweenInit() {
  engine::GameObject* o = Ref("tweenTxt");
  auto* text = o ? o->GetComponent<engine::Text>() : nullptr;
  if (!text) return;
  const auto& model = QXLuckyDrawPhoneModel::Instance();
  std::string currency = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.currency : "";
  text->SetText(engine::EscapeRichText(LuckyDrawTicker::Line(currency, Text("obtain"), model.title1, model.title2,
                                                              engine::Settings::GetString("support.tickerMailDomain"))));
  engine::Ref<QXLuckyDrawPhoneView> self(this);
  engine::Ref<engine::Text> ticker(text);
  // The text's width is known once it has been laid out.
  tw::DelayedCall(0.2f, [self, ticker] {
    auto* t = ticker.get();
    if (!self.get() || !t) return;
    float half = t->preferredWidth() / 2;
    engine::Transform& tr = t->gameObject()->transform();
    tr.SetSizeDelta({half * 2, tr.sizeDelta().y});
    engine::Vec3 p = tr.localPosition();
    // With a centred pivot and a half width of 150, the centre starts at kTickerHalfWidth + 150,
    // which puts the left edge at kTickerHalfWidth. At the end the right edge lies 20 units beyond
    // -kTickerHalfWidth. The duration is fixed, so longer lines move faster.
    tr.SetLocalPosition({half + kTickerHalfWidth, p.y, p.z});
    tw::DOLocalMoveX(tr, -(half + kTickerHalfWidth + 20), kTickerSeconds).SetEase(tw::Ease::Linear).OnComplete([self] {
      if (auto* v = self.get()) v->TweenInit();
    });
  });
}

// Raises one guide canvas just above the page's own order; with on false it falls back to the
// sorting of its parent.
void QXLuckyDrawPhoneView::Lift(int i, bool on) {
  engine::GameObject* o = GuideCanvas(i);
  auto* c = o ? o->GetComponent<engine::Canvas>() : nullptr;
  if (!c) return;
  c->SetOverrideSorting(on);
  if (on) c->SetSortingOrder(sortingOrder + 1);
}

void QXLuckyDrawPhoneView::Bubble(const std::string& text, int pos) {
  Show(Ref("TextBg"), true);
  SetText(Ref("guideText"), text);
  TalkWindowPos(pos);
}

// Moves the bubble vertically only: 0 is a quarter of the parent's height up, 1 the middle,
// anything else a quarter down. For a height of 1600 that gives y 400, 0 or -400.
void QXLuckyDrawPhoneView::TalkWindowPos(int p) {
  engine::GameObject* bubble = Ref("TextBg");
  engine::GameObject* parent = bubble ? bubble->parent() : nullptr;
  if (!parent) return;
  float quarter = parent->transform().rect().height / 4;
  engine::Vec3 at = bubble->transform().localPosition();
  bubble->transform().SetLocalPosition({at.x, p == 0 ? quarter : p == 1 ? 0 : -quarter, at.z});
}

// Pointing and permission go together: the object under the hand becomes the one GuideAllows lets
// through. If the hand or the target is absent, the earlier guideTaget stays.
void QXLuckyDrawPhoneView::HandOn(engine::GameObject* target) {
  engine::GameObject* hand = Ref("hand");
  if (!hand || !target) return;
  Show(hand, true);
  hand->transform().SetPosition(target->transform().position());
  guideTaget = target;
}

// Takes a normalized position, 0 for the bottom and 1 for the top, and stops any inertia that
// would carry the list away from it.
void QXLuckyDrawPhoneView::ScrollTo(float y) {
  engine::GameObject* o = Ref("viewScrollRect");
  if (auto* s = o ? o->GetComponent<engine::ScrollRect>() : nullptr) {
    s->StopMovement();
    s->SetVerticalNormalizedPosition(y);
  }
}

void QXLuckyDrawPhoneView::StartGuide() {
  // Canvases 6, 7 and 8 are placed 1, 2 and 3 above the page's order for the whole guide, whereas
  // 0 to 5 are raised one at a time by Lift.
  for (int i = 6; i <= 8; ++i)
    if (auto* c = GuideCanvas(i) ? GuideCanvas(i)->GetComponent<engine::Canvas>() : nullptr) {
      c->SetOverrideSorting(true);
      c->SetSortingOrder(sortingOrder + i - 5);
    }
  isGuideing = true;
  guideIndex = 0;
  // Scrolling by hand would move the highlighted controls away from under the hand, so it is off
  // until CloseGuide.
  if (auto* s = Ref("viewScrollRect") ? Ref("viewScrollRect")->GetComponent<engine::ScrollRect>() : nullptr)
    s->vertical = false;
  Show(Ref("guidemask"), true);
  Lift(0, true);
  Bubble(StringUtils::Format(Text("PhoneGuide0"), {std::to_string(LuckyDrawRules::kDrawsPerDay)}), 0);
  Show(Ref("hand"), false);
  // The opening bubble has no control of its own to tap; guideButton takes the guide on through
  // OnNextGuide.
  guideTaget = Ref("guideButton");
  ScrollTo(0);
  Show(Ref("mask"), true);
}

void QXLuckyDrawPhoneView::OnNextGuide(engine::GameObject* button) {
  if (isGuideing && button && guideTaget.get() == button) NextGuide();
}

// guideIndex names the step being left. Case 0 goes from the opening bubble to the draw button, 1
// to the prize window's confirm button, 2 and 3 to the next two bubbles, 4 to the rules button,
// and the following call ends the guide. Each of these cases lowers the canvas of its own number,
// raises the next and, through HandOn or directly, names the control that triggers the step after
// it.
void QXLuckyDrawPhoneView::NextGuide() {
  if (!isGuideing) return;
  Show(Ref("mask"), true);
  switch (guideIndex) {
    case 0:
      Lift(0, false), Lift(1, true);
      Show(Ref("TextBg"), false);
      HandOn(Ref("drawBtn"));
      break;
    case 1:
      Lift(1, false), Lift(2, true);
      Show(Ref("TextBg"), false);
      HandOn(Ref("TipsOk"));
      break;
    case 2:
      Lift(2, false), Lift(3, true);
      Bubble(StringUtils::Format(Text("PhoneGuide1"), {QXLuckyDrawPhoneModel::Instance().title1}), 1);
      ScrollTo(1);
      Show(Ref("hand"), false);
      guideTaget = Ref("guideButton");
      break;
    case 3:
      Lift(3, false), Lift(4, true);
      Bubble(Text("PhoneGuide2"), 0);
      Show(Ref("hand"), false);
      guideTaget = Ref("guideButton");
      break;
    case 4:
      Lift(4, false), Lift(5, true);
      Show(Ref("TextBg"), false);
      HandOn(Ref("peraturanBtn"));
      break;
    default:
      Lift(5, false);
      CloseGuide();
      return;
  }
  ++guideIndex;
}

// Gives scrolling back and lifts the restriction: with isGuideing false, GuideAllows lets each
// control through again.
void QXLuckyDrawPhoneView::CloseGuide() {
  if (auto* s = Ref("viewScrollRect") ? Ref("viewScrollRect")->GetComponent<engine::ScrollRect>() : nullptr)
    s->vertical = true;
  Show(Ref("guidemask"), false);
  isGuideing = false;
  guideTaget = nullptr;
}

void QXLuckyDrawPhoneView::OnApplicationFocus(bool focused) {
  if (focused) lazadaQuery();
}

void QXLuckyDrawPhoneView::lazadaQuery() {
  if (!LuckyDrawRules::NeedsVisitCheck(isClickLazada, lazadaBean.show)) return;
  auto& model = QXLuckyDrawPhoneModel::Instance();
  model.ShowLoading();
  engine::Ref<QXLuckyDrawPhoneView> self(this);
  const std::string prefix = "<color=#FF0000>获取lazada广告配置失败</color> 返回结果=";
  core::SDKTool::Start(core::SDKTool::SendGetRequest(
      core::FrameConst::ServerHost() + "/api/game/lazada/query", std::nullopt,
      [self, prefix](const std::string& body) {
        // Called on the model rather than the page, so the loading display goes away even if the
        // page was closed during the request.
        QXLuckyDrawPhoneModel::Instance().HideLoading();
        auto envelope = core::SDKTool::ParseEnvelope(body);
        if (!envelope || envelope->code != 0) {
          engine::log::Debug(prefix + (envelope ? envelope->msg : "malformed reply"));
          return;
        }
        // The confirmation is recorded whether or not the page still exists; only the redraw needs
        // it. A count of zero or data that is not a number changes nothing.
        if (envelope->data.is_number() && envelope->data.get<double>() > 0 && LuckyDrawRules::VisitConfirmed())
          if (auto* v = self.get()) v->Refresh();
      },
      [prefix](const std::string& error) {
        QXLuckyDrawPhoneModel::Instance().HideLoading();
        engine::log::Debug(prefix + error);
      }));
}

void QXLuckyDrawPhoneView::CloseView() {
  // No guide step points at the close button, so the page stays open until the guide ends. A
  // turning wheel blocks closing as well, because the prize is credited only when it stops.
  if (!GuideAllows(Ref("close")) || lockView || isLockView || (panel_ && panel_->IsOnClickPlaying())) return;
  ReportEvent_pageQuitClick();
  Destroy();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
