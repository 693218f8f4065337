/*
 * Runs a mall page over the record that Page() gives: tabs, tiles in rows of three, a task panel
 * under the chosen tile, sign-in and claims. Awake sorts the items into index lists per tab, a tab
 * switch lays out the tiles, and a tile's tap runs TaskItemInit and then RefreshTaskInfo. Three
 * indices are in play: pageItem counts in withdrawItems, infoIndex in the tab's list and
 * _showIndex in the placed tiles, where used-up items are left out. A claim goes from
 * ConvertBtnClick through CheckAndClaim to Claimed, which books it and redraws through
 * RefreshConvert.
 */
#include "reward_sdk/extensions/malls/QXMallView.h"

#include "frame/screen/IsPad.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"
#include "reward_sdk/extensions/tasks/QXOldInvitedModel.h"
#include "reward_sdk/extensions/tasks/QXQuestionViewModel.h"

#include <algorithm>

#include "frame/language/LanguagesTool.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Culture.h"
#include "platform/ui/Layout.h"
#include "platform/ui/ScrollRect.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/SDKExtendsAFReport.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXConfirmInformationModel.h"
#include "reward_sdk/extensions/malls/QXMallRules.h"
#include "reward_sdk/extensions/malls/QXPointsMallRuleViewModel.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;
using engine::KeyValueStore;

namespace {

std::string Text(const char* key) { return LanguagesTool::Ins().GetTextByKey(key); }
int Index(PointsMallEnum tab) { return static_cast<int>(tab); }
const char* TabButton(PointsMallEnum tab) {
  return tab == PointsMallEnum::GiftCard ? "GiftBtn" : tab == PointsMallEnum::Goods ? "GoodsBtn" : "MoneyBtn";
}

}  // namespace

engine::GameObject* QXMallView::Obj(const char* name) const {
  auto* refs = GetComponent<engine::ReferenceCollector>();
  return refs ? refs->GetObject(name) : nullptr;
}


const std::vector<int>& QXMallView::TabItems(PointsMallEnum tab) const {
  // Static, because the method returns a reference and it has to outlive the call.
  static const std::vector<int> none;
  switch (tab) {
    case PointsMallEnum::Money: return moneyDatas;
    case PointsMallEnum::GiftCard: return cardDatas;
    case PointsMallEnum::Goods: return goodsDatas;
    default: return none;
  }
}

// Turns an index in the current tab into one in the page's withdrawItems. With goodsDatas {4, 7}
// on the goods tab, 1 gives 7, while 2 or the unselected -1 gives -1.
int QXMallView::PageIndexOf(int tabIndex) const {
  const std::vector<int>& items = TabItems(_pointsMallEnum);
  return tabIndex >= 0 && tabIndex < static_cast<int>(items.size()) ? items[static_cast<size_t>(tabIndex)] : -1;
}

// The pointer leads into the page record itself, so what PrepareTaskRows writes through it stays
// there. It holds only as long as withdrawItems isn't resized or replaced, so look it up again
// rather than keep it.
WithdrawItems* QXMallView::CurrentItem() {
  QXWithdrawPage* page = Page();
  const int i = PageIndexOf(infoIndex);
  return page && i >= 0 && i < static_cast<int>(page->withdrawItems.size()) ? &page->withdrawItems[static_cast<size_t>(i)]
                                                                             : nullptr;
}

// A button that isn't found is skipped, so page variants may leave some out. The action gets the
// view from the reference at the tap and doesn't run when that gives null.
void QXMallView::Wire(const char* name, std::function<void(QXMallView&)> action) {
  auto* button = Get<engine::Button>(name);
  if (!button) return;
  engine::Ref<QXMallView> self(this);
  button->onClick.AddListener([self, action] {
    if (QXMallView* v = self.get()) action(*v);
  });
}

