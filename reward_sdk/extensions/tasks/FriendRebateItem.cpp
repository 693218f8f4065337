/*
 * Fills one friend row's texts from either of two record kinds. Both ShowContent overloads build
 * their strings and pass them to Fill, which writes the three child texts and then activates the
 * row.
 */
#include "reward_sdk/extensions/tasks/FriendRebateItem.h"

#include "frame/language/LanguagesTool.h"
#include "platform/ui/Font.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {
std::string Text(const char* key) { return LanguagesTool::Ins().GetTextByKey(key); }
}  // namespace

void FriendRebateItem::Install() {
  // Shared by all calls, so the component is registered once however many pages call Install.
  static bool done = false;
  if (done) return;
  done = true;
  RegisterViewComponent<FriendRebateItem>("FriendRebateItem");
}

void FriendRebateItem::Fill(const std::string& userId, const std::string& number, const std::string& count) {
  engine::GameObject* row = gameObject();
  // The id comes from data, so it is escaped to keep markup characters in it from being read as
  // rich text.
  QXExtendsView::SetRowText(row, "Id", Text("User ID") + ":" + engine::EscapeRichText(userId));
  QXExtendsView::SetRowText(row, "Number", number);
  QXExtendsView::SetRowText(row, "CountTxt", count);
  row->SetActive(true);
}

void FriendRebateItem::ShowContent(const InvitedAdRebates& f) {
  // With num 3 the number text is the translated label followed by ": 3 ≈ ", and the coins follow
  // in their own text.
  Fill(f.userId, Text("Number of Ads") + ": " + std::to_string(f.num) + " ≈ ",
       QXSDK::DoubleExtensions::ToCurrencyString(f.coin, true));
}

void FriendRebateItem::ShowContent(const OldInvitedAdRebates& f) {
  Fill(f.userId, Text("Number of Ads") + ": " + std::to_string(f.num), "");
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
