#include <gtest/gtest.h>

#include "platform/ui/Controls.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/net/FrameConst.h"
#include "reward_sdk/core/player/PlayerInfo.h"
#include "reward_sdk/core/records/DoubleExtensions.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/extensions/tasks/NoviceTaskModel.h"
#include "reward_sdk/scenes/QXNoviceTaskRewardView.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
using Drelmo::Sorvik::QXSDK::DoubleExtensions;
using Drelmo::Sorvik::QXSDK::PlayerBonusRecord;
using Drelmo::Sorvik::QXSDK::QXNoviceTaskRewardView;

namespace {

QXNewUserAmount Envelope(double cash, int rewardType, int video = 0) {
  QXNewUserAmount a;
  a.cash = cash, a.rewardType = rewardType, a.video = video;
  return a;
}

class QXNoviceTaskRewardTest : public PackedPageFixture {
 protected:
  void ResetModels() override {
    NoviceTaskModel::ResetInstance();
    QXPointsMallModel::ResetInstance();
    QXNoviceTaskRewardView::withdrawAmount.reset();
  }
  engine::GameObject* Page() { return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::NoviceTaskReward)); }
};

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
  ASSERT_TRUE(StepUntil([&] { return !view->CashOutUnderWay(); }));
  nlohmann::json sent = Control("GET", "requests?path=/overseas_game_service/api/game/withdraw/apply");
  ASSERT_EQ(sent.size(), before + 1);
  EXPECT_EQ(nlohmann::json::parse(sent.back()["body"].get<std::string>())["amount"], 5000.0);  // not divided
  // The stand-in has no envelope for this player: the refusal keeps the page, and the button is free again.
  ASSERT_NE(Page(), nullptr);
  view->OnWithdrawClick();
  EXPECT_TRUE(view->CashOutUnderWay());
}

TEST_F(QXNoviceTaskRewardTest, PointsClaimOpensThePointsMallAndClosesWithItsVideoOnce) {
  QXNoviceTaskRewardView::Show(Envelope(3000, 2, 1));
  ASSERT_NE(Page(), nullptr);
  EXPECT_EQ(Page()->FindDeep("noThanksBtn")->transform().localScale().x, 0);
  Page()->GetComponent<QXNoviceTaskRewardView>()->OnWithdrawClick();
  engine.StepFrames(2);
  EXPECT_EQ(Page(), nullptr);
  ASSERT_TRUE(QXNoviceTaskRewardView::withdrawAmount);
  EXPECT_EQ(QXNoviceTaskRewardView::withdrawAmount->video, 0);
  EXPECT_TRUE(Logged("上报事件：novice_task_withdraw_click,"));
}

}  // namespace