void QXMallView::Awake() {
  QXExtendsView::Awake();
  Prepare();
  // On a screen with a notch the top edge of the root moves down by 55 units.
  if (IsPad::HasNotch())
    if (engine::GameObject* root = gameObject()->Find(NotchRoot())) root->transform().SetOffsetMax({0, -55});
  GameLevel = core::PlayerInfo::GameLevel();
  if (QXWithdrawPage* page = Page()) {
    KeepNoviceItems(QXMallRules::NoviceItems(*page));
    for (size_t i = 0; i < page->withdrawItems.size(); ++i) {
      // The lists hold indices instead of copies, so a claim booked in the record shows up at the
      // next layout. An item of a type other than 1 to 3 lands in no tab.
      const int type = page->withdrawItems[i].type;
      if (type == 1) moneyDatas.push_back(static_cast<int>(i));
      else if (type == 2) cardDatas.push_back(static_cast<int>(i));
      else if (type == 3) goodsDatas.push_back(static_cast<int>(i));
    }
  }
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (refs) {
    groupTemplate_[Index(PointsMallEnum::Money)] = refs->GetResource("moneyGroup");
    groupTemplate_[Index(PointsMallEnum::GiftCard)] = refs->GetResource("cardGroup");
    groupTemplate_[Index(PointsMallEnum::Goods)] = refs->GetResource("goodsGroup");
    taskTemplate_ = refs->GetResource("taskInfoItem");
  }
  Wire("close", [](QXMallView& v) { v.CloseView(); });
  Wire("recordBtn", [](QXMallView& v) { v.CatatanBtnClick(); });
  Wire("convertBtn", [](QXMallView& v) { v.ConvertBtnClick(); });
  Wire("question", [](QXMallView& v) { v.QuestionClick(); });
  Wire("sendEmailBtn", [](QXMallView& v) { v.OnSendEmail(); });
  Wire("creditCardBtn", [](QXMallView& v) { v.OnCreditClick(); });
  Wire("MoneyBtn", [](QXMallView& v) {
    SDKExtendsReport::Report("Points_Mall_money_click");
    v.TapsBtnClick(PointsMallEnum::Money);
  });
  Wire("GiftBtn", [](QXMallView& v) {
    SDKExtendsReport::Report("Points_Mall_giftcard_click");
    v.TapsBtnClick(PointsMallEnum::GiftCard);
  });
  Wire("GoodsBtn", [](QXMallView& v) {
    SDKExtendsReport::Report("Points_Mall_goods_click");
    v.TapsBtnClick(PointsMallEnum::Goods);
  });
  // The gift card and goods tabs are offered only when they have items. The money tab's button is
  // left as it is, even with an empty list.
  if (engine::GameObject* gift = Obj("GiftBtn")) gift->SetActive(!cardDatas.empty());
  if (engine::GameObject* goods = Obj("GoodsBtn")) goods->SetActive(!goodsDatas.empty());
  ShowCreditCard();
  RefreshHead();
  // Comes last, because laying out the tab needs the index lists and the row templates collected
  // above.
  TapsBtnClick(PointsMallEnum::Money);
}

void QXMallView::RefreshHead() {
  const QXWithdrawPage* page = Page();
  if (!page) return;
  if (auto* money = Get<engine::Text>("money")) money->SetText("x" + core::DoubleExtensions::ToCurrencyString(HeadCoins(), true));
  if (auto* cash = Get<engine::Text>("cash")) cash->SetText(BaseMallTaskGroupItem::CashText(page->amount));
}

void QXMallView::ShowCreditCard() {
  std::string currency = core::FrameConst::loginInfo ? core::FrameConst::loginInfo->accountDto.currency : "";
  // The cast to unsigned char matters: toupper is undefined for negative values, which a plain
  // char can hold.
  for (char& c : currency) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The credit card button and the record button take turns: one is shown exactly when the other
  // is hidden. As the choice depends on the tab, TapsBtnClick calls this again after each switch.
  const bool card = currency == "USD" && _pointsMallEnum == PointsMallEnum::Money;
  if (engine::GameObject* o = Obj("creditCardBtn")) o->SetActive(card);
  if (engine::GameObject* o = Obj("recordBtn")) o->SetActive(!card);
}

