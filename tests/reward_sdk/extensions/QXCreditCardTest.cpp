#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "frame/behaviours/BehaviourTemplates.h"
#include "frame/language/LanguagesTool.h"
#include "platform/device/Device.h"
#include "platform/scene/Probes.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/records/LoginInfo.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/widgets/QXScrollGridVertical.h"
#include "reward_sdk/extensions/framework/CreditCardMaskListener.h"
#include "reward_sdk/extensions/framework/QXCreditCardEntrance.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/scenes/QXCreditCardGiftView.h"
#include "reward_sdk/scenes/QXCreditCardMaskView.h"
#include "reward_sdk/scenes/QXCreditCardView.h"
#include "reward_sdk/scenes/SceneViews.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
namespace core = Drelmo::Sorvik::QXSDK;
using core::QXCreditCardView;
using core::SceneCommonType;

namespace {

constexpr const char* kCard = "/overseas_pay_service/api/withdraw_account/creditCardInfo";
constexpr const char* kApply = "/overseas_game_service/api/game/withdraw/apply";
constexpr const char* kBindEmail = "/overseas_account_service/api/account/bindEmail";

// A US-dollar player (the fixture's) against the stand-in, over the packed templates.
class CreditCard : public PackedPageFixture {
 protected:
  void SetUp() override {
    PackedPageFixture::SetUp();
    core::InstallSceneViews();
    RegisterFrameBehaviourTemplates();
    core::QXWithdrawUtils::ResetForTest();
  }
  // The card data, the mask's mode and amount and the icon's guide callback are held in statics or
  // a singleton. Left alone they would carry one test's card or a dangling capture into the next.
  void ResetModels() override {
    QXPointsMallModel::ResetInstance();
    QXCreditCardView::creditCardInfo.reset();
    core::QXCreditCardMaskView::_isGuide = false;
    core::QXCreditCardMaskView::_amount.reset();
    QXCreaditCardEntranceModle::Instance().QXCreaditCardEntranceGuide = nullptr;
  }
  engine::GameObject* View(SceneCommonType type) { return sdk::SDKUIManager::Instance().GetCommonView(type); }
  // Returns null while the card view is closed. Call it again after a close and reopen instead of
  // keeping the old pointer, which belongs to the destroyed view.
  QXCreditCardView* Card() {
    engine::GameObject* o = View(SceneCommonType::CreditCard);
    return o ? o->GetComponent<QXCreditCardView>() : nullptr;
  }
  bool Loading() { return sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading); }
  // Opens the card view and waits for its bills.
  void OpenCard() {
    QXCreditCardView::ShowView();
    // The view can be up while its bills are still loading, so both conditions are needed before
    // the guide, mask or rows are checked.
    ASSERT_TRUE(StepUntil([&] { return Card() && !Loading(); }));
    engine.StepFrames(1);
  }
  std::string Text(engine::GameObject* view, const char* name) {
    engine::GameObject* o = view->FindDeep(name);
    return o && o->GetComponent<engine::Text>() ? o->GetComponent<engine::Text>()->text() : "<none>";
  }
  void Tap(engine::GameObject* o) {
    std::string error;
    ASSERT_TRUE(o && engine::ProbeHooks().tapObject(*o, error)) << error;
  }
  std::string Toast() {
    auto* t = sdk::QXToastView::Instance.get();
    return t && t->running && t->contentText ? t->contentText->text() : "";
  }
  // The envelope cashed out to the card from the claim guide; waits for the bills to come back.
  void CashOutFromTheGuide() {
    QXCreditCardView* card = Card();
    ASSERT_TRUE(card && card->GuideShown());
    Tap(card->cardObj.get());
    // Goes past the tap handling straight to the handler, so the count of one envelope request
    // below proves the view's own guard.
    card->OnCardClick();  // a second tap while the envelope is asked for sends nothing more
    // The view is looked up again on every step. A closed guide is not enough, since the bill list
    // must also have been fetched again and hold the new withdrawal.
    ASSERT_TRUE(StepUntil([&] { return Card() && !Card()->GuideShown() && !Loading() && !Card()->billList.empty(); }, 3000));
    EXPECT_EQ(Requests("/overseas_game_service/api/new_user_envelope"), 1u);
  }
  // The stand-in's newest withdrawal of this player is paid.
  void PayNewest() {
    // The ledger is filtered by this device and its last entry is taken as the newest, so call
    // this only after a cash-out has created one.
    nlohmann::json list = Control("GET", std::string("ledger?deviceId=") + kDevice)["withdrawals"];
    ASSERT_FALSE(list.empty());
    Control("POST", "withdrawal", {{"id", list.back()["id"]}, {"transferStatus", 2}, {"deviceId", kDevice}});
  }
};

