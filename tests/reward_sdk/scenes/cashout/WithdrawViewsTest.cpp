/*
 * The tests drive the cashout views the way a player would and check what reaches the screen and
 * the server. A typical case logs in for a currency, opens the view, answers the account list,
 * types and taps by object path, then answers the bind and apply requests itself. Requests pile up
 * in the fixture's sent list, which the tests count and compare with exact bodies, while toasts,
 * event names, the native call journal and log lines show the side effects. Table-driven cases
 * reset the shared UI state before they open another view. The plain TEST cases skip the engine
 * and check the text rules and the choice of account directly.
 */
#include <gtest/gtest.h>

#include "reward_sdk/scenes/QXCreditCardGiftView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawView_IDR.h"
#include "reward_sdk/scenes/cashout/QXWithdrawWalletView.h"
#include "reward_sdk/scenes/cashout/WithdrawMembers.h"
#include "tests/reward_sdk/scenes/cashout/CashoutFixture.h"

namespace {

using namespace Drelmo::Sorvik::QXSDK;
using Json = nlohmann::json;
using namespace cashout_paths;

// Builds the server's answer to the account list request from pairs of wallet type and payee
// account. Only DANA entries carry a payee name; the others get an empty one.
std::string AccountsReply(const std::vector<std::pair<std::string, std::string>>& accounts) {
  // Starts as an explicit array because a default Json is null: with no accounts the reply must
  // hold "data":[] and not "data":null.
  Json list = Json::array();
  for (const auto& [type, payee] : accounts)
    list.push_back({{"withdrawType", type}, {"exts", {{"payeeName", type == "DANA" ? "Budi" : ""}, {"payeeAccount", payee}}}});
  return Json{{"code", 0}, {"data", list}}.dump();
}

// Adds the steps shared by the view tests. GoogleTest builds a new object for each TEST_F, so
// request and successes start fresh there, but not between the rows of a loop inside one test.
class WithdrawViewsTest : public CashoutFixture {
 protected:
  // Opens the road for a currency, answers the account list, and returns the open view.
  engine::GameObject* Open(const std::string& currency, SceneCommonType type,
                           const std::vector<std::pair<std::string, std::string>>& accounts = {},
                           std::shared_ptr<QXWithdrawInfo> info = nullptr) {
    // Login comes first because ShowView opens nothing without a login record, as the end of
    // DispatchByCurrency checks.
    LogInAs(currency);
    request = info ? info : Request();
    QXWithdrawView::ShowView(request, [this] { ++successes; });
    engine.StepFrames(1);
    // Open always answers an account list request, so it suits only the currencies that send one
    // (IDR, BRL, THB, RUB, NGN and PHP). EUR tests call ShowView themselves.
    Reply(kAccounts, AccountsReply(accounts));
    engine.StepFrames(1);
    // Null if no view of this type is open, so callers assert on the result before they use it.
    return CommonView(type);
  }
  // Counts exact matches over the whole recorded list, not just those since the last step. Tests
  // use this to show that an event was not reported a second time.
  int CountEvent(const std::string& name) const {
    auto names = EventNames();
    return static_cast<int>(std::count(names.begin(), names.end(), name));
  }
  // Five quick taps: the first shows the loading overlay, which any other request's reply hides again, so the
  // other four reach the button.
  void TapFiveTimes(engine::GameObject* view, const std::string& path) {
    TapPath(view, path);
    // Callers expect a single bind request afterwards. With the overlay hidden before each of
    // these taps, it is the view's own sending guard that must drop them.
    for (int i = 0; i < 4; ++i) {
      QXSDKCommon::HideLoading();
      TapPath(view, path);
    }
  }
  std::shared_ptr<QXWithdrawInfo> request;
  // Raised by the callback that Open passes to ShowView, so it tells how often the caller was told
  // of a finished withdrawal.
  int successes = 0;
};

// Checks which view a currency leads to and what is sent on the way. Wallet currencies ask for the
// account list first, EUR and an empty currency open the e-mail view without asking, and USD opens
// no view and applies directly.
TEST_F(WithdrawViewsTest, DispatchByCurrency) {
  // The currencies are written in mixed case on purpose: "idr", "thb" and "php" must reach the
  // same views as their upper-case forms. An empty view means that no view is expected.
  struct Case {
    std::string currency;
    std::optional<SceneCommonType> view;
    bool asksAccounts;
    bool appliesAtOnce;
  } cases[] = {
      {"idr", SceneCommonType::Withdraw_IDR, true, false}, {"BRL", SceneCommonType::Withdraw_BRL, true, false},
      {"thb", SceneCommonType::Withdraw_THB, true, false}, {"RUB", SceneCommonType::Withdraw_RUB, true, false},
      {"NGN", SceneCommonType::Withdraw_NGN, true, false}, {"php", SceneCommonType::Withdraw_PHP, true, false},
      {"EUR", SceneCommonType::Withdraw, false, false},    {"", SceneCommonType::Withdraw, false, false},
      {"USD", std::nullopt, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.currency);
    // The request list, the view manager and the withdraw helper outlive a row, so they are
    // cleared here; otherwise counts and open views would carry over into the next currency.
    sent.clear();
    SDKUIManager::ResetForTest();
    QXWithdrawUtils::ResetForTest();
    LogInAs(c.currency);
    auto info = Request(1, QXWithdrawType::new_lucky_wheel, 12);
    QXWithdrawView::ShowView(info, nullptr);
    engine.StepFrames(1);
    EXPECT_EQ(SentTo(kAccounts).size(), c.asksAccounts ? 1u : 0u);
    if (c.asksAccounts) Reply(kAccounts, AccountsReply({}));
    engine.StepFrames(1);
    if (c.view) {
      EXPECT_NE(CommonView(*c.view), nullptr);
    }
    // The rows that must not apply also let time run before the count, so an apply sent with a
    // delay would still be caught.
    if (c.appliesAtOnce) PassApplyWait();
    else RunSeconds(1.1);
    EXPECT_EQ(SentTo(kApply).size(), c.appliesAtOnce ? 1u : 0u);
    if (c.appliesAtOnce) {
      // The whole body is compared as text, so key order and number format count too: Request(1,
      // new_lucky_wheel, 12) must give amount 1.0, not 1, and id 12.
      EXPECT_EQ(sent[SentTo(kApply)[0]].request.body,
                R"({"amount":1.0,"businessCode":"new_lucky_wheel","id":12,"withdrawType":"CreditCard"})");
      // Walks the enum by number from 0 up to the count, so a common view of whatever type left
      // open fails the USD row.
      for (int t = 0; t < kSceneCommonTypeCount; ++t)
        EXPECT_EQ(CommonView(static_cast<SceneCommonType>(t)), nullptr);
      QXWithdrawView::ShowView(info, nullptr);  // a repeated call while the apply is out sends nothing more
      RunSeconds(1.1);
      EXPECT_EQ(SentTo(kApply).size(), 1u);
    }
  }
  // Without a login record nothing opens and nothing is sent.
  sent.clear();
  // Removes the views of the last row, so the null check below speaks only of the call made
  // without a login.
  SDKUIManager::ResetForTest();
  FrameConst::Reset();
  QXWithdrawView::ShowView(Request(), nullptr);
  RunSeconds(1.1);
  EXPECT_TRUE(sent.empty());
  EXPECT_EQ(CommonView(SceneCommonType::Withdraw), nullptr);
  EXPECT_TRUE(Logged("withdraw before login"));
}

// What a field cannot take is kept as typed (no character dropped, nothing cut to fit: a field holds one
// character more than its longest accepted text) and refused with the field's message; nothing is sent.
TEST_F(WithdrawViewsTest, RefusedInputIsKeptAsTypedAndNeverSent) {
  const std::string idr = "accountContent/accountInputBg/", mail = "emailContent/inputBg/";
  // input and ok are object paths, typed is the refused text and limit the expected field size.
  // The NGN text is a plus and 13 digits, 14 characters in all, so it just fits its limit of 14
  // and is refused for its form, not cut. The PHP limit is 255 because that field also takes
  // e-mail addresses, and its text hides a letter l among the digits.
  struct Case {
    std::string name, currency;
    SceneCommonType type;
    std::string input, ok, typed, toast;
    int limit;
  } cases[] = {
      {"IDR name of format marks", "IDR", SceneCommonType::Withdraw_IDR, idr + "nameInput", idr + "account_btn_ok",
       "%s%n%x%p%d", "Invalid Name format", 46},
      {"IDR name too long", "IDR", SceneCommonType::Withdraw_IDR, idr + "nameInput", idr + "account_btn_ok",
       std::string(46, 'a'), "Invalid Name format", 46},
      {"IDR number with dashes", "IDR", SceneCommonType::Withdraw_IDR, idr + "accountInput", idr + "account_btn_ok",
       "0812-3456-78", "Invalid Account format", 15},
      {"e-mail with an emoji", "EUR", SceneCommonType::Withdraw, mail + "emailInput", mail + "btn_ok",
       "budi\xF0\x9F\x98\x80@example.com", Text("EmailFail"), 255},
      {"BRL e-mail with an emoji", "BRL", SceneCommonType::Withdraw_BRL, mail + "emailInput", mail + "btn_ok",
       "ana\xF0\x9F\x98\x80@mail.example", Text("EmailFail"), 255},
      {"THB number with blanks", "THB", SceneCommonType::Withdraw_THB, mail + "emailInput", mail + "btn_ok",
       "08 1234 56", "Invalid Account format", 11},
      {"RUB number too long", "RUB", SceneCommonType::Withdraw_RUB, mail + "emailInput", mail + "btn_ok",
       std::string(21, '4'), "Invalid Account format", 21},
      {"NGN number with a plus", "NGN", SceneCommonType::Withdraw_NGN, mail + "emailInput", mail + "btn_ok",
       "+2348012345678", "Invalid Account format", 14},
      {"PHP number with letters", "PHP", SceneCommonType::Withdraw_PHP, mail + "emailInput", mail + "btn_ok",
       "09l23456789", "Invalid Account format", 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    SDKUIManager::ResetForTest();
    // Drops the toast of the previous row. Several rows expect the same message, so an old toast
    // could pass for a new one.
    QXToastView::Instance.reset();
    // With the wallet app reported as installed, BRL opens on the input panel and not on its guide
    // panels.
    layer->SetResult("isInstalled", true);
    // EUR sends no account list request for Open to answer, so its view is opened in the branch
    // below.
    engine::GameObject* view = c.currency == "EUR" ? nullptr : Open(c.currency, c.type);
    if (!view) {
      LogInAs(c.currency);
      QXWithdrawView::ShowView(Request(), nullptr);
      view = CommonView(c.type);
    }
    ASSERT_NE(view, nullptr);
    // IDR has two fields that OK checks together. Both get accepted texts first and the one under
    // test is overwritten below, so the toast can only come from that field.
    if (c.currency == "IDR") {  // the other field holds an accepted text
      Type(view, idr + "accountInput", "0812345678");
      Type(view, idr + "nameInput", "Budi Santoso");
    }
    auto* input = view->Find(c.input)->GetComponent<engine::InputField>();
    EXPECT_EQ(input->characterLimit, c.limit);
    // Emptied first because the typed characters are added to what the field holds, and the check
    // below wants exactly the typed text.
    input->SetText("");
    input->OnSelect();
    input->OnTextInput(c.typed);  // the keyboard's path: every character reaches the field
    EXPECT_EQ(input->text(), c.typed);
    TapPath(view, c.ok);
    EXPECT_EQ(ToastText(), c.toast);
    EXPECT_FALSE(Active(view, c.currency == "IDR" ? "accountContent/accountSendBg" : "emailContent/sendBg"));
    // Both binding requests are checked, since wallet views bind through kBind and the e-mail view
    // through kBindEmail.
    EXPECT_TRUE(SentTo(kBind).empty());
    EXPECT_TRUE(SentTo(kBindEmail).empty());
  }
  // The card's gift view: an e-mail with an emoji is kept as typed and refused; nothing is bound.
  sent.clear();
  SDKUIManager::ResetForTest();
  QXToastView::Instance.reset();
  LogInAs("USD");
  engine::GameObject* gift = SDKUIManager::Instance().ShowView(SceneCommonType::CreditCardGiftView, nullptr, -1);
  ASSERT_NE(gift, nullptr);
  engine.StepFrames(1);
  auto* card = gift->GetComponent<QXCreditCardGiftView>();
  ASSERT_NE(card, nullptr);
  // The handlers are called directly here instead of through taps on object paths.
  card->OnClaimClick();
  engine::InputField* mailInput = card->emailInput.get();
  ASSERT_NE(mailInput, nullptr);
  EXPECT_EQ(mailInput->characterLimit, 255);
  mailInput->OnSelect();
  mailInput->OnTextInput("budi\xF0\x9F\x98\x80@example.com");
  EXPECT_EQ(mailInput->text(), "budi\xF0\x9F\x98\x80@example.com");
  card->OnBindClick();
  EXPECT_EQ(ToastText(), Text("EmailFail"));
  EXPECT_TRUE(SentTo(kBindEmail).empty());
}

// For an invitation the caller knows neither amount nor id. ShowView fetches the withdraw list,
// takes the first available option and only then opens the view; with no option or no list it
// shows a toast and opens nothing.
TEST_F(WithdrawViewsTest, InvitationTakesTheFirstAvailableOption) {
  // In the first row the daily_task option is passed over although its status is 1, because the
  // businessCode differs. Of the invitation's options id 4 has status 0, so id 5 with 0.5 is
  // taken, and id 6 and the later invitation entry are left alone. toastKey is null there because
  // it is read only when nothing is taken.
  struct Case {
    std::string name;
    std::string reply;
    int status;
    std::optional<std::pair<double, int>> taken;
    const char* toastKey;
  } cases[] = {
      {"0, 1, 1 takes the second",
       R"({"code":0,"data":[{"businessCode":"daily_task","amounts":[{"amount":9,"id":1,"status":1}]},
          {"businessCode":"invitation","amounts":[{"amount":0.2,"id":4,"status":0},{"amount":0.5,"id":5,"status":1},
          {"amount":1.0,"id":6,"status":1}]},{"businessCode":"invitation","amounts":[{"amount":3,"id":9,"status":1}]}]})",
       200, std::pair{0.5, 5}, nullptr},
      {"none available", R"({"code":0,"data":[{"businessCode":"invitation","amounts":[{"amount":1,"id":1,"status":0}]}]})",
       200, std::nullopt, "WithdrawLimitTips"},
      {"no entry", R"({"code":0,"data":[]})", 200, std::nullopt, "WithdrawLimitTips"},
      {"list failure", "", 0, std::nullopt, "NetworkError"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sent.clear();
    SDKUIManager::ResetForTest();
    QXToastView::Instance.reset();
    // EUR opens without an account list, so the withdraw list is the only request to answer.
    LogInAs("EUR");
    // Amount and id start at 0 and are read back from this same object below, so the chosen option
    // must be written into the caller's request.
    auto info = Request(0, QXWithdrawType::invitation, 0);
    QXWithdrawView::ShowView(info, nullptr);
    engine.StepFrames(1);
    // The failure row passes status 0 with an error text in place of an HTTP status and a body.
    Reply("/api/game/withdraw/list", c.reply, c.status, c.status ? "" : "refused");
    engine.StepFrames(1);
    EXPECT_EQ(CommonView(SceneCommonType::Withdraw) != nullptr, c.taken.has_value());
    if (c.taken) {
      EXPECT_DOUBLE_EQ(info->amount, c.taken->first);
      EXPECT_EQ(info->id, c.taken->second);
    } else {
      EXPECT_EQ(ToastText(), Text(c.toastKey));
    }
  }
}

