/*
 * Turns a fresh login reply into read-only text and toggle rows. Awake looks the rows up once,
 * enabling starts the login, and its callback passes the reply to Fill, while disabling blanks the
 * rows again. Rows are addressed by position, so the order of the values in Fill has to match the
 * row order of the template.
 */
#include "devtools/JudgePanel.h"

#include "platform/scene/GameObject.h"
#include "platform/settings/Settings.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/login/QXSDK.h"
#include "reward_sdk/core/platform/PlatformUtil.h"

namespace sdk = Drelmo::Sorvik::QXSDK;

namespace {

engine::Text* ValueText(engine::GameObject* row) {
  engine::GameObject* first = row ? row->child(0) : nullptr;
  return first ? first->GetComponent<engine::Text>() : nullptr;
}

engine::Toggle* ToggleOf(engine::GameObject* row) {
  return row ? row->GetComponentInChildren<engine::Toggle>(true) : nullptr;
}

engine::Text* LabelOf(engine::Toggle* toggle) {
  return toggle ? toggle->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

const char* YesNo(int value) { return value == 1 ? "是" : "否"; }

}  // namespace

void JudgePanel::Awake() {
  for (int i = 0; i < 5; ++i) texts.emplace_back(gameObject()->Find("Texts/Row" + std::to_string(i)));
  for (int i = 0; i < 9; ++i) selects.emplace_back(gameObject()->Find("Selects/Row" + std::to_string(i)));
}

void JudgePanel::OnEnable() {
  // The reply can arrive after the panel is gone, so the callback holds a Ref and checks it
  // instead of capturing this.
  engine::Ref<JudgePanel> self(this);
  sdk::QXSDK::LoginAgain(
      [self](const sdk::LoginInfo& info) {
        if (JudgePanel* panel = self.get()) panel->Fill(info);
      },
      nullptr);
}

void JudgePanel::OnDisable() { ClearRows(); }

// Every value other than 0 and 1, negative ones included, reads as not clickable.
std::string JudgePanel::BalanceLabel(int value) {
  if (value == 0) return "关闭,不展示";
  if (value == 1) return "可展示";
  return "不可点击";
}

void JudgePanel::Fill(const sdk::LoginInfo& info) {
  // The order is that of the text rows; the third row is given an empty text.
  const std::string values[5] = {engine::Settings::GetString("app.productName"), info.accountDto.countryCode, "",
                                 std::to_string(sdk::PlatformUtil::GetInstance().GetVersionCode()),
                                 info.accountDto.ctime};
  for (size_t i = 0; i < texts.size() && i < 5; ++i)
    if (engine::Text* t = ValueText(texts[i].get())) t->SetText(values[i]);
  const sdk::ConfigDto& c = info.configDto;
  const sdk::GameScenesMap& s = c.gameScenesMap;
  SetToggle(0, c.mstatus ? 1 : 0, c.mstatus ? "开启" : "关闭");
  const int scenes[7] = {s.Checkin, s.LuckyScratch, s.LuckyWheel, s.Slot, s.Openbox__popup, s.Openbox__bubble,
                         s.Openbox__offline};
  // Row 0 already holds mstatus, so the scenes shift by one: scenes[0] goes to row 1 and scenes[6]
  // to row 7, which leaves row 8 for Balance.
  for (size_t i = 0; i < 7; ++i) SetToggle(i + 1, scenes[i], YesNo(scenes[i]));
  // A Balance of 2 gives a toggle that is on and labelled as not clickable; a 3 gets the same
  // label with the toggle off.
  SetToggle(8, s.Balance, BalanceLabel(s.Balance));
}

void JudgePanel::SetToggle(size_t row, int status, const std::string& label) {
  engine::Toggle* toggle = row < selects.size() ? ToggleOf(selects[row].get()) : nullptr;
  if (!toggle) return;
  toggle->SetInteractable(false);
  toggle->SetIsOn(true);
  if (engine::Text* text = LabelOf(toggle)) text->SetText(label);
  toggle->SetIsOn(status == 1 || status == 2);
}

void JudgePanel::ClearRows() {
  for (auto& row : texts)
    if (engine::Text* t = ValueText(row.get())) t->SetText("");
  for (auto& row : selects) {
    engine::Toggle* toggle = ToggleOf(row.get());
    if (!toggle) continue;
    toggle->SetInteractable(false);
    toggle->SetIsOn(false);
    if (engine::Text* text = LabelOf(toggle)) text->SetText("");
  }
}
