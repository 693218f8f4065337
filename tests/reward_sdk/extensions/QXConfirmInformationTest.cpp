#include <gtest/gtest.h>

#include "frame/language/LanguagesTool.h"
#include "platform/scene/Probes.h"
#include "platform/store/KeyValueStore.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/extensions/malls/QXConfirmInformationModel.h"
#include "reward_sdk/extensions/malls/QXConfirmInformationView.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "reward_sdk/scenes/cashout/WithdrawMembers.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
namespace core = Drelmo::Sorvik::QXSDK;

namespace {

constexpr const char* kBind = "/overseas_pay_service/api/withdraw_account/bind";
constexpr const char* kApply = "/overseas_game_service/api/game/withdraw/apply";
constexpr const char* kAddress = "prize.winner-1@mail-box.example.com";

TEST(EmailCheck, WordCharactersAreAsciiAndTheEndingIsDotted) {
  struct Case {
    const char* text;
    bool ok;
  } cases[] = {
      {"a.b-c+d@e-f.g.com", true}, {"x_1@y.io", true}, {"a@bcom", false},   {"@a.com", false},
      {"a b@c.com", false},        {"a@b@c.com", false}, {"ä@b.com", false}, {"a@b.c.", false},
  };
  for (const Case& c : cases) EXPECT_EQ(core::WithdrawPatterns::Email().Matches(c.text), c.ok) << c.text;
}

// The stand-in fixture over the packed templates, logged in, with coins for a 0.5 gift card.
class ConfirmInformation : public PackedPageFixture {
 protected:
  void SetUp() override {
    PackedPageFixture::SetUp();
    core::QXWithdrawUtils::ResetForTest();
    Control("POST", "balances", {{"balances", {{"coin", 5000}}}});
  }
  void ResetModels() override { QXConfirmInformationModel::ResetInstance(); }
  // Looks the view up afresh on each call, so a null result is how the tests see that the form has
  // closed.
  engine::GameObject* Form() {
    return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::ConfirmInformation));
  }
  // Opens the form for item id of the tab; the success action counts.
  void Open(PointsMallEnum tab, int id, double amount) {
    auto info = std::make_shared<core::QXWithdrawInfo>();
    info->amount = amount;
    info->type = core::QXWithdrawType::ad_rebate;
    info->id = id;
    info->withdrawType = "CreditCard";
    // The item and the success action must be in the model before Show opens the form for them.
    // The action captures this fixture, so the model must not run it after the test has ended.
    QXConfirmInformationModel::Instance().SetShowType(tab, info, [this] { ++claims; });
    QXConfirmInformationModel::Instance().Show(Listener("form"));
    ASSERT_NE(Form(), nullptr);
  }
  void Type(const std::string& text) { Form()->FindDeep("mail")->GetComponent<engine::InputField>()->SetText(text); }
  void Tap(const char* name) {
    std::string error;
    // A fatal assertion in a helper returns from the helper alone; the test that called Tap
    // carries on.
    ASSERT_TRUE(engine::ProbeHooks().tapObject(*Form()->FindDeep(name), error)) << error;
  }
  std::string Last(const char* path) {
    nlohmann::json list = Control("GET", std::string("requests?path=") + path);
    return list.empty() ? "" : list.back().value("body", "");
  }
  int claims = 0;
};

