/*
 * Opens the cash-out record page in three ways and checks what its rows show. A test hands the
 * model a finished list, a withdraw type or a listener. The page then comes from the UI manager,
 * and Rows flattens it into strings that can be compared whole. When the model has to fetch, the
 * page appears only after the reply, so those tests step the engine until it exists and count the
 * requests sent. Switches are set on the shared login configuration before each call that depends
 * on them.
 */
#include <gtest/gtest.h>

#include "frame/language/LanguagesTool.h"
#include "frame/utils/ColorUtils.h"
#include "platform/scene/Probes.h"
#include "platform/scene/Assets.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/models/AdRebateModel.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRecordModel.h"
#include "reward_sdk/extensions/malls/QXBonusPoolRecordView.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using Drelmo::Sorvik::QXSDK::QXInvitationAdWithdrawRecord;
using Drelmo::Sorvik::QXSDK::QXInvitationAdWithdrawRecord_beanList;
using Drelmo::Sorvik::QXSDK::QXWithdrawType;

namespace {

constexpr const char* kRecords = "/overseas_pay_service/api/pointsWithdraw/withdrawRecord";

class QXBonusPoolRecordTest : public PackedPageFixture {
 protected:
  void ResetModels() override { QXBonusPoolRecordModel::ResetInstance(); }
  QXBonusPoolRecordModel& model() { return QXBonusPoolRecordModel::Instance(); }
  engine::GameObject* Page(ExtendsSceneType type) { return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(type)); }
  // The rows under the container, the first child (the header) left out: "time|count|state|colour".
  std::vector<std::string> Rows(engine::GameObject* page) {
    // A missing page or container yields one marker string and not an empty list, so a check for
    // "no rows" can't pass because the page failed to open.
    std::vector<std::string> out;
    engine::GameObject* content = page ? page->FindDeep("RecordItemContent") : nullptr;
    if (!content) return {"<no container>"};
    for (size_t i = 1; i < content->childCount(); ++i) {
      engine::GameObject* row = content->child(i);
      // Rows that are destroyed or switched off may still hang under the container, so they are
      // skipped and only what the player sees is compared.
      if (!row->IsAlive() || !row->activeSelf()) continue;
      auto text = [&](const char* name) { return row->FindDeep(name)->GetComponent<engine::Text>(); };
      out.push_back(text("Time")->text() + "|" + text("Count")->text() + "|" + text("State")->text() + "|" +
                    ColorUtils::ColorToHex(text("State")->color()));
    }
    return out;
  }
  // The amount is passed as text, as the record holds it; the page does the number formatting.
  static QXInvitationAdWithdrawRecord_beanList Bean(std::string amount, std::string ctime, int status) {
    QXInvitationAdWithdrawRecord_beanList b;
    b.amount = std::move(amount), b.ctime = std::move(ctime), b.transferStatus = status;
    return b;
  }
};

