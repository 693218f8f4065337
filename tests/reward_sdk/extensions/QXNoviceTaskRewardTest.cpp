#include <gtest/gtest.h>

#include <optional>

#include "frame/behaviours/BehaviourTemplates.h"
#include "platform/log/Log.h"
#include "platform/scene/Probes.h"
#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"
#include "reward_sdk/scenes/QXNoviceTaskRewardView.h"
#include "reward_sdk/scenes/SceneViews.h"
#include "reward_sdk/scenes/cashout/QXWithdrawUtils.h"
#include "tests/reward_sdk/core/DocsShot.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using Drelmo::Sorvik::QXSDK::DoubleExtensions;
using Drelmo::Sorvik::QXSDK::PlayerBonusRecord;
using Drelmo::Sorvik::QXSDK::QXNoviceTaskRewardView;
namespace core = Drelmo::Sorvik::QXSDK;

namespace {

// A rewardType of 1 is the cash kind and 2 the points kind; video stays 0 unless a test asks for
// one.
QXNewUserAmount Envelope(double cash, int rewardType, int video = 0) {
  QXNewUserAmount a;
  a.cash = cash, a.rewardType = rewardType, a.video = video;
  return a;
}

class QXNoviceTaskRewardTest : public PackedPageFixture {
 protected:
  // withdrawAmount is static and outlives its page, so without the reset one test's envelope would
  // still be there for the next.
  void ResetModels() override {
    NoviceTaskModel::ResetInstance();
    QXPointsMallModel::ResetInstance();
    QXNoviceTaskRewardView::withdrawAmount.reset();
  }
  // Looked up afresh on each call, so it turns null once the page is closed; tests use that as
  // their check for closing.
  engine::GameObject* Page() { return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::NoviceTaskReward)); }
};

// Cash is divided by the last field of the bonus record: 5000 at a rate of 1000 reads as the
// symbol and "5". With no record the full 5000 is formatted instead.
TEST_F(QXNoviceTaskRewardTest, AmountTextByKindAndCoinRate) {
  const std::string symbol = sdk::FrameConst::loginInfo->accountDto.symbol;
  auto cur = [](double v) { return DoubleExtensions::ToCurrencyString(v, true); };
  struct Row {
    QXNewUserAmount amount;
    std::optional<int> rate;  // none: no bonus-pool state loaded
    std::string text;
  } rows[] = {
      {Envelope(5000, 1), 1000, symbol + "5"},
      {Envelope(5000, 1), std::nullopt, symbol + cur(5000)},
      {Envelope(5000, 1), 0, symbol + cur(5000)},  // a rate of 0 divides nothing
      {Envelope(5000, 2), 1000, cur(5000)},        // points: no symbol, not divided
  };
  for (const Row& r : rows) {
    // The record is static, so the row without a rate has to clear it, or it would inherit the
    // 1000 of the row before.
    if (r.rate) sdk::PlayerInfo::PlayerWithdrawInfo = PlayerBonusRecord{0, 0, 0, 0, *r.rate};
    else sdk::PlayerInfo::PlayerWithdrawInfo.reset();
    EXPECT_EQ(QXNoviceTaskRewardView::AmountText(r.amount), r.text) << r.amount.cash << " " << r.amount.rewardType;
  }
}

TEST_F(QXNoviceTaskRewardTest, CashClaimSendsTheUndividedCashOnceForADoubleTap) {
  sdk::PlayerInfo::PlayerWithdrawInfo = PlayerBonusRecord{0, 0, 0, 0, 1000};
  QXNoviceTaskRewardView::Show(Envelope(5000, 1));
  ASSERT_NE(Page(), nullptr);
  auto* view = Page()->GetComponent<QXNoviceTaskRewardView>();
  EXPECT_EQ(Page()->FindDeep("amountText")->GetComponent<engine::Text>()->text(),
            sdk::FrameConst::loginInfo->accountDto.symbol + "5");
  // The fixture's player is paid to the card at once: the first tap's apply is in flight when the second comes.
  const size_t before = Requests("/overseas_game_service/api/game/withdraw/apply");
  view->OnWithdrawClick();
  EXPECT_TRUE(view->CashOutUnderWay());
  view->OnWithdrawClick();
  // Waiting for the flag to drop lets the first apply finish before the requests are counted.
  ASSERT_TRUE(StepUntil([&] { return !view->CashOutUnderWay(); }));
  nlohmann::json sent = Control("GET", "requests?path=/overseas_game_service/api/game/withdraw/apply");
  // Two taps add one request: the second came while CashOutUnderWay was true and sent nothing.
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(nlohmann::json::parse(sent.back()["body"].get<std::string>())["amount"], 5000.0);  // not divided
  // The stand-in has no envelope for this player: the refusal keeps the page, and the button is free again.
  ASSERT_NE(Page(), nullptr);
  // A third tap raises the flag again, which shows that a refused claim doesn't leave the button
  // locked.
  view->OnWithdrawClick();
  EXPECT_TRUE(view->CashOutUnderWay());
}

TEST_F(QXNoviceTaskRewardTest, PointsClaimOpensThePointsMallAndClosesWithItsVideoOnce) {
  QXNoviceTaskRewardView::Show(Envelope(3000, 2, 1));
  ASSERT_NE(Page(), nullptr);
  // The button is hidden by a scale of 0, so FindDeep still finds it.
  EXPECT_EQ(Page()->FindDeep("noThanksBtn")->transform().localScale().x, 0);
  Page()->GetComponent<QXNoviceTaskRewardView>()->OnWithdrawClick();
  engine.StepFrames(2);
  EXPECT_EQ(Page(), nullptr);
  ASSERT_TRUE(QXNoviceTaskRewardView::withdrawAmount);
  // The envelope came in with video 1; the claim sets it to 0 in the static copy, which stays
  // after the page has closed.
  EXPECT_EQ(QXNoviceTaskRewardView::withdrawAmount->video, 0);
  EXPECT_TRUE(Logged("上报事件：novice_task_withdraw_click,"));
}