TEST_F(CreditCard, WithoutPaymentsTheGuideCashesTheEnvelopeOutToTheCardAndItsBillAppears) {
  OpenCard();
  QXCreditCardView* card = Card();
  ASSERT_NE(card, nullptr);
  // No card yet: the template's texts, a number tap copies nothing.
  EXPECT_FALSE(QXCreditCardView::creditCardInfo);
  EXPECT_EQ(Text(card->gameObject(), "labCVV"), "CVV2: ---");
  engine::Device::SetClipboard("before");
  card->OnCardNumberClick();
  EXPECT_EQ(engine::Device::Clipboard(), "before");
  // The claim guide raises the card over its dark layer, and the hand over the card.
  ASSERT_TRUE(card->GuideShown());
  // The layers are checked relative to the view's own order. With o = 10 the dark layer is at 11,
  // the card at 12 and the hand at 13, so the card stays bright and the hand lies on top.
  const int o = card->GetComponent<engine::Canvas>()->sortingOrder();
  EXPECT_EQ(card->guideCanvas->GetComponent<engine::Canvas>()->sortingOrder(), o + 1);
  EXPECT_EQ(card->cardObj->GetComponent<engine::Canvas>()->sortingOrder(), o + 2);
  EXPECT_EQ(card->handCanvas->GetComponent<engine::Canvas>()->sortingOrder(), o + 3);
  EXPECT_NE(card->cardObj->GetComponent<engine::GraphicRaycaster>(), nullptr);
  EXPECT_FALSE(card->mask->activeSelf());

  CashOutFromTheGuide();
  nlohmann::json applies = Control("GET", std::string("requests?path=") + kApply);
  ASSERT_EQ(applies.size(), 1u);
  // The request body is kept as a string inside the recorded JSON, so it has to be parsed a second
  // time.
  nlohmann::json body = nlohmann::json::parse(applies[0]["body"].get<std::string>());
  EXPECT_EQ(body["businessCode"], "new_user_envelope");
  EXPECT_EQ(body["withdrawType"], "CreditCard");
  EXPECT_GT(body["amount"].get<double>(), 0);  // the envelope's cash
  EXPECT_TRUE(Logged("novice_task_withdraw_click"));
  EXPECT_TRUE(Logged("novice_task_withdraw_success"));
  // The guide is gone with what it added to the card; the bill row shows the payment under review.
  engine.StepFrames(1);
  card = Card();
  // The guide gave the card its own raycaster, button and canvas. If they stayed, the card would
  // keep its raised order and go on reacting to taps as a claim.
  EXPECT_EQ(card->cardObj->GetComponent<engine::GraphicRaycaster>(), nullptr);
  EXPECT_EQ(card->cardObj->GetComponent<engine::Button>(), nullptr);
  EXPECT_EQ(card->cardObj->GetComponent<engine::Canvas>(), nullptr);
  ASSERT_EQ(card->billList.size(), 1u);
  engine::GameObject* row = card->scrollGridVertical->cellList().at(0).get();
  ASSERT_NE(row, nullptr);
  // The row adds the sign and currency around the bill's raw amount: "0.5" would read "+$ 0.5
  // USD".
  EXPECT_EQ(Text(row, "dollar"), "+$ " + card->billList[0].amount + " USD");
  EXPECT_EQ(Text(row, "data"), card->billList[0].ctime);
  EXPECT_EQ(row->FindDeep("status")->GetComponent<engine::Image>()->sprite(), engine::Sprites::Load("sdk/art/card/bill_review"));
  EXPECT_TRUE(card->mask->activeSelf());  // a bill and no card yet: the card is being issued
  engine.Advance(2.5);  // the envelope's video after the cash-out (two seconds in this fixture)
  engine.StepFrames(2);

  // Reopened once paid: the card with its data, and the number copies.
  card->CloseView();
  engine.StepFrames(1);
  // The payment is marked while the view is closed, because the card data is read as the view
  // opens.
  PayNewest();
  OpenCard();
  card = Card();
  ASSERT_TRUE(QXCreditCardView::creditCardInfo);
  EXPECT_EQ(Text(card->gameObject(), "labCardNumber"), "4111 1111 1111 1111");
  EXPECT_EQ(Text(card->gameObject(), "labDeadLine"), "DEADLINE: 09/28");
  EXPECT_EQ(Text(card->gameObject(), "labCVV"), "CVV2: 123");
  // There is a single bill, so the balance label equals that bill's amount.
  EXPECT_EQ(Text(card->gameObject(), "labBalance"), card->billList.at(0).amount);
  EXPECT_FALSE(card->GuideShown());
  Tap(card->gameObject()->FindDeep("btn_card_number"));
  EXPECT_EQ(engine::Device::Clipboard(), "4111 1111 1111 1111");
  EXPECT_EQ(Toast(), "Copied");
  // The help button opens the FAQ page.
  Tap(card->gameObject()->FindDeep("btn_kf"));
  EXPECT_TRUE(StepUntil([&] { return sdk::SDKUIManager::Instance().IsShow(ViewKey(ExtendsSceneType::Question)); }));
  // Nothing of the card reached a log line.
  for (const std::string& line : logs)
    for (const char* secret : {"4111", "2028-09-30", "pp-card-001", "\"123\""})
      EXPECT_EQ(line.find(secret), std::string::npos) << line;
}

