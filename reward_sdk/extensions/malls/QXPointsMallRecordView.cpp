/*
 * Fills the record page inherited from QXBonusPoolRecordView with the points mall's own list, type
 * column and state. The list is read from the QXPointsMallRecordModel singleton, so the model must
 * hold its record before the rows are built.
 */
#include "reward_sdk/extensions/malls/QXPointsMallRecordView.h"

#include "frame/language/LanguagesTool.h"
#include "frame/utils/ColorUtils.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/malls/QXMallRules.h"
#include "reward_sdk/extensions/malls/QXPointsMallRecordModel.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace core = Drelmo::Sorvik::QXSDK;

void QXPointsMallRecordView::Install() {
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<QXPointsMallRecordView>("QXPointsMallRecordView");
}

void QXPointsMallRecordView::Awake() {
  SDKExtendsReport::Report("Points_Mall_record_page_show");
  QXBonusPoolRecordView::Awake();
}

// Points into the model's commonData, so the view does not own the list.
const core::QXInvitationAdWithdrawRecord* QXPointsMallRecordView::Source() const {
  return QXPointsMallRecordModel::Instance().CommonData<core::QXInvitationAdWithdrawRecord>();
}

void QXPointsMallRecordView::FillRow(engine::GameObject& row, const core::QXInvitationAdWithdrawRecord_beanList& bean) {
  // An empty key gives an empty text with no language lookup.
  const auto text = [](const std::string& key) { return key.empty() ? key : LanguagesTool::Ins().GetTextByKey(key); };
  SetRowText(&row, "Type", text(QXMallRules::RecordTypeKey(bean.withdrawType)));
  QXMallRules::RecordState state = QXMallRules::RecordStateOf(bean.withdrawType, bean.transferStatus);
  // The colour is set only when the row has a State text.
  if (engine::Text* t = SetRowText(&row, "State", text(state.key))) t->SetColor(ColorUtils::String2Color(state.color));
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