// The envelope's own path: the newcomer model's show opens the pop-up over the stand-in's envelope.
class NoviceTaskRewardScene : public QXNoviceTaskRewardTest {
 protected:
  void SetUp() override {
    QXNoviceTaskRewardTest::SetUp();
    core::InstallSceneViews();
    RegisterFrameBehaviourTemplates();
    core::QXWithdrawUtils::ResetForTest();
  }
  // Shows the stand-in's envelope of that kind through the model; the pop-up, or none.
  QXNoviceTaskRewardView* ShowEnvelope(int rewardType) {
    // The kind has to be set on the server before Show, and the page comes up some frames later,
    // hence the wait. Null means it never appeared.
    Control("POST", "envelope", {{"rewardType", rewardType}});
    NoviceTaskModel::Instance().Show(nullptr);
    if (!StepUntil([&] { return Page() != nullptr; })) return nullptr;
    engine.StepFrames(2);
    return Page()->GetComponent<QXNoviceTaskRewardView>();
  }
  // The ASSERT leaves only this helper, not the calling test. A closed page gives a null object
  // and fails here under the tapped name.
  void Tap(const char* name) {
    std::string error;
    engine::GameObject* o = Page() ? Page()->FindDeep(name) : nullptr;
    ASSERT_TRUE(o && engine::ProbeHooks().tapObject(*o, error)) << name << " " << error;
  }
  // The first log line holding part (logs.size() when none does).
  size_t LogAt(const std::string& part) const {
    // Returning the size places a missing line after every found one, so an event that was never
    // logged fails an EXPECT_LT against the video line.
    for (size_t i = 0; i < logs.size(); ++i)
      if (logs[i].find(part) != std::string::npos) return i;
    return logs.size();
  }
  // The closing comma ends the value, so a longer placement name with the same start doesn't
  // match.
  static constexpr const char* kVideo = "adPlacement = NoviceTask,";
};

TEST_F(NoviceTaskRewardScene, TheModelsCashEnvelopeIsCashedOutThenItsVideoPlaysAfterTheClose) {
  engine::Ref<QXNoviceTaskRewardView> view(ShowEnvelope(1));
  ASSERT_TRUE(view.get());
  ASSERT_TRUE(QXNoviceTaskRewardView::withdrawAmount);
  ASSERT_EQ(QXNoviceTaskRewardView::withdrawAmount->video, 1);
  const double cash = QXNoviceTaskRewardView::withdrawAmount->cash;
  EXPECT_EQ(Page()->FindDeep("noThanksBtn")->transform().localScale().x, 1);
  DocsShot(engine, "sdk-novice-reward");
  // Filled in beforehand so that finding it empty at the end proves the cash-out cleared it.
  QXPointsMallModel::Instance().newUserAmount = *QXNoviceTaskRewardView::withdrawAmount;
  std::optional<bool> pageUpAtVideo;
  // The hook runs as the line is logged, so it samples whether the page still exists at the moment
  // the video starts. Only the first such line counts.
  const auto hook = engine::log::AddHook([&](engine::log::Level, const std::string& line, const std::string&) {
    if (line.find(kVideo) != std::string::npos && !pageUpAtVideo) pageUpAtVideo = view.get() != nullptr;
  });
  Tap("withdrawBtn");
  const bool played = StepUntil([&] { return pageUpAtVideo.has_value(); }, 3000);
  // The hook holds references to locals, so it is removed before the ASSERT below can leave the
  // test.
  engine::log::RemoveHook(hook);
  ASSERT_TRUE(played);
  EXPECT_FALSE(*pageUpAtVideo);
  engine.StepFrames(1);
  EXPECT_EQ(Page(), nullptr);
  nlohmann::json sent = Control("GET", "requests?path=/overseas_game_service/api/game/withdraw/apply");
  ASSERT_EQ(sent.size(), 1u);
  nlohmann::json body = nlohmann::json::parse(sent[0]["body"].get<std::string>());
  EXPECT_EQ(body["businessCode"], "new_user_envelope");
  EXPECT_EQ(body["amount"], cash);
  // Both reporters heard the success before the video; the points mall's envelope is gone.
  EXPECT_LT(LogAt("上报事件：novice_task_withdraw_success"), LogAt(kVideo));
  EXPECT_LT(LogAt("上报AF事件：novice_task_withdraw_success"), LogAt(kVideo));
  EXPECT_FALSE(QXPointsMallModel::Instance().newUserAmount);
}

// A points envelope still plays its video, but it leads to the mall and sends no withdraw request.
TEST_F(NoviceTaskRewardScene, TheModelsPointsEnvelopeOpensThePointsMall) {
  ASSERT_NE(ShowEnvelope(2), nullptr);
  EXPECT_EQ(Page()->FindDeep("noThanksBtn")->transform().localScale().x, 0);
  Tap("withdrawBtn");
  EXPECT_TRUE(StepUntil([&] { return sdk::SDKUIManager::Instance().IsShow(ViewKey(ExtendsSceneType::PointsMall)); }, 3000));
  EXPECT_EQ(Page(), nullptr);
  EXPECT_LT(LogAt(kVideo), logs.size());
  EXPECT_EQ(Requests("/overseas_game_service/api/game/withdraw/apply"), 0u);
}

}  // namespace
