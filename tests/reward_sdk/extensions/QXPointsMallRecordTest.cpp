/*
 * Covers the mall's record page and its rule page over the packed templates. A record page opens
 * at once from a list handed to it, or fetches the list first when none is given; the rule page
 * needs no fetch. Rows are flattened into strings so that one comparison covers time, amount,
 * kind, state and colour. Both pages hang on the same login switch and tell their listener when
 * they refuse.
 */
#include <gtest/gtest.h>

#include "frame/language/LanguagesTool.h"
#include "frame/utils/ColorUtils.h"
#include "platform/scene/Probes.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/extensions/malls/QXPointsMallRecordModel.h"
#include "reward_sdk/extensions/malls/QXPointsMallRecordView.h"
#include "reward_sdk/extensions/malls/QXPointsMallRuleView.h"
#include "reward_sdk/extensions/malls/QXPointsMallRuleViewModel.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using Drelmo::Sorvik::QXSDK::QXInvitationAdWithdrawRecord;
using Drelmo::Sorvik::QXSDK::QXInvitationAdWithdrawRecord_beanList;

namespace {

// Counting requests to this path tells an opening from a given list apart from one that fetched.
constexpr const char* kRecords = "/overseas_pay_service/api/pointsWithdraw/withdrawRecord";

// The stand-in fixture over the packed registries and templates, logged in.
class PointsMallRecord : public PackedPageFixture {
 protected:
  // Both pages have a model singleton of their own, so both are dropped between tests.
  void ResetModels() override {
    QXPointsMallRecordModel::ResetInstance();
    QXPointsMallRuleViewModel::ResetInstance();
  }
  engine::GameObject* Page(ExtendsSceneType type) { return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(type)); }
  // The rows after the header: "time|count|type|state|colour".
  std::vector<std::string> Rows() {
    engine::GameObject* page = Page(ExtendsSceneType::PointsMallRecord);
    engine::GameObject* content = page ? page->FindDeep("RecordItemContent") : nullptr;
    // Keeps a missing page distinct from an open page without rows, which gives an empty vector.
    if (!content) return {"<no page>"};
    std::vector<std::string> out;
    // Child 0 is the header, so reading starts at 1.
    for (size_t i = 1; i < content->childCount(); ++i) {
      engine::GameObject* row = content->child(i);
      // Rows that are destroyed or switched off may still hang under the content and must not
      // count.
      if (!row->IsAlive() || !row->activeSelf()) continue;
      auto text = [&](const char* name) { return row->FindDeep(name)->GetComponent<engine::Text>(); };
      out.push_back(text("Time")->text() + "|" + text("Count")->text() + "|" + text("Type")->text() + "|" +
                    text("State")->text() + "|" + ColorUtils::ColorToHex(text("State")->color()));
    }
    return out;
  }
  static std::string T(const char* key) { return LanguagesTool::Ins().GetTextByKey(key); }
  // Goes through the same conversion as the colours in Rows, so the two compare as equal text. The
  // parsed value is dereferenced unchecked, so the argument must be a valid colour.
  static std::string Hex(const char* html) { return ColorUtils::ColorToHex(*ColorUtils::TryParseHtmlColor(html)); }
  // Taps through the engine's probe, which explains a refused tap in the error text, and then
  // steps a frame so that a page closed by the tap is gone when the caller looks.
  void Tap(engine::GameObject* o) {
    std::string error;
    ASSERT_TRUE(o && engine::ProbeHooks().tapObject(*o, error)) << error;
    engine.StepFrames(1);
  }
};