void QXMallView::TapsBtnClick(PointsMallEnum tab) {
  // A tap on the open tab changes nothing, so the selection stays. Code that needs a fresh layout
  // of the same tab has to call InitPointsMallContent directly, as RefreshConvert does.
  if (tab == _pointsMallEnum) return;
  // The old selection has to go before the first tile is tapped below. If infoIndex were still 0
  // with the panel open, TaskItemInit would take that tap as a second one and close the panel.
  infoIndex = -1;
  isShowInfo = false;
  for (PointsMallEnum t : {PointsMallEnum::Money, PointsMallEnum::GiftCard, PointsMallEnum::Goods})
    if (engine::GameObject* b = Obj(TabButton(t)))
      if (engine::GameObject* select = b->Find("Select")) select->SetActive(t == tab);
  _pointsMallEnum = tab;
  InitPointsMallContent(tab);
  if (GroupItemList.empty() || !GroupItemList[0] || !GroupItemList[0]->gameObject()->activeSelf()) {
    if (engine::GameObject* panel = Obj("taskInfo")) panel->SetActive(false);
  } else if (auto action = GroupItemList[0]->clickAction) {
    // Runs the first tile's own click action, so a new tab opens with its first claimable item
    // selected, just as if the player had tapped it.
    action();
  }
  // A vertical position of 1 is the top of the list.
  if (auto* body = Get<engine::ScrollRect>("body")) body->SetNormalizedPosition({0, 1});
  ShowCreditCard();
}

// Lays out the tab's claimable items, reusing the rows that earlier layouts made for this tab. It
// selects nothing itself; the callers do that afterwards.
void QXMallView::InitPointsMallContent(PointsMallEnum tab) {
  // Rows of all tabs are hidden, not destroyed, because they share one Content and are used again
  // when their tab returns.
  for (auto& list : groups_)
    for (auto& g : list)
      if (g) g->SetActive(false);
  GroupItemList.clear();
  QXWithdrawPage* page = Page();
  engine::GameObject* content = Obj("Content");
  const std::string& group = groupTemplate_[Index(tab)];
  if (!page || !content || group.empty()) return;
  std::vector<WithdrawItems> items;
  for (int i : TabItems(tab)) items.push_back(page->withdrawItems[static_cast<size_t>(i)]);
  const std::vector<int> placed = QXMallRules::PlaceTiles(items);
  auto& list = groups_[Index(tab)];
  for (size_t p = 0; p < placed.size(); ++p) {
    // A row is fetched only when the tiles collected so far are used up. With three tiles to a
    // row, position 0 brings in row 0 and position 3 brings in row 1.
    if (p >= GroupItemList.size()) {
      const size_t g = p / 3;
      if (g >= list.size() || !list[g]) {
        engine::GameObject* made = engine::Template::Instantiate(group, content);
        if (!made) return;
        if (g >= list.size()) list.emplace_back(made); else list[g] = made;
      }
      engine::GameObject* row = list[g].get();
      row->SetActive(true);
      for (size_t c = 0; c < 3 && c < row->childCount(); ++c) {
        auto* tile = row->child(c)->GetComponent<BaseMallTaskGroupItem>();
        row->child(c)->SetActive(false);
        // A child without the tile component still takes its place as a null entry, so the
        // positions after it keep their columns. The loop then leaves that position without an
        // item.
        GroupItemList.emplace_back(tile);
      }
      // Puts this tab's rows first in Content, ahead of the hidden rows of other tabs.
      // TaskItemInit counts on that when it works out the panel's place.
      row->SetSiblingIndex(static_cast<int>(g));
    }
    BaseMallTaskGroupItem* tile = p < GroupItemList.size() ? GroupItemList[p].get() : nullptr;
    if (!tile) continue;
    const int j = placed[p];
    tile->gameObject()->SetActive(true);
    // The tile gets a copy of the item, so it doesn't follow later changes in the record until the
    // next layout.
    tile->data = items[static_cast<size_t>(j)];
    tile->itemIndex = j;
    engine::Ref<QXMallView> self(this);
    const int position = static_cast<int>(p);
    tile->Init([self, position, j] {
      QXMallView* v = self.get();
      if (!v) return;
      // The order matters. _showIndex is set first because TaskItemInit puts it back to -1 when
      // the tap closes the panel, and RefreshTaskInfo reads the infoIndex and isShowInfo that
      // TaskItemInit leaves behind.
      v->_showIndex = position;
      v->TaskItemInit(position, j);
      v->RefreshTaskInfo(position);
      v->RefreshTaskBtnState(position);
    });
    tile->ButtonState(false);
  }
  // Tiles after the last placed one stay hidden.
  for (size_t p = placed.size(); p < GroupItemList.size(); ++p)
    if (GroupItemList[p]) GroupItemList[p]->gameObject()->SetActive(false);
}

