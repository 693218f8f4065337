/*
 * Runs the page on which a player spends earned shakes, or watches a video, to open three trees in
 * turn. The tree list and both shake counters live in QXChristmasTaskModel and are read again at
 * each redraw, while the page holds the tree on screen, the tree that may be shaken, the prizes
 * and the toast state. Start picks the opening tree, the click handlers change the counters or the
 * index, and RefreshTree then redraws from them. The handlers share isLockView: a shake or a video
 * sets it, and until it clears every click handler returns at once.
 */
#include "reward_sdk/extensions/tasks/QXChristmasTaskView.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Routine.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/QXChristmasBoxModel.h"
#include "reward_sdk/extensions/tasks/QXChristmasTaskModel.h"
#include "reward_sdk/scenes/QXRewardedVideo.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
namespace tw = engine::tween;

namespace {

std::string Lang(const char* key) { return LanguagesTool::Ins().GetTextByKey(key); }

// Returns a reference into the model's Config, or to a static empty list that outlives the call
// when there is no configuration. The reference is good only as long as that Config stays in
// place, so callers fetch it anew instead of storing it.
const std::vector<QXChristmasTree>& Trees() {
  static const std::vector<QXChristmasTree> none;
  const auto& config = QXChristmasTaskModel::Instance().Config;
  return config ? config->Trees : none;
}

const engine::Color kGrey{0.55f, 0.55f, 0.55f, 1};

// Both parameters are taken by value, so the coroutine frame owns its copy of fn while it is
// suspended.
engine::Routine AfterSeconds(float seconds, std::function<void()> fn) {
  co_await engine::WaitSeconds{seconds};
  fn();
}

}  // namespace

void QXChristmasTaskView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXChristmasTaskView>("QXChristmasTaskView");
}

engine::Text* QXChristmasTaskView::TextOf(const char* name) const {
  engine::GameObject* o = RefObject(name);
  return o ? o->GetComponent<engine::Text>() : nullptr;
}

// Empty without a login, in which case amounts are printed with no symbol.
std::string QXChristmasTaskView::Symbol() const {
  return core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.symbol : "";
}

void QXChristmasTaskView::Awake() {
  QXExtendsView::Awake();
  BindClick("closeBtn", &QXChristmasTaskView::OnCloseClick);
  BindClick("nextBtn", &QXChristmasTaskView::OnNextClick);
  BindClick("lastBtn", &QXChristmasTaskView::OnLastClick);
  BindClick("shakeBtn", &QXChristmasTaskView::OnShakeClick);
  BindClick("videoBtn", &QXChristmasTaskView::OnVideoClick);
}

// The order matters: RefreshTree prints _amounts and reads both indexes, so the prizes and the
// opening tree must be set before it runs. The page opens on the tree that may be shaken, hence
// the double assignment.
void QXChristmasTaskView::Start() {
  SDKExtendsReport::Report("tree_icon_pageshow");
  const std::string currency = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.currency : "";
  _amounts = QXChristmasTaskModel::Prizes(currency);
  if (engine::Text* t = TextOf("rewardText")) t->SetText(StringUtils::Format("{0}{1:N0}", {Symbol(), _amounts[2]}));
  currentIndex = unlockIndex = QXChristmasTaskModel::UnlockIndex(Trees(), QXChristmasTaskModel::Instance().HasShakeTimes());
  // The strip rests at x = 750 for tree 0, 0 for tree 1 and -750 for tree 2.
  if (engine::GameObject* strip = RefObject("treeContent"))
    strip->transform().SetAnchoredPosition({kTreeWidth - kTreeWidth * currentIndex, kStripY});
  RefreshButtons();
  RefreshTree();
  // The toast's resting height is taken here, before ShowToast has moved the object.
  if (engine::GameObject* toast = RefObject("toast")) yPos = toast->transform().anchoredPosition().y;
}

void QXChristmasTaskView::RefreshButtons() {
  if (engine::GameObject* b = RefObject("nextBtn")) b->SetActive(currentIndex < 2);
  if (engine::GameObject* b = RefObject("lastBtn")) b->SetActive(currentIndex > 0);
}

