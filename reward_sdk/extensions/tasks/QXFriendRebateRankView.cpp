/*
 * Draws the leaderboard from the first page the rank model already holds, then adds later pages
 * while the list rests at its bottom. Awake copies that page, sets up the pager and draws the
 * rows; from then on Update polls Due, and AskNext sends the request. inviteInfo, pages_ and
 * lastTimer_ carry the state between these calls. Clicks and replies reach the view through a Ref,
 * so one that arrives after the view is gone does nothing.
 */
#include "reward_sdk/extensions/tasks/QXFriendRebateRankView.h"

#include "frame/language/LanguagesTool.h"
#include "platform/log/Log.h"
#include "platform/scene/Clock.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Layout.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXFriendRebateRankView::Install() {
  // The static flag outlives any one view, so a repeated Install registers nothing twice.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXFriendRebateRankView>("QXFriendRebateRankView");
}

void QXFriendRebateRankView::Awake() {
  QXExtendsView::Awake();
  QXFriendRebateRankModel& model = QXFriendRebateRankModel::Instance();
  // A copy, so the pages appended later do not change the model's own list.
  if (const auto* list = model.CommonData<std::vector<InvitedTotalAds>>()) inviteInfo = *list;
  pageSize = model.pageSize;
  pages_ = QXPagedList(pageSize, false);
  pages_.Restart(static_cast<int>(inviteInfo.size()));
  SDKExtendsReport::Report("invite_page_show");
  // Opening counts as an ask: the first later page waits more than kAskSeconds from here.
  lastTimer_ = engine::Time::unscaledTime();
  const auto text = [this](const char* path, const char* key) {
    engine::GameObject* o = gameObject()->Find(path);
    if (auto* t = o ? o->GetComponent<engine::Text>() : nullptr) t->SetText(LanguagesTool::Ins().GetTextByKey(key));
  };
  text("Root/Bg0/TitleBg/Title", "Leaderbaoard");
  text("Root/Bg1/Rank", "Ranking");
  text("Root/Bg1/AdsTotal", "Total number of ads");
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  itemParent_ = refs->GetObject("itemParent");
  scroll_ = refs->Get<engine::ScrollRect>("scroll");
  rowTemplate_ = refs->GetResource("item");
  if (auto* close = refs->Get<engine::Button>("closeBtn")) {
    engine::Ref<QXFriendRebateRankView> self(this);
    close->onClick.AddListener([self] {
      if (QXFriendRebateRankView* v = self.get()) v->CloseView();
    });
  }
  Page(0);
}

void QXFriendRebateRankView::Start() { SDKExtendsReport::Report("ad_leaderboard_page_show"); }

void QXFriendRebateRankView::Page(size_t from) {
  engine::GameObject* parent = itemParent_.get();
  if (!parent || rowTemplate_.empty()) return;
  for (size_t i = from; i < inviteInfo.size(); ++i) {
    engine::GameObject* row = engine::Template::Instantiate(rowTemplate_, parent);
    if (!row) return;
    // Names count from 1: index 0 is "item1", and a second page that starts at index 20 begins
    // with "item21".
    row->SetName("item" + std::to_string(i + 1));
    row->transform().SetLocalScale({1, 1, 1});
    row->SetActive(true);
    SetData(row, inviteInfo[i], i);
  }
}

void QXFriendRebateRankView::SetData(engine::GameObject* row, const InvitedTotalAds& data, size_t index) {
  // All three trophies are set, on or off, so the template's own state does not matter: index 1
  // shows only Trophy2, index 3 shows none.
  for (size_t t = 0; t < 3; ++t)
    if (engine::GameObject* trophy = row->FindDeep("Trophy" + std::to_string(t + 1))) trophy->SetActive(index == t);
  engine::Text* rank = SetRowText(row, "Index", std::to_string(index + 1));
  if (rank) rank->gameObject()->SetActive(index >= 3);
  SetRowText(row, "UseId", engine::EscapeRichText(data.userId));
  SetRowText(row, "AdsCount", std::to_string(data.num));
}

bool QXFriendRebateRankView::Due(double now) const {
  // The cheap tests come first, so the forced layout below runs only when a page could really be
  // asked for. A gap of exactly kAskSeconds is still too short.
  if (inviteInfo.size() >= kMaxRows || !pages_.hasNext() || pages_.inFlight() || now - lastTimer_ <= kAskSeconds)
    return false;
  const engine::ScrollRect* scroll = scroll_.get();
  if (!scroll) return false;
  // The list's size as of now, so the bottom check sees the rows added since the last layout.
  if (engine::GameObject* rows = itemParent_.get()) engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rows);
  // 0 is the bottom; a drag past the end can go below it, so the test is not for equality.
  return scroll->verticalNormalizedPosition() <= 0;
}

void QXFriendRebateRankView::Update() {
  if (Due(engine::Time::unscaledTime())) AskNext();
}

void QXFriendRebateRankView::AskNext() {
  std::optional<QXPagedList::Ticket> ticket = pages_.Next();
  if (!ticket) return;
  // Restarted when the request goes out, not when it is answered, and left alone if the pager gave
  // no ticket.
  lastTimer_ = engine::Time::unscaledTime();
  engine::Ref<QXFriendRebateRankView> self(this);
  const QXPagedList::Ticket t = *ticket;
  QXFriendRebateRankModel::Instance().ReqPage(
      t.page,
      [self, t](std::vector<InvitedTotalAds> rows) {
        QXFriendRebateRankView* v = self.get();
        if (!v) return;
        if (rows.empty()) engine::log::Debug("没有下一页");
        if (!v->pages_.Apply(t, static_cast<int>(rows.size()))) return;
        // Taken before the insert, so only new rows are drawn: with 20 held and 20 arriving, Page
        // runs over indexes 20 to 39.
        const size_t from = v->inviteInfo.size();
        v->inviteInfo.insert(v->inviteInfo.end(), rows.begin(), rows.end());
        v->Page(from);
      },
      [self, t](const std::string&) {
        if (QXFriendRebateRankView* v = self.get()) v->pages_.Fail(t);
      });
}

void QXFriendRebateRankView::CloseView() {
  // While the view is locked, a tap neither closes it nor reports a quit.
  if (isLockView) return;
  Destroy();
  ReportEvent_pageQuitClick();
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