// Opens the task panel for the tile at position p with tab index j, or closes it when that item is
// already open. Callers that want it open whatever its state set isShowInfo to false first. A
// position without a tile returns before anything changes.
void QXMallView::TaskItemInit(int p, int j) {
  if (p < 0 || p >= static_cast<int>(GroupItemList.size()) || !GroupItemList[static_cast<size_t>(p)]) return;
  BaseMallTaskGroupItem* tile = GroupItemList[static_cast<size_t>(p)].get();
  engine::GameObject* panel = Obj("taskInfo");
  auto* convert = Get<engine::Button>("convertBtn");
  if (j == infoIndex && isShowInfo) {
    isShowInfo = false;
    _showIndex = -1;
    // Without an open item there is nothing to claim, so the claim button goes off together with
    // the panel.
    if (convert) convert->SetInteractable(false);
    if (panel) panel->SetActive(false);
    tile->ButtonState(false);
    return;
  }
  isShowInfo = true;
  if (convert) convert->SetInteractable(true);
  tile->ButtonState(true);
  // infoIndex has to be set even if the panel is missing, because CurrentItem and with it the
  // claim depend on it.
  infoIndex = j;
  if (!panel) return;
  panel->SetActive(true);
  for (int i = 0; i < 3; ++i)
    if (engine::GameObject* arrow = panel->FindDeep(("arrow" + std::to_string(i)).c_str())) arrow->SetActive(i == p % 3);
  // Position 4 is the middle tile of row 1: arrow 1 is shown, and (4 + 3) / 3 = 2 puts the panel
  // after rows 0 and 1.
  const int under = (p + 3) / 3;  // ceil((p + 1) / 3): directly under the tile's row
  if (panel->siblingIndex() != under) panel->SetSiblingIndex(under);
}

void QXMallView::RefreshTaskBtnState(int p) {
  for (size_t i = 0; i < GroupItemList.size(); ++i)
    if (GroupItemList[i] && static_cast<int>(i) != p) GroupItemList[i]->ButtonState(false);
}

// Signing in keeps the mall open; every other task reports its event and closes the mall, unless
// the view is locked.
void QXMallView::TaskAction(const Tasks& task) {
  if (task.gameCode == "sign") return SignClick();
  const TaskEvents& events = Events();
  if (task.gameCode == "invite") {
    // The invitation row closes the mall for the friend rebate or the old-user invitation, whichever is on.
    SDKExtendsReport::Report(events.invite);
    CloseView();
    QXFriendRebateModel::Instance().Show(nullptr);
    QXOldInvitedModel::Instance().Show(nullptr);
    return;
  }
  if (task.gameCode == "level") SDKExtendsReport::Report(events.level);
  else if (task.gameCode == "adNumDaily") SDKExtendsReport::Report(events.adNumDaily);
  else SDKExtendsReport::Report(events.other);
  CloseView();
}