// The stand-in damages the card reply (cut short, a 0xFF byte, trailing junk): the view opens without card data, and
// the log lines show the reply's length and a masked head, never the number, the CVV or the date.
TEST_F(CreditCard, ADamagedCardReplyIsLoggedWithoutCardData) {
  OpenCard();
  CashOutFromTheGuide();
  engine.Advance(2.5);
  engine.StepFrames(2);
  Card()->CloseView();
  engine.StepFrames(1);
  PayNewest();
  // Each seed damages the reply differently, so the masking is tried on several broken shapes.
  for (int seed : {1, 2, 3, 4, 5, 6}) {
    SCOPED_TRACE(seed);
    // Clears earlier lines, so the Logged checks below can be met only by this pass.
    logs.clear();
    // Set again on each pass because a fault is used up by one request.
    Fault({{"path", kCard}, {"mutation", "bytes"}, {"seed", seed}});
    OpenCard();
    EXPECT_FALSE(QXCreditCardView::creditCardInfo);
    EXPECT_TRUE(Logged("返回结果=not JSON ("));
    EXPECT_TRUE(Logged("获取账号信息失败</color> 返回结果=unreadable reply"));
    for (const std::string& line : logs)
      for (const char* secret : {"4111", "1111", "2028", "09-30", "pp-card-001", "\"123\""})
        EXPECT_EQ(line.find(secret), std::string::npos) << line;
    Card()->CloseView();
    engine.StepFrames(1);
  }
  // With no fault set, the same account loads normally, which shows the missing data came from the
  // damaged replies and that no earlier failure sticks.
  OpenCard();
  ASSERT_TRUE(QXCreditCardView::creditCardInfo);
  EXPECT_EQ(Text(Card()->gameObject(), "labCardNumber"), "4111 1111 1111 1111");
}

TEST_F(CreditCard, CardRequestFailures) {
  // A non-zero code: the plain opening shows the view without card data.
  Fault({{"path", kCard}, {"code", 7}, {"msg", "no account"}});
  OpenCard();
  EXPECT_FALSE(QXCreditCardView::creditCardInfo);
  EXPECT_TRUE(Logged("获取账号信息失败</color> 返回结果=no account"));
  Card()->CloseView();
  engine.StepFrames(1);

  // A transport fault opens nothing, and the guided opening does not answer.
  Fault({{"path", kCard}, {"http_status", 500}});
  int answers = 0;
  QXCreditCardView::ShowView([&](bool, const std::optional<QXNewUserAmount>&) { ++answers; });
  // Two card requests are expected: one from the opening answered with code 7 and one from this
  // opening.
  ASSERT_TRUE(StepUntil([&] { return Requests(kCard) == 2 && !Loading(); }));
  // Extra frames give a late view or answer time to appear before its absence is checked.
  engine.StepFrames(3);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(answers, 0);

  // No card: the guided opening goes on to the envelope; guide mode while the key is 0.
  std::vector<std::pair<bool, bool>> got;
  auto ask = [&] {
    // Each answer is recorded as a pair: whether guide mode is on, and whether an envelope came
    // with it.
    QXCreditCardView::ShowView([&](bool isGuide, const std::optional<QXNewUserAmount>& e) { got.emplace_back(isGuide, e.has_value()); });
    ASSERT_TRUE(StepUntil([&] { return !got.empty() && !Loading(); }));
  };
  ask();
  EXPECT_EQ(got, (std::vector<std::pair<bool, bool>>{{true, true}}));
  // Marks the guide as seen. The envelope is still fetched, so only the first half of the pair
  // turns false.
  engine::KeyValueStore::SetInt(QXCreditCardView::kGuideKey, 1);
  got.clear();
  ask();
  EXPECT_EQ(got, (std::vector<std::pair<bool, bool>>{{false, true}}));
  // A refused envelope request still gets an answer, only with no envelope in it. The caller must
  // therefore handle an empty value.
  Fault({{"path", "/overseas_game_service/api/new_user_envelope"}, {"code", 3}});
  got.clear();
  ask();
  EXPECT_EQ(got, (std::vector<std::pair<bool, bool>>{{false, false}}));
  EXPECT_EQ(Card(), nullptr);
}