// The four records cover the choice of texts. Kind: "goods" and "giftcard" have names of their
// own, while "Paypal" and an empty type read as Money. State: status 1 means Shipped for goods but
// under review for money, 2 means Already sent, and the unknown 7 leaves the text empty and white.
TEST_F(PointsMallRecord, ARecordAtHandOpensAtOnceWithKindAndState) {
  QXInvitationAdWithdrawRecord list;
  list.symbol = "$";
  // Amount and date are the same for all four, so the rows differ only by type and status.
  auto bean = [](std::string type, int status) {
    QXInvitationAdWithdrawRecord_beanList b;
    b.amount = "0.50", b.ctime = "2026-12-03", b.withdrawType = std::move(type), b.transferStatus = status;
    return b;
  };
  list.beanList = std::vector<QXInvitationAdWithdrawRecord_beanList>{bean("goods", 1), bean("Paypal", 1),
                                                                     bean("giftcard", 2), bean("", 7)};
  QXPointsMallRecordModel::Instance().Show(list, Listener("record"));
  // The list was handed in, so nothing may be fetched.
  EXPECT_EQ(Requests(kRecords), 0u);
  // The record holds the amount as the text "0.50"; the row shows it as a formatted number after a
  // plus sign and the list's symbol.
  const std::string c = "+$" + Drelmo::Sorvik::QXSDK::DoubleExtensions::ToCurrencyString(0.5, true);
  EXPECT_EQ(Rows(), (std::vector<std::string>{
                        "2026-12-03|" + c + "|" + T("Goods") + "|" + T("Shipped") + "|" + Hex("#ff8720"),
                        "2026-12-03|" + c + "|" + T("Money") + "|" + T("under review") + "|" + Hex("#ff8720"),
                        "2026-12-03|" + c + "|" + T("Gift card") + "|" + T("Already sent") + "|" + Hex("#01d80d"),
                        "2026-12-03|" + c + "|" + T("Money") + "||" + ColorUtils::ColorToHex(engine::Color::White())}));
  EXPECT_TRUE(Logged("Points_Mall_record_page_show"));
  // A further show while it is open fails; close destroys it.
  QXPointsMallRecordModel::Instance().Show(list, Listener("again"));
  EXPECT_EQ(Outcomes().back(), "again:fail()");
  Tap(Page(ExtendsSceneType::PointsMallRecord)->FindDeep("close"));
  EXPECT_EQ(Page(ExtendsSceneType::PointsMallRecord), nullptr);
}

TEST_F(PointsMallRecord, AShowWithoutAListFetchesBothCodesAndAFailedFetchFails) {
  QXPointsMallRecordModel::Instance().Show(Listener("fetch"));
  ASSERT_TRUE(StepUntil([&] { return Page(ExtendsSceneType::PointsMallRecord) != nullptr; }));
  // No withdrawal has been made, and an empty list still opens the page rather than failing.
  EXPECT_EQ(Rows(), std::vector<std::string>{});
  nlohmann::json sent = Control("GET", std::string("requests?path=") + kRecords);
  // Both withdrawal kinds travel in one request, joined by a comma.
  EXPECT_NE(sent.dump().find("ad_rebate,new_user_envelope"), std::string::npos);
  Tap(Page(ExtendsSceneType::PointsMallRecord)->FindDeep("close"));

  Fault({{"path", kRecords}, {"http_status", 500}});
  // The "fetch" listener's entries would otherwise satisfy the wait for the "broken" one.
  journal.clear();
  QXPointsMallRecordModel::Instance().Show(Listener("broken"));
  ASSERT_TRUE(StepUntil([&] { return !Outcomes().empty(); }));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"broken:fail()"}));
  EXPECT_EQ(Page(ExtendsSceneType::PointsMallRecord), nullptr);
}

TEST_F(PointsMallRecord, TheRulePageOpensAtOnceAndBothPagesFollowTheSwitch) {
  QXPointsMallRuleViewModel::Instance().Show(Listener("rule"));
  // Looked up without stepping a frame first, which proves that the page opens within Show.
  engine::GameObject* page = Page(ExtendsSceneType::PointsMallRule);
  ASSERT_NE(page, nullptr);
  engine.StepFrames(2);
  EXPECT_TRUE(Logged("Points_Mall_rule_page_show"));
  EXPECT_NE(page->FindDeep("Rules")->GetComponent<engine::Text>()->text().find("e-mail address"), std::string::npos);
  Tap(page->FindDeep("close"));
  EXPECT_EQ(Page(ExtendsSceneType::PointsMallRule), nullptr);

  // Changed in the login data directly, so it applies from the next Show on. The record page must
  // then refuse before it sends anything.
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.ad_rebate = 0;
  journal.clear();
  QXPointsMallRuleViewModel::Instance().Show(Listener("rule"));
  QXPointsMallRecordModel::Instance().Show(Listener("record"));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"rule:fail()", "record:fail()"}));
  EXPECT_EQ(Requests(kRecords), 0u);
}

}  // namespace