// Follows a first withdrawal by e-mail from the empty input panel to the closed view: refused
// text, accepted address, one binding, one apply, one success call.
TEST_F(WithdrawViewsTest, EmailViewWithoutAStoredAddressBindsItThenApplies) {
  LogInAs("EUR");
  auto info = Request(1, QXWithdrawType::new_lucky_wheel, 12);
  info->payIcon = "";
  QXWithdrawView::ShowView(info, [this] { ++successes; });
  engine::GameObject* view = CommonView(SceneCommonType::Withdraw);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Active(view, "emailContent/inputBg"));
  EXPECT_FALSE(Active(view, "emailContent/sendBg"));
  // Reported when the view opens on the input panel. The repeat of this check at the end shows
  // that going back to the input does not report it again.
  EXPECT_EQ(CountEvent("withdraw_show"), 1);
  auto* icon = view->GetComponent<QXWithdrawView>()->intPutWithdrawType.get();
  ASSERT_NE(icon, nullptr);
  EXPECT_FLOAT_EQ(icon->color().a, 0);  // an empty payIcon leaves both icons transparent
  EXPECT_FLOAT_EQ(view->GetComponent<QXWithdrawView>()->sendWithdrawType->color().a, 0);

  Type(view, "emailContent/inputBg/emailInput", "not-an-address");
  TapPath(view, "emailContent/inputBg/btn_ok");
  EXPECT_EQ(ToastText(), Text("EmailFail"));
  EXPECT_TRUE(Active(view, "emailContent/inputBg"));
  // The blanks around the address are trimmed on OK: the confirm panel and the bind body both
  // carry it without them.
  Type(view, "emailContent/inputBg/emailInput", "  player.one@mail.example  ");
  TapPath(view, "emailContent/inputBg/btn_ok");
  EXPECT_TRUE(Active(view, "emailContent/sendBg"));
  EXPECT_EQ(Shown(view, "emailContent/sendBg/emailText"), "player.one@mail.example");
  TapPath(view, "emailContent/sendBg/btn_back");  // no stored address: back to the input
  EXPECT_TRUE(Active(view, "emailContent/inputBg"));
  // Nothing is typed again before this tap, so the input must still hold an accepted address after
  // going back.
  TapPath(view, "emailContent/inputBg/btn_ok");
  TapFiveTimes(view, "emailContent/sendBg/btn_send");
  ASSERT_EQ(SentTo(kBindEmail).size(), 1u);
  // The blanks after the colons belong to the expected text. This body is spaced differently from
  // the compact wallet bodies, and the comparison is exact.
  EXPECT_EQ(sent[SentTo(kBindEmail)[0]].request.body, R"({"data": {"email": "player.one@mail.example"}})");
  Reply(kBindEmail, kOk);
  engine.StepFrames(1);
  // The address counts as stored once the server has accepted the binding.
  EXPECT_EQ(QXWithdrawView::StoredEmail(), "player.one@mail.example");
  EXPECT_EQ(CountEvent("email_send"), 1);
  QXSDKCommon::HideLoading();
  // These taps fall between the accepted binding and the apply request. The view must still be
  // locked, or the single apply expected below would become several.
  for (int i = 0; i < 4; ++i) TapPath(view, "emailContent/sendBg/btn_send");
  PassApplyWait();
  ASSERT_EQ(SentTo(kApply).size(), 1u);
  // The e-mail road has no wallet channel, so withdrawType is sent as null and not left out.
  EXPECT_EQ(sent[SentTo(kApply)[0]].request.body,
            R"({"amount":1.0,"businessCode":"new_lucky_wheel","id":12,"withdrawType":null})");
  Reply(kApply, kOk);
  engine.StepFrames(2);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(CommonView(SceneCommonType::Withdraw), nullptr);
  EXPECT_EQ(CountEvent("withdraw_show"), 1);
  // The address must not appear in the logs. Searching for its first part also catches a line that
  // prints only a piece of it.
  for (const std::string& line : logs) EXPECT_EQ(line.find("player.one"), std::string::npos) << line;
}

