/*
 * Drives one newcomer task row: it shows progress, claims the reward and leads the player to where
 * the task is done. Init copies the task, finds the row's controls and wires the taps, then
 * InitTask paints the state. A claim tap is reported and then sent to the server, and the reply
 * goes to the page, by tab and position, rather than to this row.
 */
#include "reward_sdk/extensions/tasks/NewcomerWelfareTaskItem.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/StringUtils.h"
#include "platform/log/Log.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/report/TrackModel.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareRules.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskView.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using Rules = QXNewcomerWelfareRules;

namespace {

// Null for a missing row, child or component, so callers test the result and skip that part.
template <class T>
T* ChildComponent(engine::GameObject* row, const char* path) {
  engine::GameObject* o = row ? row->Find(path) : nullptr;
  return o ? o->GetComponent<T>() : nullptr;
}

// Null for a code without a claim event; the claim then goes ahead unreported.
const char* ClaimEvent(const std::string& gameCode) {
  if (gameCode == "game_level") return "newcomerstasks_gamelevel_claim_click";
  if (gameCode == "install") return "newcomerstasks_install_claim_click";
  if (gameCode == "ad_num") return "newcomerstasks_adnum_claim_click";
  if (gameCode == "invite") return "newcomerstasks_invite_claim_click";
  return nullptr;
}

}  // namespace

void NewcomerWelfareTaskItem::Init(int i, int j, engine::GameObject* object, const QXNewcomerTaskItem& task,
                                   bool unlocked) {
  index = i;
  _index = j;
  go = object;
  data = task;
  unlock = unlocked;
  desTxt = ChildComponent<engine::Text>(object, "desTxt");
  countTxt = ChildComponent<engine::Text>(object, "coutTxt");
  rewardTxt = ChildComponent<engine::Text>(object, "rewardBg/Text");
  bar = ChildComponent<engine::Image>(object, "barbg/Image");
  goBtn = ChildComponent<engine::Button>(object, "goBtn");
  getBtn = ChildComponent<engine::Button>(object, "getBtn");
  received = object ? object->Find("riceived") : nullptr;
  // The rows live as long as the open page; a tap after it is gone does nothing.
  if (auto* b = goBtn.get()) {
    // Init can run again on the same row object; without this, one tap would act once per Init.
    b->onClick.RemoveAllListeners();
    // The listener keeps this item's address, so the item must not move in memory after Init.
    b->onClick.AddListener([this] {
      if (QXNewcomerWelfareTaskView::Instance()) GoBtnClick();
    });
  }
  if (auto* b = getBtn.get()) {
    b->onClick.RemoveAllListeners();
    b->onClick.AddListener([this] {
      if (QXNewcomerWelfareTaskView::Instance()) ClaimClick();
    });
  }
  InitTask();
}

void NewcomerWelfareTaskItem::InitTask() {
  const int c = Rules::Counter(data);
  const bool reached = Rules::Reached(c, data.levels);
  if (auto* t = desTxt.get()) t->SetText(engine::EscapeRichText(data.title));
  if (auto* t = countTxt.get()) t->SetText(Rules::CountText(c, data.levels));
  if (auto* b = bar.get()) b->SetFillAmount(Rules::Fill(c, data.levels));
  if (auto* t = rewardTxt.get()) t->SetText(Rules::Symbol() + StringArg(data.amount).ToText());
  // At most one of the three shows: taked 1 gives the received mark, taked 0 gives the claim
  // button once the target is reached and the go button before that.
  if (auto* o = received.get()) o->SetActive(data.taked == 1);
  if (auto* b = goBtn.get()) b->gameObject()->SetActive(data.taked == 0 && !reached);
  if (auto* b = getBtn.get()) b->gameObject()->SetActive(data.taked == 0 && reached);
}

void NewcomerWelfareTaskItem::ClaimClick() {
  if (const char* event = ClaimEvent(data.gameCode)) {
    // The report counts days from 1, so tab index 0 is sent as "1". It is sent before the unlock
    // check, so taps on a locked day are reported too.
    const std::string day = std::to_string(index + 1);
    const std::string name = event;
    core::TrackModel::ReportEvent(name, {{"newcomer_day", day}},
                                  [name, day] { engine::log::Debug("TrackModel.ReportEvent." + name + ":" + day); });
  }
  GetBtnClick();
}

void NewcomerWelfareTaskItem::GetBtnClick() {
  if (!unlock) {
    if (auto* page = QXNewcomerWelfareTaskView::Instance())
      page->ShowToast(LanguagesTool::Ins().GetTextByKey("Unlock tomorrow"));
    return;
  }
  // Both callbacks below must hide the loading view again.
  QXSDKExtends::ShowLoading();
  // The reply may come after the page is gone: the row is reached through the page's weak handle only.
  engine::Ref<QXNewcomerWelfareTaskView> page(QXNewcomerWelfareTaskView::Instance());
  // Copied so that the callbacks need nothing from this row, which may no longer exist when they
  // run.
  const int tab = index, position = _index;
  QXNewcomerWelfareTaskModel::Instance().TakeNewcomerTask(
      data.id,
      [page, tab, position] {
        QXSDKExtends::HideLoading();
        if (QXNewcomerWelfareTaskView* v = page.get()) v->Claimed(tab, position);
      },
      [page](const std::string&) {
        QXSDKExtends::HideLoading();
        // A failed claim makes the page refresh its data, as the row's state may be out of date.
        if (QXNewcomerWelfareTaskView* v = page.get()) v->RefreshData(true);
      });
}

void NewcomerWelfareTaskItem::GoBtnClick() {
  // Copied before CloseView, because the row lives only as long as the page and must not be read
  // after it closes.
  const std::string code = data.gameCode;
  // An unknown code leaves the page open. For game_level and ad_num, closing the page is all that
  // happens.
  if (code != "game_level" && code != "ad_num" && code != "install" && code != "invite") return;
  if (auto* page = QXNewcomerWelfareTaskView::Instance()) page->CloseView();
  if (code == "install") QXIntegralWallModel::Instance().Show(ViewListener{});
  // Asks both invitation models to show, each with an empty listener.
  if (code == "invite") {
    QXFriendRebateModel::Instance().Show(ViewListener{});
    QXOldInvitedModel::Instance().Show(ViewListener{});
  }
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