// Redraws the task rows for the selected item, reusing earlier rows and making new ones only when
// there are too few. TaskItemInit has to run first, as it sets the selection read here.
void QXMallView::RefreshTaskInfo(int) {
  engine::GameObject* panel = Obj("taskInfo");
  engine::GameObject* rows = Obj("taskGroupContent");
  if (!panel || !rows) return;
  for (auto& row : taskInfoItemList)
    if (row) row->gameObject()->SetActive(false);
  WithdrawItems* item = CurrentItem();
  const QXWithdrawPage* page = Page();
  if (!item || !page || item->tasks.empty() || !isShowInfo) {
    // An item without tasks needs no panel, so it is hidden. When the panel was only tapped shut,
    // TaskItemInit has already hidden it.
    if (!item || item->tasks.empty()) panel->SetActive(false);
    return;
  }
  // Also writes the current progress into the item, which the row copies below and a later
  // CheckClaim rely on. The tasks aren't empty here, so at least one row is shown.
  const int count = QXMallRules::PrepareTaskRows(*page, *item, GameLevel, adNumDaily);
  for (int k = 0; k < count; ++k) {
    if (k >= static_cast<int>(taskInfoItemList.size())) {
      engine::GameObject* made = taskTemplate_.empty() ? nullptr : engine::Template::Instantiate(taskTemplate_, rows);
      if (!made) break;
      taskInfoItemList.emplace_back(made->GetOrAddComponent<PointsMallTaskInfoItem>());
    }
    PointsMallTaskInfoItem* row = taskInfoItemList[static_cast<size_t>(k)].get();
    if (!row) continue;
    row->gameObject()->SetActive(true);
    // A copy, so the row's click doesn't depend on the item's task list still being in place.
    const Tasks task = item->tasks[static_cast<size_t>(k)];
    engine::Ref<QXMallView> self(this);
    row->Init(task, page->sign, [self, task] {
      if (QXMallView* v = self.get()) v->TaskAction(task);
    });
  }
  LayoutTaskPanel();
}

void QXMallView::LayoutTaskPanel() { ApplyTaskPanelHeight(TaskRowsHeight()); }

float QXMallView::TaskRowsHeight() {
  engine::GameObject* rows = Obj("taskGroupContent");
  if (!rows) return 0;
  // The layout is rebuilt before measuring, since rows switched on just now may not have their
  // sizes yet.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rows);
  float height = 0;
  int shown = 0;
  for (auto& row : taskInfoItemList)
    if (row && row->gameObject()->activeSelf()) {
      auto* element = row->GetComponent<engine::LayoutElement>();
      // A row's preferred height goes first; its actual height stands in when none above 0 is set.
      height += element && element->preferredHeight > 0 ? element->preferredHeight : row->transform().size().y;
      ++shown;
    }
  if (auto* group = rows->GetComponent<engine::VerticalLayoutGroup>())
    height += group->spacing * static_cast<float>(std::max(0, shown - 1)) + group->padding.top + group->padding.bottom;
  return height;
}

