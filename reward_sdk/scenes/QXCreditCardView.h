#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Sprite.h"
#include "reward_sdk/core/views/QXView.h"
#include "reward_sdk/extensions/tasks/QXNewUserAmount.h"
#include "reward_sdk/scenes/QXCreditCardInfo.h"
#include "reward_sdk/scenes/cashout/QXWithdrawRecords.h"

namespace engine {
class Button;
class Canvas;
class GraphicRaycaster;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDK {

class QXScrollGridCell;
class QXScrollGridVertical;

// The virtual credit card of US-dollar players (common view CreditCard): balance, number, expiry and CVV, and the
// card payments (bills). While the player has no card payment a claim guide offers the new-user envelope.
// Template references: btn_close, btn_card_number, btn_kf (buttons); labBalance, labCardNumber, labDeadLine,
// labCVV (texts); the sprites success, fail, underReview; BillItemContent (with its QXScrollGridVertical over the
// row BillItem: children "data", "dollar", "status"); mask; guideView, guideCanvas, handCanvas, cardObj.
class QXCreditCardView : public QXCommonView {
 public:
  using Bill = QXInvitationAdWithdrawRecord_beanList;
  using CardFinish = std::function<void(const std::optional<QXCreditCardInfo>&)>;
  using GuideCallback =
      std::function<void(bool isGuide, const std::optional<QXSDKExtends::QXNewUserAmount>& envelope)>;
  static constexpr const char* kGuideKey = "CreditCardEntranceGuide";

  // The last card received, or none; shared by all openings.
  static std::optional<QXCreditCardInfo> creditCardInfo;

  // Fetches the card, keeps what arrives (none too) and opens the view. A transport failure opens nothing.
  static void ShowView();
  // Fetches the card: a card opens the view; otherwise the new-user envelope is requested and callback gets
  // (the key above still 0, the envelope), or (false, none) when the request fails.
  static void ShowView(GuideCallback callback);
  // The pay service's card: finish gets it, or none (no card, or a non-zero code); not called on a transport
  // failure. The loading overlay shows while it runs.
  static void GetCreditCardInfo(CardFinish finish);
  // The saved key "CreditCardEntranceGuide" (0 until the mask view was closed).
  static int CreditCardEntranceGuide();

  // "MM/yy" of a date text of the server's forms ("yyyy-MM-dd", with a time after a blank or "T", "yyyy/MM/dd",
  // "MM/dd/yyyy"), "/" whatever the culture; anything else reads as the minimum date, "01/01".
  static std::string ExpiryText(const std::string& expiry);
  // The ten business codes whose records can be card bills (every code but coin_wall), in the order sent.
  static const std::vector<QXWithdrawType>& BillCodes();
  // The records paid to the card, in the list's order.
  static std::vector<Bill> CardBills(const QXInvitationAdWithdrawRecord& records);
  // "+<symbol> <amount> <currency>".
  static std::string BillAmountText(const Bill& bill, const std::string& symbol, const std::string& currency);
  // The status sprite's reference: success for 2, fail for 3 or 4, underReview for any other value.
  static const char* StatusSpriteKey(int transferStatus);

  engine::Ref<engine::Text> labBalance, labCardNumber, labDeadLine, labCVV;
  engine::Ref<engine::GameObject> mask, guideView, guideCanvas, handCanvas, cardObj;
  engine::Ref<QXScrollGridVertical> scrollGridVertical;
  std::vector<Bill> billList;
  std::string symbol, currency;

  void Fill();
  void LoadBills();
  void OnRecords(const QXInvitationAdWithdrawRecord& records);
  // Copies the card number ("Copied"); nothing without a card.
  void OnCardNumberClick();
  void ShowGuide();
  void HideGuide();
  bool GuideShown() const;
  // The guide's card tap: the new-user envelope is requested and cashed out to the card.
  void OnCardClick();
  void CloseView();

 protected:
  void Awake() override;

 private:
  void BindRow(QXScrollGridCell& cell);
  void CashOut(const QXSDKExtends::QXNewUserAmount& envelope);
  engine::SpritePtr StatusSprite(int transferStatus) const;
  engine::SpritePtr success_, fail_, underReview_;
  engine::Ref<engine::Canvas> cardCanvas_;
  engine::Ref<engine::GraphicRaycaster> cardRaycaster_;
  engine::Ref<engine::Button> cardButton_;
  bool requesting_ = false;
  std::shared_ptr<QXWithdrawInfo> cashOut_;
};

}  // namespace Drelmo::Sorvik::QXSDK