TEST_F(CreditCard, ACoinEnvelopeOnlyEndsTheGuideAndFailedBillsShowNeither) {
  // The envelope now pays coins instead of cash, so there is nothing to withdraw to a card and no
  // apply request may follow.
  Control("POST", "envelope", {{"rewardType", 2}});
  OpenCard();
  Tap(Card()->cardObj.get());
  ASSERT_TRUE(StepUntil([&] { return !Card()->GuideShown() && !Loading(); }));
  EXPECT_EQ(Requests(kApply), 0u);
  Card()->CloseView();
  engine.StepFrames(1);

  // A failed bill request is not the same as an empty list. An empty list would bring up the
  // guide, but here it is unknown whether there are bills, so both guide and mask stay hidden.
  Fault({{"path", "/overseas_pay_service/api/pointsWithdraw/withdrawRecord"}, {"code", 9}});
  OpenCard();
  EXPECT_FALSE(Card()->GuideShown());
  EXPECT_FALSE(Card()->mask->activeSelf());
}

TEST_F(CreditCard, BillsWithoutCardInfoShowTheMask) {
  OpenCard();
  CashOutFromTheGuide();
  Card()->CloseView();
  engine.StepFrames(1);
  // One bill exists from the cash-out, and code 7 withholds the card data, which is the pairing
  // that calls for the mask.
  Fault({{"path", kCard}, {"code", 7}});
  OpenCard();
  EXPECT_TRUE(Card()->mask->activeSelf());
  EXPECT_FALSE(Card()->GuideShown());
}

TEST_F(CreditCard, MaskShowsALineASecondThenTheClose) {
  // Explaining mode without an amount, chosen before the view is shown. The claim button and the
  // guide mode's close button stay hidden in it.
  core::QXCreditCardMaskView::Init(false, std::nullopt);
  sdk::SDKUIManager::Instance().ShowView(SceneCommonType::CreditCardMask, nullptr, -1);
  engine::GameObject* mask = View(SceneCommonType::CreditCardMask);
  ASSERT_NE(mask, nullptr);
  auto* view = mask->GetComponent<core::QXCreditCardMaskView>();
  ASSERT_EQ(view->txts.size(), 4u);
  auto shown = [&] {
    int n = 0;
    for (auto& line : view->txts) n += line->activeSelf() ? 1 : 0;
    return n;
  };
  EXPECT_EQ(shown(), 1);
  EXPECT_FALSE(view->btn_claim->gameObject()->activeSelf());
  EXPECT_FALSE(view->btn_close_mask->gameObject()->activeSelf());
  // One line is visible at once and another follows each second, so all four are up after 3
  // seconds. The close button comes at 4: still hidden at 3.9, shown at 4.05.
  engine.Advance(3.9);
  EXPECT_EQ(shown(), 4);
  EXPECT_FALSE(view->btn_close->gameObject()->activeSelf());
  engine.Advance(0.15);
  EXPECT_TRUE(view->btn_close->gameObject()->activeSelf());
  Tap(view->btn_close->gameObject());
  engine.StepFrames(1);
  EXPECT_EQ(View(SceneCommonType::CreditCardMask), nullptr);
  // Closing the mask sets the guide key to 1, after which a guided opening answers with guide mode
  // off.
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXCreditCardView::kGuideKey, 0), 1);
}