// Sets the height on the holder, the panel and the panel's layout element, then rebuilds Content
// so the rows under the panel move at once.
void QXMallView::ApplyTaskPanelHeight(float height) {
  engine::GameObject* panel = Obj("taskInfo");
  engine::GameObject* rows = Obj("taskGroupContent");
  if (!panel || !rows) return;
  if (engine::GameObject* holder = rows->parent()) holder->transform().SetSizeWithCurrentAnchors(1, height);
  panel->transform().SetSizeWithCurrentAnchors(1, height);
  if (auto* element = panel->GetComponent<engine::LayoutElement>()) element->preferredHeight = height;
  if (engine::GameObject* content = Obj("Content")) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void QXMallView::SignClick() {
  SDKExtendsReport::Report(Events().clockin);
  // The flag is shared by the three callbacks, which outlive this call. Either finish event sets
  // it, and only the close event acts on it, so a video closed early sends no sign-in.
  auto rewarded = std::make_shared<bool>(false);
  engine::Ref<QXMallView> self(this);
  auto mark = [rewarded] { *rewarded = true; };
  core::AdModel::Play("PointsMall", core::AdType::reward, core::BannerType::size_smart,
                      {{core::adCallbackType::playFinish, mark},
                       {core::adCallbackType::rewardFinish, mark},
                       {core::adCallbackType::close, [self, rewarded] {
                          if (!*rewarded) return;
                          QXMallView* page = self.get();
                          if (!page) return;
                          page->SendSign([self](int day, bool signResult) {
                            QXMallView* v = self.get();
                            QXWithdrawPage* record = v ? v->Page() : nullptr;
                            if (!record) return;
                            // The days are booked even when the sign-in wasn't counted; only a
                            // counted one redraws the panel.
                            QXMallRules::ApplySign(*record, RebateSign{day, signResult});
                            if (!signResult) return;
                            // Makes TaskItemInit reopen the same item instead of closing it. If
                            // the player shut the panel in the meantime, _showIndex is -1 and it
                            // stays shut.
                            v->isShowInfo = false;
                            v->TaskItemInit(v->_showIndex, v->infoIndex);
                            v->RefreshTaskInfo(v->_showIndex);
                          });
                        }}});
}

// claimInfo_ alone doesn't block a new claim, as it stays set when the player gives up halfway.
// The claim counts as under way only while its cash-out runs or the confirmation page is shown.
bool QXMallView::ClaimUnderWay() const {
  if (!claimInfo_) return false;
  return core::QXWithdrawUtils::CashOutUnderWay(claimInfo_.get()) ||
         core::SDKUIManager::Instance().IsShow(ViewKey(ExtendsSceneType::ConfirmInformation));
}

void QXMallView::ConvertBtnClick() {
  SDKExtendsReport::Report("Points_Mall_claim_click");
  // A second tap while the first claim's cash-out is under way sends nothing.
  if (ClaimUnderWay()) return;
  engine::Ref<QXMallView> self(this);
  // CheckAndClaim looks up the item and the page itself, so it judges the state at the time
  // BeforeClaim calls back.
  BeforeClaim([self] {
    if (QXMallView* v = self.get()) v->CheckAndClaim();
  });
}

void QXMallView::CheckAndClaim() {
  WithdrawItems* item = CurrentItem();
  const QXWithdrawPage* page = Page();
  if (!item || !page) return;
  const ClaimCheck check = QXMallRules::CheckClaim(*page, *item, GameLevel);
  if (check.result == ClaimCheck::Result::VideosShort) {
    std::string text = Text("Watch_Ad_Withdraw");
    // Puts the number of missing videos in place of "{0}"; a text without the mark is shown
    // unchanged.
    if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(check.videosLeft));
    return ShowToast(text);
  }
  if (check.result != ClaimCheck::Result::Ok) return ShowToast(Text(check.ToastKey().c_str()));
  auto info = std::make_shared<core::QXWithdrawInfo>();
  info->amount = item->amount;
  info->type = ClaimType();
  info->id = item->id;
  info->withdrawType = page->withdrawType;
  info->payIcon = page->withdrawTypeIcon;
  // The same object goes to the cash-out and is kept here, so ClaimUnderWay can ask about exactly
  // this claim.
  claimInfo_ = info;
  ClaimStarted();
  // The page index is fixed now, because the player may choose another tile or tab before the
  // success callback comes, and infoIndex would then name a different item.
  const int pageItem = PageIndexOf(infoIndex);
  engine::Ref<QXMallView> self(this);
  auto success = [self, pageItem, adTask = check.adTask] {
    if (QXMallView* v = self.get()) v->Claimed(pageItem, adTask);
  };
  // Money goes straight to the withdrawal view, while gift cards and goods pass through the
  // confirmation page first. Both carry the same success callback.
  if (_pointsMallEnum == PointsMallEnum::Money) {
    core::QXWithdrawView::ShowView(info, success);
    return;
  }
  SDKExtendsReport::Report("Points_Mall_information_click");
  QXConfirmInformationModel::Instance().SetShowType(_pointsMallEnum, info, success);
  QXConfirmInformationModel::Instance().Show(nullptr);
}

