#include "reward_sdk/extensions/malls/QXPointsMallRecordView.h"

#include <vector>

#include "frame/language/LanguagesTool.h"
#include "frame/utils/ColorUtils.h"
#include "platform/log/Log.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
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
  QXExtendsView::Awake();
  SDKExtendsReport::Report("Points_Mall_record_page_show");
  if (const auto* record = QXPointsMallRecordModel::Instance().CommonData<core::QXInvitationAdWithdrawRecord>())
    _withdrawRecord = *record;
  auto* refs = GetComponent<engine::ReferenceCollector>();
  if (!refs) {
    engine::log::Warning(gameObject()->name() + " has no references");
    return;
  }
  content_ = refs->GetObject("RecordItemContent");
  rowTemplate_ = refs->GetResource("RecordItem");
  if (auto* close = refs->Get<engine::Button>("close")) {
    engine::Ref<QXPointsMallRecordView> self(this);
    close->onClick.AddListener([self] {
      if (QXPointsMallRecordView* v = self.get()) v->CloseView();
    });
  }
  Refresh();
}

void QXPointsMallRecordView::CloseView() {
  if (!isLockView) Destroy();
}

void QXPointsMallRecordView::Refresh() {
  engine::GameObject* content = content_.get();
  if (!content) return;
  std::vector<engine::GameObject*> rows;
  for (size_t i = 1; i < content->childCount(); ++i) rows.push_back(content->child(i));
  for (engine::GameObject* row : rows) row->Destroy();
  if (!_withdrawRecord.beanList || rowTemplate_.empty()) return;
  auto setText = [](engine::GameObject* row, const char* child, const std::string& text) -> engine::Text* {
    engine::GameObject* o = row->FindDeep(child);
    auto* t = o ? o->GetComponent<engine::Text>() : nullptr;
    if (t) t->SetText(text);
    return t;
  };
  const auto text = [](const std::string& key) { return key.empty() ? key : LanguagesTool::Ins().GetTextByKey(key); };
  for (const auto& bean : *_withdrawRecord.beanList) {
    engine::GameObject* row = engine::Template::Instantiate(rowTemplate_, content);
    if (!row) return;
    setText(row, "Time", bean.ctime);
    setText(row, "Count", "+" + _withdrawRecord.symbol +
                              core::DoubleExtensions::ToCurrencyString(core::DoubleExtensions::ParseToDouble(bean.amount), true));
    row->SetActive(true);
    setText(row, "Type", text(QXMallRules::RecordTypeKey(bean.withdrawType)));
    QXMallRules::RecordState state = QXMallRules::RecordStateOf(bean.withdrawType, bean.transferStatus);
    if (engine::Text* t = setText(row, "State", text(state.key))) t->SetColor(ColorUtils::String2Color(state.color));
  }
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