TEST_F(CreditCard, TheIconsMaskInGuideModeClaimsTheEnvelopeWithAmountZeroOnce) {
  int guides = 0;
  // Stands in for the helper that the icon's listener calls in guide mode; the test only counts
  // the calls.
  QXCreaditCardEntranceModle::Instance().QXCreaditCardEntranceGuide = [&] { ++guides; };
  QXCreditCardEntrance* icon = engine::GameObject::Create("Icon")->AddComponent<QXCreditCardEntrance>();
  // There is no card yet and the guide key is 0, so the icon's request ends in the mask in guide
  // mode, where the close button is available from the start.
  icon->OpenCreditCardMask();
  ASSERT_TRUE(StepUntil([&] { return View(SceneCommonType::CreditCardMask) && !Loading(); }));
  EXPECT_TRUE(Logged("credit_card_novice_show"));
  auto* view = View(SceneCommonType::CreditCardMask)->GetComponent<core::QXCreditCardMaskView>();
  ASSERT_TRUE(view->btn_close_mask->gameObject()->activeSelf());
  Tap(view->btn_close_mask->gameObject());
  engine.StepFrames(1);
  EXPECT_EQ(View(SceneCommonType::CreditCardMask), nullptr);  // closed at once
  EXPECT_EQ(guides, 1);                                       // the guide-mode listener ran the helper
  EXPECT_EQ(engine::KeyValueStore::GetInt(QXCreditCardView::kGuideKey, 0), 1);
  // The mask is already gone, so the claim runs on without it; the wait is for its request and its
  // answer.
  ASSERT_TRUE(StepUntil([&] { return Requests(kApply) == 1 && !Loading(); }, 3000));
  engine.StepFrames(2);
  nlohmann::json body = nlohmann::json::parse(Control("GET", std::string("requests?path=") + kApply)[0]["body"].get<std::string>());
  // This path sends an amount of 0 with the envelope's business code, while the cash-out from the
  // card view's guide sends a positive amount.
  EXPECT_EQ(body["amount"], 0.0);
  EXPECT_EQ(body["businessCode"], "new_user_envelope");
  EXPECT_TRUE(Logged("credit_card_novice_withdraw_success"));
  // The next opening of the mask explains (the key is 1), and the card now exists.
  icon->OpenCreditCardMask();
  // The same call now leads to the card view and not to the mask.
  ASSERT_TRUE(StepUntil([&] { return Card() && !Loading(); }));
}

TEST_F(CreditCard, GiftViewBindsATrimmedAddressThenClosesWithItsToast) {
  sdk::SDKUIManager::Instance().ShowView(SceneCommonType::CreditCardGiftView, nullptr, -1);
  engine.StepFrames(1);
  engine::GameObject* gift = View(SceneCommonType::CreditCardGiftView);
  ASSERT_NE(gift, nullptr);
  auto* view = gift->GetComponent<core::QXCreditCardGiftView>();
  EXPECT_TRUE(view->GiftView->activeSelf());
  EXPECT_FALSE(view->EmailInputView->activeSelf());
  Tap(gift->FindDeep("btnClaim"));
  EXPECT_TRUE(view->EmailInputView->activeSelf());
  // Not an address: the EmailFail toast, nothing sent.
  view->emailInput->SetText("not-an-address");
  Tap(gift->FindDeep("btnBind"));
  EXPECT_EQ(Toast(), LanguagesTool::Ins().GetTextByKey("EmailFail"));
  EXPECT_EQ(Requests(kBindEmail), 0u);
  // Refused by the server: the view stays.
  Fault({{"path", kBindEmail}, {"code", 5}, {"msg", "refused"}});
  // Two leading spaces and one trailing space. They must be gone before the address is sent and
  // kept, as the checks at the end of the test show.
  view->emailInput->SetText("  card.owner@mail.example.com ");
  Tap(gift->FindDeep("btnBind"));
  // Binding() is true from the accepted press until the reply, and OnBindClick must do nothing in
  // that time. A second request would make the count below 2.
  view->OnBindClick();  // a second press while the bind runs sends nothing
  ASSERT_TRUE(StepUntil([&] { return !view->Binding(); }));
  EXPECT_EQ(Requests(kBindEmail), 1u);
  ASSERT_NE(View(SceneCommonType::CreditCardGiftView), nullptr);
  // The field still holds the address and the fault is used up, so pressing again without retyping
  // succeeds.
  Tap(gift->FindDeep("btnBind"));
  ASSERT_TRUE(StepUntil([&] { return View(SceneCommonType::CreditCardGiftView) == nullptr; }));
  // The address is also written to the login data in memory, which the home icon consults to
  // choose between the gift view and the card.
  EXPECT_EQ(sdk::FrameConst::loginInfo->accountDto.email, "card.owner@mail.example.com");
  EXPECT_EQ(Toast(), core::QXCreditCardGiftView::kBoundToast);
  EXPECT_TRUE(Logged("email_send"));
  nlohmann::json sent = Control("GET", std::string("requests?path=") + kBindEmail);
  // Compared as an exact string, so the data wrapper, the spacing and the trimmed address are all
  // fixed by this line.
  EXPECT_EQ(sent.back()["body"], R"({"data": {"email": "card.owner@mail.example.com"}})");
}

