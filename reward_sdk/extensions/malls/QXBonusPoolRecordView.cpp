/*
 * Builds the withdrawal-record page. Awake copies the list from the model, takes the content
 * object and the row template from the ReferenceCollector and calls Refresh, which makes a row for
 * each record. Refresh reads the copy in _withdrawRecord, so a later change in the model does not
 * reach an open page by itself.
 */
#include "reward_sdk/extensions/malls/QXBonusPoolRecordView.h"

#include <vector>

#include "frame/language/LanguagesTool.h"
#include "frame/utils/ColorUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Font.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRecordModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXBonusPoolRecordView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXBonusPoolRecordView>("QXBonusPoolRecordView");
}

QXBonusPoolRecordView::State QXBonusPoolRecordView::StateOf(int transferStatus) {
  switch (transferStatus) {
    case 0: case 1: case 5: return {"under review", "#C070DB"};
    case 2: return {"Success", "#5ED823"};
    case 3: case 4: return {"failed", "#FF4B4B"};
    // An unknown status has an empty key, which FillRow shows as blank text in white.
    default: return {"", "#FFFFFF"};
  }
}

void QXBonusPoolRecordView::Awake() {
  QXExtendsView::Awake();
  // With no record stored in the model the default value stays.
  if (const auto* record = Source()) _withdrawRecord = *record;
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  content_ = refs->GetObject("RecordItemContent");
  rowTemplate_ = refs->GetResource("RecordItem");
  if (auto* close = refs->Get<engine::Button>("close")) {
    engine::Ref<QXBonusPoolRecordView> self(this);
    close->onClick.AddListener([self] {
      // The lock is read at each tap, so the button works again once the view is unlocked.
      if (QXBonusPoolRecordView* v = self.get(); v && !v->isLockView) v->Destroy();
    });
  }
  Refresh();
}

const core::QXInvitationAdWithdrawRecord* QXBonusPoolRecordView::Source() const {
  return QXBonusPoolRecordModel::Instance().CommonData<core::QXInvitationAdWithdrawRecord>();
}

void QXBonusPoolRecordView::FillRow(engine::GameObject& row, const core::QXInvitationAdWithdrawRecord_beanList& bean) {
  State state = StateOf(bean.transferStatus);
  // An empty key skips the language lookup. A row without a "State" text is left alone, and a
  // colour that cannot be parsed falls back to white.
  if (engine::Text* t = SetRowText(&row, "State", state.key.empty() ? "" : LanguagesTool::Ins().GetTextByKey(state.key)))
    t->SetColor(ColorUtils::TryParseHtmlColor(state.color).value_or(engine::Color::White()));
}

void QXBonusPoolRecordView::Refresh() {
  engine::GameObject* content = content_.get();
  if (!content) return;
  // Comes before the list check, so a record without a list still clears the rows of an earlier
  // call.
  DestroyRowsAfterFirst(content);
  if (!_withdrawRecord.beanList || rowTemplate_.empty()) return;
  for (const auto& bean : *_withdrawRecord.beanList) {
    engine::GameObject* row = engine::Template::Instantiate(rowTemplate_, content);
    // Every row uses the same template, so one failure ends the loop.
    if (!row) return;
    // The time is server text and is escaped so that it cannot act as rich-text markup.
    SetRowText(row, "Time", engine::EscapeRichText(bean.ctime));
    // The amount arrives as text and is parsed first, so that it gets the SDK's own currency
    // format; the symbol belongs to the whole list, not to the record.
    SetRowText(row, "Count", "+" + _withdrawRecord.symbol +
                               core::DoubleExtensions::ToCurrencyString(core::DoubleExtensions::ParseToDouble(bean.amount), true));
    row->SetActive(true);
    FillRow(*row, bean);
  }
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