// A stored address opens the view on its confirm panel. Back then closes the view, whereas without
// a stored address it returns to the input.
TEST_F(WithdrawViewsTest, EmailViewWithAStoredAddressConfirmsAndBackCloses) {
  LogInAs("EUR", "known@mail.example");
  QXWithdrawView::ShowView(Request(), nullptr);
  engine::GameObject* view = CommonView(SceneCommonType::Withdraw);
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Active(view, "emailContent/sendBg"));
  EXPECT_EQ(Shown(view, "emailContent/sendBg/emailText"), "known@mail.example");
  // withdraw_show belongs to the input panel, so opening on the confirm panel does not report it.
  EXPECT_EQ(CountEvent("withdraw_show"), 0);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "showNative:QXWithdrawView"), journal.end());
  TapPath(view, "emailContent/sendBg/btn_back");
  engine.StepFrames(1);
  EXPECT_EQ(CommonView(SceneCommonType::Withdraw), nullptr);
  EXPECT_NE(std::find(journal.begin(), journal.end(), "hideNative:QXWithdrawView"), journal.end());
  // A failed e-mail binding keeps the view open and takes taps again.
  LogInAs("EUR");
  QXWithdrawView::ShowView(Request(), nullptr);
  view = CommonView(SceneCommonType::Withdraw);
  Type(view, "emailContent/inputBg/emailInput", "a@b.cc");
  TapPath(view, "emailContent/inputBg/btn_ok");
  TapPath(view, "emailContent/sendBg/btn_send");
  Reply(kBindEmail, R"({"code":7,"msg":"taken"})");
  engine.StepFrames(1);
  EXPECT_EQ(ToastText(), "taken");  // the server's reason
  // The failed binding must release the sending lock, otherwise the next tap would be dropped and
  // the count below would stay at 1.
  EXPECT_FALSE(view->GetComponent<QXWithdrawView>()->IsSending());
  TapPath(view, "emailContent/sendBg/btn_send");
  EXPECT_EQ(SentTo(kBindEmail).size(), 2u);
}