TEST_F(ConfirmInformation, AGiftCardBindsTheAddressWithdrawsOnceAndCloses) {
  Open(PointsMallEnum::GiftCard, 16, 0.5);
  EXPECT_TRUE(Logged("Points_Mall_information_page_show"));
  Type(kAddress);
  Tap("ok");
  // Calls the handler directly, so the view's own guard is tried whatever happens to taps. Without
  // that guard the counts of 1 below would be 2.
  Form()->GetComponent<QXConfirmInformationView>()->OKClick();  // a second press while the bind runs
  ASSERT_TRUE(StepUntil([&] { return Form() == nullptr; }, 3000));
  EXPECT_EQ(claims, 1);
  EXPECT_EQ(Requests(kBind), 1u);
  EXPECT_EQ(Requests(kApply), 1u);
  EXPECT_NE(Last(kBind).find(R"("withdrawType":"giftcard")"), std::string::npos) << Last(kBind);
  EXPECT_NE(Last(kApply).find(R"("withdrawType":"giftcard")"), std::string::npos) << Last(kApply);
  EXPECT_EQ(engine::KeyValueStore::GetString(QXConfirmInformationModel::kEmailKey, ""), kAddress);
  // The address is personal data, so it may appear in the store and in requests but in no log
  // line.
  for (const auto& line : logs) EXPECT_EQ(line.find(kAddress), std::string::npos) << line;
  // The next form starts with the stored address.
  Open(PointsMallEnum::GiftCard, 13, 10);
  EXPECT_EQ(Form()->FindDeep("mail")->GetComponent<engine::InputField>()->text(), kAddress);
}

TEST_F(ConfirmInformation, GoodsBindTheirOwnKindAndAFailedWithdrawKeepsTheFormAndTheAddress) {
  Open(PointsMallEnum::Goods, 17, 5);  // its sign task is not done: the server refuses the claim
  Type(kAddress);
  Tap("ok");
  ASSERT_TRUE(StepUntil([&] { return Requests(kApply) == 1u && !sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading); }, 3000));
  engine.StepFrames(3);
  EXPECT_NE(Last(kBind).find(R"("withdrawType":"goods")"), std::string::npos) << Last(kBind);
  EXPECT_NE(Last(kApply).find(R"("withdrawType":"goods")"), std::string::npos) << Last(kApply);
  EXPECT_NE(Form(), nullptr) << "the form stays";
  EXPECT_EQ(claims, 0);
  // The bind succeeded before the claim was refused, so its address stays stored even though no
  // success action ran.
  EXPECT_EQ(engine::KeyValueStore::GetString(QXConfirmInformationModel::kEmailKey, ""), kAddress);
  // It takes taps again: close reports the quit.
  Tap("close");
  engine.StepFrames(1);
  EXPECT_EQ(Form(), nullptr);
  EXPECT_TRUE(Logged("page_quit_click"));
}

TEST_F(ConfirmInformation, AnInvalidAddressShowsTheEmailToastAndSendsNothing) {
  Open(PointsMallEnum::GiftCard, 16, 0.5);
  Type("a@b@c.com");
  Tap("ok");
  engine.StepFrames(2);
  auto* toast = sdk::QXToastView::Instance.get();
  ASSERT_TRUE(toast && toast->running && toast->contentText);
  EXPECT_EQ(toast->contentText->text(), LanguagesTool::Ins().GetTextByKey("EmailFail"));
  EXPECT_EQ(Requests(kBind), 0u);
  EXPECT_NE(Form(), nullptr);
  // A bind refused by the server saves nothing and leaves the form.
  Type("fine@example.com");
  // The fault answers the next bind with code 1, so this checks a refusal by the server, where the
  // first tap was stopped on the client.
  Fault({{"path", kBind}, {"code", 1}, {"msg", "no"}});
  Tap("ok");
  // The server has the bind once it is counted; the form hears the answer when the loading view comes down.
  ASSERT_TRUE(StepUntil([&] { return Requests(kBind) == 1u && !sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading); }));
  engine.StepFrames(3);
  // Empty after both attempts: neither the malformed address nor the refused one reached the
  // store.
  EXPECT_EQ(engine::KeyValueStore::GetString(QXConfirmInformationModel::kEmailKey, ""), "");
  EXPECT_EQ(Requests(kApply), 0u);
  Tap("close");
  engine.StepFrames(1);
  EXPECT_EQ(Form(), nullptr) << "unlocked after the failed bind";
}

}  // namespace