void QXMallView::Claimed(int pageItem, int adTask) {
  // Released before the checks, so the claim is closed even if the page record is gone.
  claimInfo_.reset();
  QXWithdrawPage* page = Page();
  if (!page || pageItem < 0 || pageItem >= static_cast<int>(page->withdrawItems.size())) return;
  WithdrawItems& item = page->withdrawItems[static_cast<size_t>(pageItem)];
  const double amount = item.amount;
  QXMallRules::ApplyClaim(*page, item, adTask, adNumDaily, ChargesClaim(item));
  SDKExtendsReport::Report("Points_Mall_claim_success",
                           SDKExtendsReport::Values{{"pageName", std::to_string(item.type)},
                                                    {"withdrawAmount", engine::text::InvariantText(amount)},
                                                    {"withdrawId", std::to_string(item.id)},
                                                    {"withdrawType", page->withdrawType}});
  if (item.IsNovice()) {
    SDKExtendsReport::Report("novice_task_withdraw_success");
    SDKExtendsAFReport::Report("novice_task_withdraw_success");
  }
  AfterClaim(item);
  isShowInfo = true;
  RefreshConvert(pageItem);
}

// Lays the tab out again after a claim and selects the claimed item, or the next claimable one
// when it is used up.
void QXMallView::RefreshConvert(int pageItem) {
  QXWithdrawPage* page = Page();
  if (!page) return;
  // Lets TaskItemInit below open the panel; otherwise it would see the same item as already open
  // and close it.
  isShowInfo = false;
  InitPointsMallContent(_pointsMallEnum);
  std::vector<WithdrawItems> items;
  for (int i : TabItems(_pointsMallEnum)) items.push_back(page->withdrawItems[static_cast<size_t>(i)]);
  // Only a used-up item loses its tile and shifts the ones behind it. If item 0 of three is used
  // up, NextSelection gives 1, but that item's tile now sits at position 0, so the position is
  // found by the item's id.
  if (pageItem >= 0 && page->withdrawItems[static_cast<size_t>(pageItem)].UsedUp()) {
    infoIndex = QXMallRules::NextSelection(items, infoIndex);
    const int id = infoIndex >= 0 && infoIndex < static_cast<int>(items.size()) ? items[static_cast<size_t>(infoIndex)].id : -1;
    for (size_t p = 0; p < GroupItemList.size(); ++p)
      if (GroupItemList[p] && GroupItemList[p]->gameObject()->activeSelf() && GroupItemList[p]->data.id == id) {
        _showIndex = static_cast<int>(p);
        break;
      }
  }
  TaskItemInit(_showIndex, infoIndex);
  RefreshTaskInfo(_showIndex);
  RefreshTaskBtnState(_showIndex);
  RefreshHead();
}

engine::Routine QXMallView::HideToastLater(std::uint64_t generation) {
  co_await engine::WaitSeconds(kToastSeconds);
  // A later toast restarted the wait: it keeps its own 5 s.
  if (generation != toastGeneration_) co_return;
  if (engine::GameObject* toast = Obj("toast")) toast->SetActive(false);
}

void QXMallView::ShowToast(const std::string& text) {
  engine::GameObject* toast = Obj("toast");
  if (!toast) return;
  toast->SetActive(true);
  // Above everything the page draws, its guide's raised tiles and layers included, so it can be read.
  int top = 0;
  // The toast's own canvas is left out, or each new toast would raise its order by one more.
  for (engine::Canvas* c : gameObject()->GetComponentsInChildren<engine::Canvas>())
    if (c->gameObject() != toast) top = std::max(top, c->effectiveSortingOrder());
  auto* own = toast->GetOrAddComponent<engine::Canvas>();
  own->SetOverrideSorting(true);
  own->SetSortingOrder(top + 1);
  if (auto* t = Get<engine::Text>("toastText")) t->SetText(text);
  // Each toast gets a new number, and a waiting routine hides the toast only if its number is
  // still the latest. With toasts at 0 s and 3 s, the first routine gives up at 5 s and the second
  // hides the toast at 8 s.
  StartRoutine(HideToastLater(++toastGeneration_));
}

void QXMallView::OnCreditClick() { core::QXCreditCardView::ShowView(); }

void QXMallView::QuestionClick() {
  SDKExtendsReport::Report("Points_Mall_rule_click");
  QXPointsMallRuleViewModel::Instance().Show(nullptr);
}

void QXMallView::OnSendEmail() { QXQuestionViewModel::Instance().Show(nullptr); }


void QXMallView::CloseView() {
  // A locked view stays open and reports no quit.
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