// Checks the text rules directly, without views. Most rows sit near a limit: RUB takes 20 digits
// but not 21, and NGN takes 13 digits starting with 234 but not 12, nor 13 starting with 235.
TEST(WithdrawPatterns, EveryMemberAcceptsItsFormsAndNothingLonger) {
  const std::string longMail = std::string(250, 'a') + "@b.cc";  // 255 characters
  // IDR takes a number with or without its leading 0, while THB insists on it: "812345678" passes
  // for IDR and fails for THB. For BRL, 248 letters plus "@b.cc" make 253 characters and pass;
  // longMail with 255 does not.
  struct Case {
    std::string member;
    std::string text;
    bool accepted;
  } cases[] = {
      {"IDR", "0812345678", true},       {"IDR", "812345678", true},          {"IDR", "08123456", false},
      {"IDR", "081234567890123", false}, {"IDR", "81234567", false},          {"IDR", "8123456789012345", false},
      {"IDR", "0912345678", false},      {"IDR", "08123x5678", false},
      {"name", "Budi Santoso", true},    {"name", "Bu", false},               {"name", "Budi2", false},
      {"name", std::string(45, 'a'), true}, {"name", std::string(46, 'a'), false},
      {"BRL", "a.b+c@mail.example.com", true}, {"BRL", "a@b", false},        {"BRL", "ä@b.cc", false},
      {"BRL", longMail, false},          {"BRL", std::string(248, 'a') + "@b.cc", true},
      {"THB", "0812345678", true},       {"THB", "812345678", false},         {"THB", "08123456789", false},
      {"RUB", "41001234567", true},      {"RUB", "4100123456", false},        {"RUB", std::string(20, '4'), true},
      {"RUB", std::string(21, '4'), false},
      {"NGN", "2348012345678", true},    {"NGN", "234801234567", false},      {"NGN", "2358012345678", false},
      {"PHP", "09123456789", true},      {"PHP", "a@b.cc", true},             {"PHP", "9123456789", false},
      {"PHP", "091234567890", false},
  };
  for (const Case& c : cases) {
    // The last arm has no test of its own, so a row with a misspelt member would silently be
    // checked against the PHP rules.
    bool got = c.member == "IDR"    ? IdrRules::AccountAccepted(c.text)
               : c.member == "name" ? IdrRules::NameAccepted(c.text)
               : c.member == "BRL"  ? WalletMember::BRL().Accepts(c.text)
               : c.member == "THB"  ? WalletMember::THB().Accepts(c.text)
               : c.member == "RUB"  ? WalletMember::RUB().Accepts(c.text)
               : c.member == "NGN"  ? WalletMember::NGN().Accepts(c.text)
                                    : WalletMember::PHP().Accepts(c.text);
    // Prints only the first 40 characters, since some rows run to hundreds.
    EXPECT_EQ(got, c.accepted) << c.member << " " << c.text.substr(0, 40);
  }
  // The inputs hold one character more than the longest accepted text, so an overlong one is refused, not cut.
  EXPECT_EQ(WalletMember::BRL().InputLimit(), 255);
  EXPECT_EQ(WalletMember::THB().InputLimit(), 11);
  EXPECT_EQ(WalletMember::PHP().InputLimit(), 255);
  // A new DANA number gets a leading 0 unless it already starts with 08; OVO keeps it.
  EXPECT_EQ(IdrRules::BoundNumber("DANA", "812345678"), "0812345678");
  EXPECT_EQ(IdrRules::BoundNumber("DANA", "0812345678"), "0812345678");
  EXPECT_EQ(IdrRules::BoundNumber("OVO", "812345678"), "812345678");
}