// Redraws whatever depends on the counters or the current index, so it has to run after each
// change of either. With fewer than three trees it changes nothing, which keeps
// trees[currentIndex] and the loop below within the list.
void QXChristmasTaskView::RefreshTree() {
  const auto& trees = Trees();
  if (trees.size() < 3) return;
  QXChristmasTaskModel& model = QXChristmasTaskModel::Instance();
  const int has = model.HasShakeTimes();
  const QXChristmasTree& tree = trees[currentIndex];
  if (engine::Text* t = TextOf("shakeText")) t->SetText(StringUtils::Format(Lang("times"), {model.CanShakeTimes()}));
  // Reaching the level exactly unlocks: with unlockLevel 10, 9 used shakes show "9/10" and 10 hide
  // the tips area.
  const bool locked = has < tree.unlockLevel;
  if (engine::Text* t = TextOf("tipsText")) {
    if (engine::GameObject* area = t->gameObject()->parent()) area->SetActive(locked);
    if (locked)
      t->SetText(StringUtils::Format(
          Lang("shake_time"), {StringUtils::Format("<color=\"#4AFB4A\">{0}/{1}</color>", {has, tree.unlockLevel})}));
  }
  if (engine::GameObject* b = RefObject("videoBtn")) b->SetActive(locked && tree.video == 1);
  // Only the tree at unlockIndex can be shaken, not the ones already passed. The button stays
  // visible with no shakes left, because OnShakeClick answers that case with a toast.
  if (engine::GameObject* b = RefObject("shakeBtn")) b->SetActive(currentIndex == unlockIndex);
  for (int i = 0; i < 3; ++i) {
    engine::GameObject* obj = RefObject(("Tree" + std::to_string(i)).c_str());
    if (!obj) continue;
    if (engine::GameObject* tips = obj->Find("Tips/Text"); tips && i == currentIndex)
      if (auto* t = tips->GetComponent<engine::Text>())
        t->SetText(StringUtils::Format(
            Lang("up_to"), {StringUtils::Format("<color=#FFED36>{0}{1:N0}!</color>", {Symbol(), _amounts[i]})}));
    // Tree 0 is never greyed and its lock object is not touched; the code below handles trees 1
    // and 2.
    if (i == 0) continue;
    const bool treeLocked = has < trees[i].unlockLevel;
    if (engine::GameObject* lock = obj->Find("lock")) lock->SetActive(treeLocked);
    for (const char* part : {"Bottom", "Tree"})
      if (engine::GameObject* p = obj->Find(part))
        if (auto* image = p->GetComponent<engine::Image>()) image->SetColor(treeLocked ? kGrey : engine::Color::White());
  }
}

// Changes the index first so that both refreshes draw the new tree, then slides the strip from
// wherever it is now. A second tap can arrive in mid-slide: going from tree 0, a tap at x = 375
// aims at 375 - 750 = -375, which is no resting place. The completion step therefore sets the
// exact position for the index, here -750 for tree 2.
void QXChristmasTaskView::MoveTo(int index, float fromOffset) {
  currentIndex = index;
  RefreshButtons();
  RefreshTree();
  engine::GameObject* strip = RefObject("treeContent");
  if (!strip) return;
  engine::Ref<engine::GameObject> target(strip);
  const engine::Vec2 rest{kTreeWidth - kTreeWidth * index, kStripY};
  tw::DOKill(strip->transform());
  tw::DOAnchorPosX(strip->transform(), strip->transform().anchoredPosition().x + fromOffset, 0.2f).OnComplete([target, rest] {
    if (engine::GameObject* s = target.get()) s->transform().SetAnchoredPosition(rest);
  });
}

void QXChristmasTaskView::OnNextClick() {
  if (isLockView || currentIndex >= 2) return;
  MoveTo(currentIndex + 1, -kTreeWidth);
  // MoveTo has already changed currentIndex, so this is the 1-based number of the tree arrived at:
  // going from tree 0 to tree 1 reports "2".
  SDKExtendsReport::Report("tree_morereward_click", SDKExtendsReport::Values{{"level", std::to_string(currentIndex + 1)}});
}

void QXChristmasTaskView::OnLastClick() {
  if (isLockView || currentIndex <= 0) return;
  MoveTo(currentIndex - 1, kTreeWidth);
}

void QXChristmasTaskView::OnShakeClick() {
  if (isLockView) return;
  QXChristmasTaskModel& model = QXChristmasTaskModel::Instance();
  std::string canShake = "1";
  if (model.CanShakeTimes() <= 0) {
    const std::string title = model.Config ? model.Config->title : "";
    // With 5 levels per shake and 3 finished, the toast asks for 2 more.
    const int needed = model.level() - model.currentLevel();
    // The title is escaped before formatting, so the colour tag put in afterwards still works as
    // markup.
    ShowToast(StringUtils::Format(engine::EscapeRichText(title), {StringUtils::Format("<color=\"#FFED36\">{0}</color>", {needed})}), false, 2.f);
    canShake = "0";
  } else {
    // The lock comes first and the counters change before the animation, so no second shake can
    // start meanwhile and ShakeEnded compares the new used count.
    isLockView = true;
    model.SetCanShakeTimes(model.CanShakeTimes() - 1);
    model.SetHasShakeTimes(model.HasShakeTimes() + 1);
    engine::GameObject* obj = RefObject(("Tree" + std::to_string(currentIndex)).c_str());
    engine::GameObject* tree = obj ? obj->Find("Tree") : nullptr;
    engine::Ref<QXChristmasTaskView> self(this);
    auto ended = [self] {
      if (QXChristmasTaskView* v = self.get()) v->ShakeEnded();
    };
    // Without a tree object there is nothing to animate, but ShakeEnded must still run, since it
    // releases the lock.
    if (!tree) {
      ended();
    } else {
      engine::Transform& t = tree->transform();
      const engine::Vec3 start = t.localEulerAngles();
      tw::Sequence s = tw::NewSequence();
      // Swings 15 degrees one way, 30 back and 15 home in 0.8 seconds, at an even 75 degrees a
      // second.
      s.Append(tw::DOLocalRotate(t, {start.x, start.y, start.z + 15}, 0.2f))
          .Append(tw::DOLocalRotate(t, {start.x, start.y, start.z - 15}, 0.4f))
          .Append(tw::DOLocalRotate(t, start, 0.2f));
      s.OnComplete(ended);
    }
  }
  SDKExtendsReport::Report("tree_shake_click", SDKExtendsReport::Values{{"level", std::to_string(currentIndex + 1)},
                                                                         {"canShake", canShake}});
}