TEST_F(CreditCard, IconShowsForDollarPlayersWithBalanceOneAndOpensByEmail) {
  // A copy, so the table can change currency and balance without touching the login data the views
  // share.
  core::LoginInfo login = *sdk::FrameConst::loginInfo;
  // The icon needs US dollars in either letter case and a Balance of exactly 1: "usd" with 1 shows
  // it, while "USD" with 2 and "IDR" with 1 do not.
  struct Case {
    const char* currency;
    int balance;
    bool shown;
  } cases[] = {{"USD", 0, false}, {"USD", 1, true}, {"USD", 2, false}, {"usd", 0, false}, {"usd", 1, true},
               {"usd", 2, false}, {"IDR", 0, false}, {"IDR", 1, false}, {"IDR", 2, false}};
  for (const Case& c : cases) {
    login.accountDto.currency = c.currency;
    login.configDto.gameScenesMap.Balance = c.balance;
    EXPECT_EQ(QXCreditCardEntrance::Visible(&login), c.shown) << c.currency << " " << c.balance;
  }
  EXPECT_FALSE(QXCreditCardEntrance::Visible(nullptr));

  // The home screen's icon as packed: no address yet opens the gift view, then the card.
  std::ifstream file(engine::Assets::Root() + "/UI/UIMain.json");
  nlohmann::json tree = nlohmann::json::parse(file);
  // Depth-first search that returns the first node of that name, or null. The pointer leads into
  // the parsed tree, which must outlive every use of it. A std::function lets the lambda call
  // itself.
  std::function<const nlohmann::json*(const nlohmann::json&)> find = [&](const nlohmann::json& n) -> const nlohmann::json* {
    if (n.value("name", "") == "CreditCard") return &n;
    if (n.contains("children"))
      for (const auto& c : n["children"])
        if (const nlohmann::json* f = find(c)) return f;
    return nullptr;
  };
  ASSERT_NE(find(tree), nullptr);
  engine::GameObject* canvas = engine::GameObject::Create("Home");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::GraphicRaycaster>();
  canvas->transform().SetSizeDelta({720, 1280});
  engine::GameObject* rail = engine::Template::Instantiate(*find(tree), canvas, false);
  ASSERT_NE(rail, nullptr);
  EXPECT_TRUE(rail->activeSelf());
  EXPECT_EQ(rail->GetComponent<QXCreditCardEntrance>()->sceneType, ExtendsSceneType::WithdrawPage);
  // A shown icon hides the bottom banner under its name; a hidden one leaves it alone.
  sdk::FrameConst::loginInfo->accountDto.currency = "IDR";
  // Visibility is settled as the icon is instantiated, so the currency is switched before this
  // line and restored after it.
  engine::GameObject* hidden = engine::Template::Instantiate(*find(tree), canvas, false);
  EXPECT_FALSE(hidden->activeSelf());
  sdk::FrameConst::loginInfo->accountDto.currency = "USD";
  int banner = 0;
  // Counts hides minus shows for this page. The visible icon gives 1; a show from the hidden icon
  // would bring it to 0, and a second hide would bring it to 2.
  for (const std::string& e : journal) banner += e == "hideBanner:WithdrawPage" ? 1 : e == "showBanner:WithdrawPage" ? -1 : 0;
  EXPECT_EQ(banner, 1);
  // The icon reads the address at the tap, so the same icon opens the gift view now and the card
  // once an address is set.
  sdk::FrameConst::loginInfo->accountDto.email.clear();
  Tap(rail->FindDeep("Btn"));
  engine.StepFrames(1);
  EXPECT_NE(View(SceneCommonType::CreditCardGiftView), nullptr);
  // Removes the gift view so that the second tap starts from the bare home screen.
  sdk::SDKUIManager::Instance().DestroyView(SceneCommonType::CreditCardGiftView);
  engine.StepFrames(1);
  sdk::FrameConst::loginInfo->accountDto.email = "a@b.example.com";
  Tap(rail->FindDeep("Btn"));
  ASSERT_TRUE(StepUntil([&] { return Card() != nullptr; }));
  canvas->Destroy();
}

}  // namespace