// Covers the status groups seen here: 0 is under review, 2 is success and 4 is failed, each with
// its own colour. Status 7 has no text of its own, so its state is empty and its colour stays
// white, while time and amount are still shown.
TEST_F(QXBonusPoolRecordTest, RowsShowTimeAmountAndAColouredState) {
  const auto text = [](const char* key) { return LanguagesTool::Ins().GetTextByKey(key); };
  QXInvitationAdWithdrawRecord list;
  list.symbol = "Rp";
  list.beanList = std::vector<QXInvitationAdWithdrawRecord_beanList>{
      Bean("1.50", "2026-12-03 10:00:00", 0), Bean("2", "2026-12-02 10:00:00", 2), Bean("0.3", "2026-12-01", 4),
      Bean("5", "2026-11-30", 7)};
  model().Show(list);
  engine::GameObject* page = Page(ExtendsSceneType::DailyBonusRecord);
  ASSERT_NE(page, nullptr);
  // The amount text is parsed and formatted again: "1.50" must come out as the currency form of
  // 1.5, not as it was written. Building the expected value with the same formatter keeps the test
  // independent of the separators in use.
  const std::string c = Drelmo::Sorvik::QXSDK::DoubleExtensions::ToCurrencyString(1.5, true);
  EXPECT_EQ(Rows(page), (std::vector<std::string>{
                            "2026-12-03 10:00:00|+Rp" + c + "|" + text("under review") + "|" +
                                ColorUtils::ColorToHex(*ColorUtils::TryParseHtmlColor("#C070DB")),
                            "2026-12-02 10:00:00|+Rp2|" + text("Success") + "|" +
                                ColorUtils::ColorToHex(*ColorUtils::TryParseHtmlColor("#5ED823")),
                            "2026-12-01|+Rp" + Drelmo::Sorvik::QXSDK::DoubleExtensions::ToCurrencyString(0.3, true) +
                                "|" + text("failed") + "|" + ColorUtils::ColorToHex(*ColorUtils::TryParseHtmlColor("#FF4B4B")),
                            "2026-11-30|+Rp5||" + ColorUtils::ColorToHex(engine::Color::White())}));
  EXPECT_EQ(page->FindDeep("RecordItemContent")->child(0)->name(), "Header");

  // Closed and opened again with an empty, then a missing list: no rows, the first child kept.
  for (auto beans : {std::optional<std::vector<QXInvitationAdWithdrawRecord_beanList>>(std::vector<QXInvitationAdWithdrawRecord_beanList>{}),
                     std::optional<std::vector<QXInvitationAdWithdrawRecord_beanList>>()}) {
    std::string error;
    ASSERT_TRUE(engine::ProbeHooks().tapObject(*page->FindDeep("close"), error)) << error;
    // The closed page is gone from the UI manager only after a frame, and the next Show must build
    // a new one.
    engine.StepFrames(1);
    EXPECT_EQ(Page(ExtendsSceneType::DailyBonusRecord), nullptr);
    QXInvitationAdWithdrawRecord none;
    // The first pass gives a list with no entries, the second no list at all. Both must open the
    // page without rows, and neither may remove the header.
    none.beanList = beans;
    model().Show(none);
    page = Page(ExtendsSceneType::DailyBonusRecord);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(Rows(page).empty());
    EXPECT_EQ(page->FindDeep("RecordItemContent")->child(0)->name(), "Header");
  }
}

// The two entries differ in who checks the switch: ShowDailyBonus stops before any request when
// daily_bonus is 0, while Show with a withdraw type fetches and opens regardless.
TEST_F(QXBonusPoolRecordTest, ShowByCodeNeedsNoSwitchWhileTheDailyBonusFormDoes) {
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.daily_bonus = 0;
  Control("POST", "balances", {{"deviceId", kDevice}, {"balances", {{"new_lucky_wheel", 5.0}}}});
  model().ShowDailyBonus();
  // The condition is never true, so this runs to its limit and gives a wrongly sent request time
  // to reach the server before the count is read.
  StepUntil([] { return false; }, 10);
  EXPECT_EQ(Requests(kRecords), 0u);
  EXPECT_EQ(Page(ExtendsSceneType::DailyBonusRecord), nullptr);

  model().Show(QXWithdrawType::new_lucky_wheel);
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::DailyBonusRecord) != nullptr; }));
  EXPECT_EQ(Requests(kRecords), 1u);
  // The balance set above is not a cash-out, so the page opens with no rows.
  EXPECT_TRUE(Rows(Page(ExtendsSceneType::DailyBonusRecord)).empty());
  // A second show while the page is shown sends nothing and leaves it as it is.
  model().Show(QXWithdrawType::old_invited);
  StepUntil([] { return false; }, 10);
  EXPECT_EQ(Requests(kRecords), 1u);

  sdk::FrameConst::loginInfo->configDto.gameScenesMap.daily_bonus = 1;
  // The shown page has to go first: as the second Show above proves, a call made while it is up
  // sends nothing, and the count would stay at 1.
  Page(ExtendsSceneType::DailyBonusRecord)->GetComponent<QXBonusPoolRecordView>()->Destroy();
  engine.StepFrames(1);
  model().ShowDailyBonus();
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::DailyBonusRecord) != nullptr; }));
  EXPECT_EQ(Requests(kRecords), 2u);
  // The daily bonus form asks for two business codes in one request, joined by a comma.
  nlohmann::json last = Control("GET", std::string("requests?path=") + kRecords);
  EXPECT_NE(last.dump().find("new_user_envelope,daily_bonus"), std::string::npos);
}