// IDR takes the first listed account of a wallet it knows, the other members the last. Accounts of
// foreign wallets are skipped in both cases.
TEST(WithdrawAccountPicks, FirstForIdrLastForTheOthers) {
  auto list = [](std::vector<std::pair<std::string, std::string>> a) {
    std::vector<QXAccountInfo> out;
    for (auto& [t, p] : a) out.push_back({t, {"", p}});
    return out;
  };
  auto idr = list({{"PagBank", "x"}, {"OVO", "811"}, {"DANA", "0812"}});
  // The result is a position in the list given: PagBank at 0 is not an IDR wallet, OVO at 1 is
  // taken, and DANA at 2 is no longer looked at.
  EXPECT_EQ(IdrRules::Pick(idr), 1u);
  EXPECT_EQ(IdrRules::Pick(list({{"PagBank", "x"}})), std::nullopt);
  // NGN knows two wallet types, and the two rows with swapped order show that position decides,
  // not type. In the BRL row the DANA entry between the two PagBank accounts does not matter.
  struct Case {
    const WalletMember& member;
    std::vector<std::pair<std::string, std::string>> accounts;
    std::string payee;  // "" for none
  } cases[] = {
      {WalletMember::NGN(), {{"CarrierBilling", "2341"}, {"CarrierBilling-NG", "2342"}}, "2342"},
      {WalletMember::NGN(), {{"CarrierBilling-NG", "2342"}, {"CarrierBilling", "2341"}}, "2341"},
      {WalletMember::BRL(), {{"PagBank", "a@b.cc"}, {"DANA", "0812"}, {"PagBank", "c@d.ee"}}, "c@d.ee"},
      {WalletMember::THB(), {{"DANA", "0812"}}, ""},
      {WalletMember::PHP(), {}, ""},
  };
  for (const Case& c : cases) {
    auto picked = c.member.Pick(list(c.accounts));
    EXPECT_EQ(picked ? picked->exts.payeeAccount : "", c.payee);
  }
}

// Follows a new IDR account through channel choice, a refused name, binding, a failed apply and a
// retry that succeeds.
TEST_F(WithdrawViewsTest, IdrNewDanaAccountIsBoundWithALeadingZeroThenApplied) {
  engine::GameObject* view = Open("IDR", SceneCommonType::Withdraw_IDR);
  ASSERT_NE(view, nullptr);
  const std::string in = "accountContent/accountInputBg/";
  // Cuts the trailing slash off the prefix, which leaves the path of the input panel itself.
  EXPECT_TRUE(Active(view, in.substr(0, in.size() - 1)));
  EXPECT_EQ(CountEvent("withdraw_show"), 1);
  auto* idr = view->GetComponent<QXWithdrawView_IDR>();
  // DANA is the channel selected on opening. The next check ties the icon in img_select to the
  // picture on that channel's button.
  EXPECT_EQ(idr->img_dana->sprite(), engine::Sprites::Load("sdk/art/cashout/select"));
  EXPECT_EQ(idr->img_select->sprite(), view->Find(in + "bg_dana/btn_dana")->GetComponent<engine::Image>()->sprite());
  TapPath(view, in + "bg_ovo/btn_ovo");
  EXPECT_EQ(idr->img_ovo->sprite(), engine::Sprites::Load("sdk/art/cashout/select"));
  EXPECT_EQ(idr->img_dana->sprite(), engine::Sprites::Load("sdk/art/cashout/unselect"));
  // Back to DANA, because the leading 0 expected in the bind body is added for DANA and not for
  // OVO.
  TapPath(view, in + "bg_dana/btn_dana");
  Type(view, in + "accountInput", "812345678");
  Type(view, in + "nameInput", "Budi2");
  TapPath(view, in + "account_btn_ok");
  EXPECT_EQ(ToastText(), "Invalid Name format");
  Type(view, in + "nameInput", "Budi Santoso");
  TapPath(view, in + "account_btn_ok");
  // The confirm panel shows the number as typed. The 0 appears only in the request: 812345678
  // here, 0812345678 in the bind body.
  EXPECT_EQ(Shown(view, "accountContent/accountSendBg/accountText"), "812345678");
  TapFiveTimes(view, "accountContent/accountSendBg/account_btn_send");
  ASSERT_EQ(SentTo(kBind).size(), 1u);
  EXPECT_EQ(sent[SentTo(kBind)[0]].request.body,
            R"({"exts":{"payeeAccount":"0812345678","payeeName":"Budi Santoso"},"withdrawType":"DANA"})");
  Reply(kBind, kOk);
  engine.StepFrames(1);
  QXSDKCommon::HideLoading();
  for (int i = 0; i < 4; ++i) TapPath(view, "accountContent/accountSendBg/account_btn_send");
  PassApplyWait();
  ASSERT_EQ(SentTo(kApply).size(), 1u);
  EXPECT_EQ(sent[SentTo(kApply)[0]].request.body,
            R"({"amount":1.0,"businessCode":"new_lucky_wheel","id":1,"withdrawType":"DANA"})");
  // Code 105 has a text of its own: the toast must be WithdrawLimitTips and not the server's
  // "balance".
  Reply(kApply, R"({"code":105,"msg":"balance"})");
  engine.StepFrames(2);
  // A failed withdrawal leaves the view open on its confirm panel, without the caller's action; the retry
  // applies to the account just bound without binding it again.
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(ToastText(), Text("WithdrawLimitTips"));
  // Compares with the pointer from the start, so the view must have stayed open rather than been
  // closed and opened anew.
  ASSERT_EQ(CommonView(SceneCommonType::Withdraw_IDR), view);
  EXPECT_TRUE(Active(view, "accountContent/accountSendBg"));
  TapPath(view, "accountContent/accountSendBg/account_btn_send");
  PassApplyWait();
  EXPECT_EQ(SentTo(kBind).size(), 1u);
  ASSERT_EQ(SentTo(kApply).size(), 2u);
  Reply(kApply, kOk);
  engine.StepFrames(2);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(CommonView(SceneCommonType::Withdraw_IDR), nullptr);
  // Searching without the leading 0 finds the number both as typed and as bound.
  for (const std::string& line : logs) {
    EXPECT_EQ(line.find("812345678"), std::string::npos) << line;
    EXPECT_EQ(line.find("Santoso"), std::string::npos) << line;
  }
}

