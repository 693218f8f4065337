/*
 * Shows the rebate history: Awake copies the first page from the record model, hooks up the close
 * button and the bottom of the list, and RefreshView draws the rows. Reaching the bottom calls
 * SetNextPage, which takes a ticket from pages_, asks the model for that page and appends the
 * reply to both the rows and _FriendRebateRecord. The callbacks hold a Ref and check it, since the
 * view may be gone when they run.
 */
#include "reward_sdk/extensions/tasks/QXFriendRebateRecordView.h"

#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/core/views/SDKViewServices.h"
#include "reward_sdk/core/widgets/QXWidgets.h"
#include "reward_sdk/extensions/tasks/QXFriendRebateModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXFriendRebateRecordView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXFriendRebateRecordView>("QXFriendRebateRecordView");
}

const char* QXFriendRebateRecordView::TypeText(const std::string& operate) {
  // Anything but "friend_ad", an empty string included, reads as an invitation.
  return operate == "friend_ad" ? "friends ads" : "friend invited";
}

void QXFriendRebateRecordView::Awake() {
  QXExtendsView::Awake();
  if (const auto* record = QXFriendRebateRecordModel::Instance().CommonData<FriendRebateRecords>())
    _FriendRebateRecord = *record;
  // The history pages on at the bottom however few rows its first page held; an empty page ends it.
  pages_.Restart();
  core::SDKViewServices::ReportEvent("friend_rebate_record_show", {});
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  content_ = refs->GetObject("RecordItemContent");
  rowTemplate_ = refs->GetResource("RecordItem");
  engine::Ref<QXFriendRebateRecordView> self(this);
  if (auto* close = refs->Get<engine::Button>("close"))
    close->onClick.AddListener([self] {
      // The lock is read at the tap, not when the listener is added, so a view locked later also
      // stays open.
      if (QXFriendRebateRecordView* v = self.get(); v && !v->isLockView) v->Destroy();
    });
  if (auto* control = refs->Get<core::QXScrollRectControl>("ScrollRectControl"))
    control->OnBottom = [self] {
      if (QXFriendRebateRecordView* v = self.get()) v->SetNextPage();
    };
  RefreshView();
}

void QXFriendRebateRecordView::RefreshView() {
  engine::GameObject* content = content_.get();
  if (!content) return;
  // Old rows go first, so drawing the whole list again does not double it.
  DestroyRowsAfterFirst(content);
  for (const FriendRebateRecord& r : _FriendRebateRecord.coinRecordList) AddFriendItem(r);
}

void QXFriendRebateRecordView::AddFriendItem(const FriendRebateRecord& record) {
  engine::GameObject* content = content_.get();
  if (!content || rowTemplate_.empty()) return;
  engine::GameObject* row = engine::Template::Instantiate(rowTemplate_, content);
  if (!row) return;
  SetRowText(row, "Time", engine::EscapeRichText(record.ctime));
  SetRowText(row, "Count", "+" + core::DoubleExtensions::ToCurrencyString(record.changeCoin, true));
  SetRowText(row, "Type", TypeText(record.operate));
  // Shown last, once its texts are filled in.
  row->SetActive(true);
}

void QXFriendRebateRecordView::SetNextPage() {
  if (!pages_.hasNext()) {
    engine::log::Debug("好友奖金池没有下一页");
    return;
  }
  std::optional<QXPagedList::Ticket> ticket = pages_.Next();
  // There can be a next page and still no ticket, as while an earlier request is in flight;
  // reaching the bottom again then sends nothing.
  if (!ticket) return;
  engine::Ref<QXFriendRebateRecordView> self(this);
  const QXPagedList::Ticket t = *ticket;
  QXFriendRebateRecordModel::Instance().ReqPage(
      t.page,
      [self, t](FriendRebateRecords page) {
        QXFriendRebateRecordView* v = self.get();
        if (!v || !v->pages_.Apply(t, static_cast<int>(page.coinRecordList.size()))) return;
        for (FriendRebateRecord& r : page.coinRecordList) {
          // The row is drawn before the record is moved into the list, because the move may leave
          // its strings empty.
          v->AddFriendItem(r);
          v->_FriendRebateRecord.coinRecordList.push_back(std::move(r));
        }
      },
      [self, t](const std::string&) {
        // Gives the ticket back to the pager as failed; the rows already shown stay.
        if (QXFriendRebateRecordView* v = self.get()) v->pages_.Fail(t);
      });
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