void QXChristmasTaskView::ShakeEnded() {
  if (engine::GameObject* obj = RefObject(("Tree" + std::to_string(currentIndex)).c_str()))
    if (engine::GameObject* tree = obj->Find("Tree")) tw::DOKill(tree->transform());
  // Must be cleared before OnNextClick below, which does nothing while the page is locked.
  isLockView = false;
  const auto& trees = Trees();
  const int next = currentIndex + 1;
  if (next < 3 && next < static_cast<int>(trees.size()) &&
      QXChristmasTaskModel::Instance().HasShakeTimes() >= trees[next].unlockLevel) {
    // Set before the move, because the refresh inside it shows the shake button only where
    // currentIndex equals unlockIndex. If tree 1 needs 10 shakes, the tenth one brings the player
    // here; the ninth just redraws tree 0.
    unlockIndex = next;
    OnNextClick();
  } else {
    RefreshTree();
  }
  QXChristmasBoxModel::Instance().Show(nullptr);
}

// The page stays locked until one of the two callbacks runs. Both hold a weak reference and do
// nothing if the page is gone by then.
void QXChristmasTaskView::OnVideoClick() {
  if (isLockView) return;
  SDKExtendsReport::Report("tree_unlock_click");
  isLockView = true;
  engine::Ref<QXChristmasTaskView> self(this);
  core::QXRewardedVideo::Play(
      "tree_unlock", core::AdType::reward,
      [self] {
        QXChristmasTaskView* v = self.get();
        if (!v) return;
        v->isLockView = false;
        const auto& trees = Trees();
        if (v->currentIndex >= static_cast<int>(trees.size())) return;
        // Raises the used count straight to the tree's level, for example from 4 to 10, so the
        // same comparison that counts shakes now finds the tree unlocked.
        QXChristmasTaskModel::Instance().SetHasShakeTimes(trees[v->currentIndex].unlockLevel);
        v->unlockIndex = v->currentIndex;
        v->RefreshTree();
      },
      [self] {
        if (QXChristmasTaskView* v = self.get()) v->isLockView = false;
      });
}

void QXChristmasTaskView::OnCloseClick() {
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

void QXChristmasTaskView::ShowToast(const std::string& text, bool flip, float seconds) {
  engine::GameObject* toast = RefObject("toast");
  if (!toast) return;
  if (yPos > -100000.001f && yPos < -99999.999f) yPos = toast->transform().localPosition().y;
  if (engine::Text* t = TextOf("contentText")) {
    t->SetText(text);
    if (engine::GameObject* parent = t->gameObject()->parent()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*parent);
  }
  // The text is already replaced above, so a call during a running toast changes the words but
  // neither restarts nor lengthens it.
  if (running) return;
  running = true;
  toast->SetActive(true);
  const float y = flip ? -yPos : yPos;
  auto* group = toast->GetComponent<engine::CanvasGroup>();
  engine::Transform& t = toast->transform();
  if (group) group->SetAlpha(0);
  t.SetAnchoredPosition({t.anchoredPosition().x, y - 30});
  if (group) tw::DOFade(*group, 1, 0.3f);
  tw::DOAnchorPosY(t, y, 0.3f);
  engine::Ref<QXChristmasTaskView> self(this);
  engine::Ref<engine::GameObject> target(toast);
  StartRoutine(AfterSeconds(0.3f + seconds, [self, target, y] {
    engine::GameObject* o = target.get();
    if (!o) return;
    if (auto* g = o->GetComponent<engine::CanvasGroup>()) tw::DOFade(*g, 0, 0.3f);
    tw::DOAnchorPosY(o->transform(), y + 30, 0.3f).OnComplete([self] {
      if (QXChristmasTaskView* v = self.get()) v->running = false;
    });
  }));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