// A listed account is paid without binding. In the second half a new account meets the bind limit
// and goes back to the input panel.
TEST_F(WithdrawViewsTest, IdrListedAccountOpensConfirmedAndBindLimitReturnsANewOneToInput) {
  engine::GameObject* view = Open("IDR", SceneCommonType::Withdraw_IDR, {{"OVO", "811112222"}, {"DANA", "0812"}});
  ASSERT_NE(view, nullptr);
  EXPECT_TRUE(Active(view, "accountContent/accountSendBg"));
  // The OVO account comes first in the reply, so it is shown and the DANA account after it is
  // ignored.
  EXPECT_EQ(Shown(view, "accountContent/accountSendBg/accountText"), "811112222");
  EXPECT_EQ(CountEvent("withdraw_show"), 0);
  TapPath(view, "accountContent/accountSendBg/account_btn_send");
  PassApplyWait();
  EXPECT_TRUE(SentTo(kBind).empty());
  ASSERT_EQ(SentTo(kApply).size(), 1u);
  Reply(kApply, kOk);
  engine.StepFrames(2);
  EXPECT_EQ(successes, 1);

  // Starts the second half with no recorded requests, so the bind and apply counts do not mix with
  // the first withdrawal.
  sent.clear();
  view = Open("IDR", SceneCommonType::Withdraw_IDR);
  const std::string in = "accountContent/accountInputBg/";
  Type(view, in + "accountInput", "0812345678");
  Type(view, in + "nameInput", "Budi");
  TapPath(view, in + "account_btn_ok");
  TapPath(view, "accountContent/accountSendBg/account_btn_send");
  Reply(kBind, R"({"code":101,"msg":"limit"})");
  engine.StepFrames(1);
  EXPECT_EQ(ToastText(), Text("BindLimitTips"));
  EXPECT_TRUE(Active(view, "accountContent/accountInputBg"));
  // The number stays in the field after the refusal, so the player can correct it instead of
  // typing it again.
  EXPECT_EQ(view->Find(in + "accountInput")->GetComponent<engine::InputField>()->text(), "0812345678");
}

// Reset brings the bound number back into the input. Whether a binding follows depends on the
// number confirmed, not on Reset having been tapped.
TEST_F(WithdrawViewsTest, RubResetWithdrawsTheSameNumberAtOnceAndBindsAnotherFirst) {
  for (bool same : {true, false}) {
    SCOPED_TRACE(same ? "same number" : "other number");
    sent.clear();
    SDKUIManager::ResetForTest();
    QXWithdrawUtils::ResetForTest();
    engine::GameObject* view = Open("RUB", SceneCommonType::Withdraw_RUB, {{"YooMoney", "41001234567"}});
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(Active(view, "emailContent/sendBg/btn_reset"));
    TapPath(view, "emailContent/sendBg/btn_reset");
    EXPECT_TRUE(Active(view, "emailContent/inputBg"));
    EXPECT_EQ(view->Find("emailContent/inputBg/emailInput")->GetComponent<engine::InputField>()->text(), "41001234567");
    // In the first round the field is left as Reset filled it, so OK confirms the number already
    // bound.
    if (!same) Type(view, "emailContent/inputBg/emailInput", "41009999999");
    TapPath(view, "emailContent/inputBg/btn_ok");
    TapPath(view, "emailContent/sendBg/btn_send");
    if (same) {
      PassApplyWait();
      EXPECT_TRUE(SentTo(kBind).empty());
      EXPECT_EQ(SentTo(kApply).size(), 1u);
      continue;
    }
    ASSERT_EQ(SentTo(kBind).size(), 1u);
    EXPECT_EQ(sent[SentTo(kBind)[0]].request.body,
              R"({"exts":{"payeeAccount":"41009999999","payeeName":""},"withdrawType":"YooMoney"})");
    // A bind limit while a bound account was being replaced closes the view.
    Reply(kBind, R"({"code":101,"msg":"limit"})");
    engine.StepFrames(2);
    // With a bound account the limit closes the view. A new account refused with the same code
    // goes back to the input panel, as the IDR and THB tests check.
    EXPECT_EQ(CommonView(SceneCommonType::Withdraw_RUB), nullptr);
  }
}

