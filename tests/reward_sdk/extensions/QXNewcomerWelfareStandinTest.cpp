#include "reward_sdk/core/time/TimeMgr.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareEntrance.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareRules.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

namespace ext = Drelmo::Sorvik::QXSDKExtends;
using ext::QXNewcomerWelfareEntrance;
using ext::QXNewcomerWelfareModel;
using ext::QXNewcomerWelfareTaskModel;
using WelfareType = sdk::PlayerInfo::NewcomerWelfareTaskType;

namespace {

// The newcomer plan against the stand-in server; a restart keeps the store and logs in again.
class NewcomerStandin : public PackedPageFixture {
 protected:
  void ResetModels() override {
    QXNewcomerWelfareTaskModel::infoSyncListener.RemoveAllListeners();
    QXNewcomerWelfareTaskModel::NewcomerWelfareDataListener.RemoveAllListeners();
    QXNewcomerWelfareTaskModel::ResetInstance();
    QXNewcomerWelfareModel::ResetInstance();
    QXNewcomerWelfareTaskModel::InstallDataHook();
  }
  void Restart() {
    ResetModels();
    sdk::TimeMgr::Instance().Reset();
    LogIn();
  }
  // The task set, or the failure's message.
  std::shared_ptr<ext::QXnewcomerTask> Fetch(std::string* failed = nullptr) {
    std::shared_ptr<ext::QXnewcomerTask> set;
    bool done = false;
    QXNewcomerWelfareTaskModel::Instance().ReqConfig(
        [&](const auto& s) { set = s, done = true; },
        [&](const std::string& msg) {
          if (failed) *failed = msg;
          done = true;
        });
    EXPECT_TRUE(StepUntil([&] { return done; }));
    return set;
  }
  // A claim's outcome: "" when it went through, else the server's message.
  std::string Claim(int id) {
    std::string out = "-";
    QXNewcomerWelfareTaskModel::Instance().TakeNewcomerTask(id, [&] { out = ""; }, [&](const std::string& m) { out = m; });
    EXPECT_TRUE(StepUntil([&] { return out != "-"; }));
    return out;
  }
  double LeftOnTheServer(const ext::QXnewcomerTask& set) {
    return static_cast<double>(*ext::QXNewcomerWelfareRules::LeftSeconds(set.leftTime));
  }
};

}  // namespace

// The time left after a restart with the server clock moved is the server's; the stand-in judges claims by day,
// the server's invite count and the device's word; code 100 at the plan's end hides the icon for good.
TEST_F(NewcomerStandin, RestartsAndTheEndOfThePlan) {
  engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 1);
  auto set = Fetch();
  ASSERT_TRUE(set);
  EXPECT_NEAR(QXNewcomerWelfareTaskModel::Instance().SecondsLeft(), LeftOnTheServer(*set), 1);
  EXPECT_EQ(set->amount, 0.5) << "the starting amount is booked once";
  EXPECT_EQ(Claim(19), "Unlock tomorrow");
  EXPECT_EQ(Claim(17), "") << "the device's word for a level task";
  EXPECT_EQ(Claim(17), "already taken");
  EXPECT_EQ(Claim(999), "unknown task");

  Control("POST", "clock", {{"advance_seconds", 2 * 86400}});
  Restart();
  set = Fetch();
  ASSERT_TRUE(set);
  EXPECT_NEAR(QXNewcomerWelfareTaskModel::Instance().SecondsLeft(), LeftOnTheServer(*set), 1);
  EXPECT_LE(LeftOnTheServer(*set), 5 * 86400);
  EXPECT_EQ(set->amount, 0.8);
  EXPECT_EQ(Claim(19), "") << "the seed's invited friends reach the invite task";
  double sum = set->initAmount;
  for (const auto& t : set->taskList) sum += t.amount;
  EXPECT_GE(sum, set->withdrawAmount) << "the seed's tasks reach the target";

  Control("POST", "clock", {{"advance_seconds", 5 * 86400}});
  Restart();
  std::string failed;
  EXPECT_FALSE(Fetch(&failed));
  EXPECT_EQ(QXNewcomerWelfareEntrance::NewcomerWelfareGuide(), -1);
  EXPECT_EQ(Claim(18), "newcomer task ended");
  Restart();
  const size_t asked = Requests("/overseas_game_service/api/newcomer_task");
  auto* icon = engine::GameObject::Create("Icon")->AddComponent<QXNewcomerWelfareEntrance>();
  icon->FlushUI();
  engine.StepFrames(2);
  EXPECT_FALSE(QXNewcomerWelfareModel::Instance().isStar);
  EXPECT_EQ(Requests("/overseas_game_service/api/newcomer_task"), asked) << "no fetch once the plan is over";
  engine::GameObject::Destroy(icon->gameObject());
}