TEST_F(QXBonusPoolRecordTest, BonusPoolFormRefusesWithTheSwitchOffAndListsTheLedgersRecords) {
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.bonus_pool = 0;
  model().Show(Listener("pool"));
  // With the switch off the listener is told of the failure at once, without stepping the engine
  // and without a request.
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"pool:fail()"}));
  EXPECT_EQ(Requests(kRecords), 0u);

  // Two cash-outs of the pool on the stand-in, on two days, each of the day before's bonus (five videos of 1000
  // coins at 10000 a unit); one of them failed on its side.
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.bonus_pool = 1;
  httplib::Client client(host_);
  httplib::Headers auth = {{"Authorization", sdk::FrameConst::AdHeader()}};
  ASSERT_EQ(nlohmann::json::parse(client.Post("/overseas_account_service/api/account/bindEmail", auth,
                                               R"({"data": {"email": "a@b.cc"}})", "application/json")->body)["code"], 0);
  std::int64_t now = Control("GET", "state")["now"];
  // Puts the server's clock ten minutes before midnight. If now is 50000 s into its day, the
  // offset is 86400 - 50000 - 600 = 35800, and the clock reads 85800 s, which is 23:50.
  Control("POST", "clock", {{"offset_seconds", 86400 - now % 86400 - 600}});
  for (int day = 0; day < 2; ++day) {
    for (int k = 0; k < 5; ++k) {
      // Waiting for each reply before the next video keeps the flag alive while the callback holds
      // a reference to it.
      bool paid = false;
      sdk::AdRebateModel::ReqFinished([&](const sdk::AdRebateInfo&) { paid = true; });
      ASSERT_TRUE(StepUntil([&] { return paid; }));
    }
    // The bonus can be cashed out only on the day after it was earned. On the first pass 1200 s
    // lead from 23:50 to 00:10 of the next day; on the second a full day leads from 00:10 to
    // 00:10.
    Control("POST", "clock", {{"advance_seconds", day == 0 ? 1200 : 86400}});
    // The cash-out is sent straight to the server and not through a page. The 0.5 is the whole
    // bonus of the day before: 5 x 1000 coins / 10000.
    ASSERT_EQ(nlohmann::json::parse(client.Post("/overseas_game_service/api/game/withdraw/apply", auth,
                                                R"({"amount":0.5,"businessCode":"bonus_pool","id":1,"withdrawType":null})",
                                                "application/json")->body)["code"], 0);
  }
  nlohmann::json ledger = Control("GET", std::string("ledger?deviceId=") + kDevice);
  // Statuses 5 and 3 join the groups checked above: 5 reads as failed, 3 as under review. The
  // ledger's first cash-out is the older one and appears as the second row, so the page lists the
  // newest first.
  Control("POST", "withdrawal", {{"id", ledger["withdrawals"][0]["id"]}, {"transferStatus", 5}});
  Control("POST", "withdrawal", {{"id", ledger["withdrawals"][1]["id"]}, {"transferStatus", 3}});
  journal.clear();
  model().Show(Listener("pool"));
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::BonusPoolRecord) != nullptr; }));
  std::vector<std::string> rows = Rows(Page(ExtendsSceneType::BonusPoolRecord));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_NE(rows[0].find(LanguagesTool::Ins().GetTextByKey("under review")), std::string::npos) << rows[0];
  EXPECT_NE(rows[1].find(LanguagesTool::Ins().GetTextByKey("failed")), std::string::npos) << rows[1];
}

}  // namespace