// Walks through the BRL guide: the enter panel while the wallet app is missing, the e-mail hint
// once it is installed, then the input and the leave panel.
TEST_F(WithdrawViewsTest, BrlGuidePanelsFollowTheWalletApp) {
  // Must be set before Open, because the answer decides which panel the view starts on.
  layer->SetResult("isInstalled", false);
  engine::GameObject* view = Open("BRL", SceneCommonType::Withdraw_BRL);
  ASSERT_NE(view, nullptr);
  const std::string c = "emailContent/";
  EXPECT_TRUE(Active(view, c + "enterBg"));
  EXPECT_FALSE(Active(view, c + "inputBg"));
  EXPECT_FALSE(Active(view, c + "registerBg"));
  EXPECT_EQ(CountEvent("br_withdraw_account1_pageshow"), 1);
  engine.SetFocus(true);  // back without installing: nothing changes
  engine.StepFrames(1);
  EXPECT_TRUE(Active(view, c + "enterBg"));
  layer->SetResult("isInstalled", true);
  // The view looks for the app again when the game regains focus, so focus is lost and regained
  // after the installed answer has changed.
  engine.SetFocus(false);
  engine.SetFocus(true);
  engine.StepFrames(1);
  EXPECT_FALSE(Active(view, c + "enterBg"));
  EXPECT_TRUE(Active(view, c + "emailBg"));
  EXPECT_EQ(CountEvent("br_withdraw_account2_pageshow"), 1);
  TapPath(view, c + "emailBg/btn_email_ok");
  EXPECT_TRUE(Active(view, c + "inputBg"));
  EXPECT_EQ(CountEvent("br_withdraw_email_pageshow"), 1);
  TapPath(view, c + "btn_cancel");
  EXPECT_TRUE(Active(view, c + "closeBg"));
  EXPECT_EQ(CountEvent("br_withdraw_close_pageshow"), 1);
  TapPath(view, c + "closeBg/btn_close_cancel");
  EXPECT_TRUE(Active(view, c + "inputBg"));
  // A phone number passes for IDR or THB, but BRL takes e-mail addresses only, hence the EmailFail
  // text.
  Type(view, c + "inputBg/emailInput", "0812345678");
  TapPath(view, c + "inputBg/btn_ok");
  EXPECT_EQ(ToastText(), Text("EmailFail"));
  TapPath(view, c + "btn_cancel");
  TapPath(view, c + "closeBg/btn_close_ok");
  engine.StepFrames(1);
  EXPECT_EQ(CountEvent("withdraw_quit"), 1);
  EXPECT_EQ(CommonView(SceneCommonType::Withdraw_BRL), nullptr);
}

// Cancel puts the leave panel in place of whichever panel was up, and "Stay" the input panel: one at a time.
TEST_F(WithdrawViewsTest, BrlAndPhpShowOnePanelAtATime) {
  const std::string c = "emailContent/";
  // The panels that must exclude one another. shown() reports them in this order.
  const std::vector<std::string> panels = {"enterBg", "emailBg", "inputBg", "sendBg", "closeBg"};
  // The rows start from different panels. A listed account leads straight to the confirm panel,
  // and a missing app leads to the guide, whose second panel is reached through tapFirst.
  struct Case {
    std::string currency;
    SceneCommonType type;
    bool appInstalled;
    std::vector<std::pair<std::string, std::string>> accounts;
    std::string tapFirst;  // a guide button tapped before Cancel ("" none)
    std::string startPanel;
  } cases[] = {
      {"BRL", SceneCommonType::Withdraw_BRL, false, {}, "", "enterBg"},
      {"BRL", SceneCommonType::Withdraw_BRL, false, {}, "enterBg/btn_enter_click", "emailBg"},
      {"BRL", SceneCommonType::Withdraw_BRL, true, {}, "", "inputBg"},
      {"BRL", SceneCommonType::Withdraw_BRL, true, {{"PagBank", "ana@mail.example"}}, "", "sendBg"},
      {"PHP", SceneCommonType::Withdraw_PHP, false, {}, "", "enterBg"},
      {"PHP", SceneCommonType::Withdraw_PHP, false, {}, "enterBg/btn_enter_cancle", "emailBg"},
      {"PHP", SceneCommonType::Withdraw_PHP, true, {{"LAZADA", "09123456789"}}, "", "sendBg"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.currency + " from " + k.startPanel);
    sent.clear();
    SDKUIManager::ResetForTest();
    layer->SetResult("isInstalled", k.appInstalled);
    engine::GameObject* view = Open(k.currency, k.type, k.accounts);
    ASSERT_NE(view, nullptr);
    if (!k.tapFirst.empty()) TapPath(view, c + k.tapFirst);
    // Collects the names of the active panels. Comparing the result with a one-element list checks
    // both that the expected panel is up and that no other is.
    auto shown = [&] {
      std::vector<std::string> on;
      for (const std::string& p : panels)
        if (Active(view, c + p)) on.push_back(p);
      return on;
    };
    EXPECT_EQ(shown(), std::vector<std::string>{k.startPanel});
    TapPath(view, c + "btn_cancel");
    EXPECT_EQ(shown(), std::vector<std::string>{"closeBg"});
    TapPath(view, c + "closeBg/btn_close_cancel");
    EXPECT_EQ(shown(), std::vector<std::string>{"inputBg"});
  }
}

// A player with a bound wallet who leaves the confirm panel (Cancel, then "Stay") and types another account:
// Send binds the account shown before anything is paid; the same account as bound is paid at once.
TEST_F(WithdrawViewsTest, BrlAndPhpChangedAccountIsBoundBeforeItIsPaid) {
  const std::string c = "emailContent/";
  struct Case {
    std::string currency;
    SceneCommonType type;
    std::string channel, bound, typed;
    bool binds;
  } cases[] = {
      {"BRL", SceneCommonType::Withdraw_BRL, "PagBank", "ana@mail.example", "ana.nova@mail.example", true},
      {"BRL", SceneCommonType::Withdraw_BRL, "PagBank", "ana@mail.example", "ana@mail.example", false},
      {"PHP", SceneCommonType::Withdraw_PHP, "LAZADA", "09123456789", "09987654321", true},
      {"PHP", SceneCommonType::Withdraw_PHP, "LAZADA", "09123456789", "09123456789", false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.currency + " " + k.typed);
    sent.clear();
    // The fixture lives through all rows of the loop, so the count must go back to 0 for the check
    // at the end of the row.
    successes = 0;
    SDKUIManager::ResetForTest();
    QXWithdrawUtils::ResetForTest();
    layer->SetResult("isInstalled", true);
    engine::GameObject* view = Open(k.currency, k.type, {{k.channel, k.bound}});
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Shown(view, c + "sendBg/emailText"), k.bound);
    TapPath(view, c + "btn_cancel");
    TapPath(view, c + "closeBg/btn_close_cancel");
    Type(view, c + "inputBg/emailInput", k.typed);
    TapPath(view, c + "inputBg/btn_ok");
    // The confirm panel must follow the text just typed and not the account bound earlier.
    EXPECT_EQ(Shown(view, c + "sendBg/emailText"), k.typed);
    TapPath(view, c + "sendBg/btn_send");
    if (k.binds) {
      ASSERT_EQ(SentTo(kBind).size(), 1u);
      EXPECT_EQ(sent[SentTo(kBind)[0]].request.body, R"({"exts":{"payeeAccount":")" + k.typed +
                                                         R"(","payeeName":""},"withdrawType":")" + k.channel + R"("})");
      // No apply may go out while the binding is unanswered, or the money could go to the account
      // bound before.
      EXPECT_TRUE(SentTo(kApply).empty());
      Reply(kBind, kOk);
    }
    PassApplyWait();
    // Counted after the wait, so a binding sent late in a row that needs none would still fail.
    EXPECT_EQ(SentTo(kBind).size(), k.binds ? 1u : 0u);
    ASSERT_EQ(SentTo(kApply).size(), 1u);
    // Looks only for the channel, since other tests compare the complete apply body.
    EXPECT_NE(sent[SentTo(kApply)[0]].request.body.find(R"("withdrawType":")" + k.channel + "\""), std::string::npos);
    Reply(kApply, kOk);
    engine.StepFrames(2);
    EXPECT_EQ(successes, 1);
  }
}

// A bind the server refuses shows its reason and leaves the confirm panel for another try.
TEST_F(WithdrawViewsTest, RefusedBindShowsTheServersMessage) {
  // The second reply has no msg, so the view falls back to its own WithdrawFailedTips text.
  struct Case {
    std::string reply, toast;
  } cases[] = {
      {R"({"code":1,"msg":"This wallet account does not exist."})", "This wallet account does not exist."},
      {R"({"code":1})", Text("WithdrawFailedTips")},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.reply);
    sent.clear();
    SDKUIManager::ResetForTest();
    QXToastView::Instance.reset();
    engine::GameObject* view = Open("THB", SceneCommonType::Withdraw_THB);
    ASSERT_NE(view, nullptr);
    Type(view, "emailContent/inputBg/emailInput", "0812345678");
    TapPath(view, "emailContent/inputBg/btn_ok");
    TapPath(view, "emailContent/sendBg/btn_send");
    Reply(kBind, k.reply);
    engine.StepFrames(1);
    EXPECT_EQ(ToastText(), k.toast);
    EXPECT_TRUE(Active(view, "emailContent/sendBg"));
    // The lock is off again, which lets the player press Send once more from the confirm panel.
    EXPECT_FALSE(view->GetComponent<QXWithdrawWalletView>()->IsSending());
    // Lets time pass before the count, so that an apply started despite the refused binding would
    // be seen.
    RunSeconds(1.1);
    EXPECT_TRUE(SentTo(kApply).empty());
  }
}

// Only code 101 sends a new THB account back to the input. Another code, here 102, leaves the
// confirm panel up and ready for a second try.
TEST_F(WithdrawViewsTest, NewThbAccountBindLimitReturnsToInputAndOtherFailuresUnlock) {
  engine::GameObject* view = Open("THB", SceneCommonType::Withdraw_THB);
  ASSERT_NE(view, nullptr);
  // THB needs the leading 0, so these nine digits are refused and the same number with the 0 is
  // accepted.
  Type(view, "emailContent/inputBg/emailInput", "812345678");
  TapPath(view, "emailContent/inputBg/btn_ok");
  EXPECT_EQ(ToastText(), "Invalid Account format");
  Type(view, "emailContent/inputBg/emailInput", "0812345678");
  TapPath(view, "emailContent/inputBg/btn_ok");
  TapPath(view, "emailContent/sendBg/btn_send");
  Reply(kBind, R"({"code":102,"msg":"other"})");
  engine.StepFrames(1);
  EXPECT_EQ(ToastText(), "other");                   // the server's reason
  EXPECT_TRUE(Active(view, "emailContent/sendBg"));  // stays in confirm, unlocked
  TapPath(view, "emailContent/sendBg/btn_send");
  ASSERT_EQ(SentTo(kBind).size(), 2u);
  Reply(kBind, R"({"code":101,"msg":"limit"})");
  engine.StepFrames(1);
  EXPECT_TRUE(Active(view, "emailContent/inputBg"));
  // Cancel closes the THB view directly, without the leave panel that BRL and PHP put in between.
  TapPath(view, "emailContent/btn_cancel");
  engine.StepFrames(1);
  EXPECT_EQ(CountEvent("withdraw_quit"), 1);
  EXPECT_EQ(CommonView(SceneCommonType::Withdraw_THB), nullptr);
}

}  // namespace
