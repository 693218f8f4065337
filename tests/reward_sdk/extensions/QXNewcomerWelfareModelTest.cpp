/*
 * Drives the newcomer plan's two models against canned server replies, without opening their
 * pages. A test writes the plan's stage to the key-value store (0 before the intro, 1 while the
 * plan runs, -1 once it is over), issues a request, steps a frame, replies and steps again before
 * it checks callbacks, journal and stage. The stage decides what the models accept, so it is set
 * before each call that depends on it.
 */
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareEntrance.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareModel.h"
#include "reward_sdk/extensions/tasks/QXNewcomerWelfareTaskModel.h"
#include "tests/reward_sdk/scenes/RewardFixture.h"

namespace ext = Drelmo::Sorvik::QXSDKExtends;
using ext::QXNewcomerWelfareEntrance;
using ext::QXNewcomerWelfareModel;
using ext::QXNewcomerWelfareTaskModel;
using WelfareType = sdk::PlayerInfo::NewcomerWelfareTaskType;

namespace {

// Starts each test with fresh model singletons and the newcomer_task switch on. The stage is left
// to the tests, since it is what most of them vary.
class NewcomerModel : public BoxFixture {
 protected:
  void SetUp() override {
    BoxFixture::SetUp();
    QXNewcomerWelfareTaskModel::ResetInstance();
    QXNewcomerWelfareModel::ResetInstance();
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.newcomer_task = 1;
    QXNewcomerWelfareTaskModel::InstallDataHook();
  }
  // The two listener lists belong to the class, not to an instance, and the tests add lambdas that
  // capture their own locals by reference. They are emptied here so that no later test calls into
  // a dead stack frame.
  void TearDown() override {
    QXNewcomerWelfareTaskModel::infoSyncListener.RemoveAllListeners();
    QXNewcomerWelfareTaskModel::NewcomerWelfareDataListener.RemoveAllListeners();
    QXNewcomerWelfareTaskModel::ResetInstance();
    QXNewcomerWelfareModel::ResetInstance();
    BoxFixture::TearDown();
  }
  // leftTime travels as a JSON string, not a number, and so is pasted between quotes.
  static std::string TaskSet(const std::string& leftTime = "3600") {
    return R"({"code":0,"data":{"amount":0.5,"initAmount":0.5,"leftTime":")" + leftTime +
           R"(","duration":7,"withdraw":0,"withdrawAmount":2,"taskList":[{"id":5,"day":1,"gameCode":"game_level","levels":3,"amount":0.2,"title":"t"}]}})";
  }
};

}  // namespace

// Code 0 stores the set and tells the listeners before the caller; code 100 ends the plan for good, from any
// stage; another code keeps the stage and the stored set.
TEST_F(NewcomerModel, TaskSetRepliesAndTheEndOfThePlan) {
  auto& model = QXNewcomerWelfareTaskModel::Instance();
  std::vector<std::string> order;
  // Registered before the request, so that the order vector can show the shared listeners running
  // ahead of the caller's own callback.
  QXNewcomerWelfareTaskModel::infoSyncListener.AddListener([&](const QXNewcomerWelfareTaskModel::TaskSet_& t) {
    order.push_back("sync " + t->leftTime);
  });
  model.ReqConfig([&](const QXNewcomerWelfareTaskModel::TaskSet_& t) {
    order.push_back("success");
    EXPECT_EQ(t.get(), model.TaskSet()) << "one set, shared";
  }, nullptr);
  engine.StepFrames(1);
  Reply("/api/newcomer_task", TaskSet());
  engine.StepFrames(1);
  EXPECT_EQ(order, (std::vector<std::string>{"sync 3600", "success"}));
  ASSERT_TRUE(model.TaskSet());
  EXPECT_EQ(model.TaskSet()->taskList.at(0).id, 5);
  // Code 3 stands for an ordinary failure and must leave stage 1 alone, while code 100 must move
  // both 0 and 1 to -1.
  struct Case {
    int stage, code, after;
  } cases[] = {{1, 3, 1}, {0, 100, -1}, {1, 100, -1}};
  for (const Case& c : cases) {
    // Written straight to the store because the second case leaves the stage at -1, and the setter
    // would refuse to bring it back to 1 for the third.
    engine::KeyValueStore::SetInt("NewcomerWelfareGuide", c.stage);
    std::string failed = "-";
    model.ReqConfig(nullptr, [&](const std::string& msg) { failed = msg; });
    engine.StepFrames(1);
    Reply("/api/newcomer_task", R"({"code":)" + std::to_string(c.code) + R"(,"msg":"ended"})");
    engine.StepFrames(1);
    EXPECT_EQ(failed, "ended") << c.code;
    EXPECT_EQ(QXNewcomerWelfareEntrance::NewcomerWelfareGuide(), c.after) << c.stage << " " << c.code;
    EXPECT_TRUE(model.TaskSet()) << "a failure keeps the last set";
  }
  QXNewcomerWelfareEntrance::SetNewcomerWelfareGuide(1);
  EXPECT_EQ(QXNewcomerWelfareEntrance::NewcomerWelfareGuide(), -1) << "-1 is final";
}

// The claim body is the bare {"id":N}; a refusal reaches fail with the server's message.
TEST_F(NewcomerModel, ClaimBodyAndRefusal) {
  auto& model = QXNewcomerWelfareTaskModel::Instance();
  bool ok = false;
  // Each of the two claims passes null for the callback that its reply is not meant to reach: fail
  // for code 0, success for code 7.
  model.TakeNewcomerTask(5, [&] { ok = true; }, nullptr);
  engine.StepFrames(1);
  auto posts = SentTo("/api/newcomer_task/take");
  ASSERT_EQ(posts.size(), 1u);
  EXPECT_EQ(sent[posts[0]].request.body, R"({"id":5})");
  Reply("/api/newcomer_task/take", R"({"code":0,"data":{}})");
  engine.StepFrames(1);
  EXPECT_TRUE(ok);
  std::string failed;
  model.TakeNewcomerTask(6, nullptr, [&](const std::string& msg) { failed = msg; });
  engine.StepFrames(1);
  Reply("/api/newcomer_task/take", R"({"code":7,"msg":"Unlock tomorrow"})");
  engine.StepFrames(1);
  EXPECT_EQ(failed, "Unlock tomorrow");
  EXPECT_TRUE(Logged("<color=#FF0000>新人任务领奖</color> 返回结果=Unlock tomorrow"));
}

// Counters move only at stage 1, and each increase reaches the model's data listener.
TEST_F(NewcomerModel, CountersCountOnlyWhileActive) {
  std::vector<std::pair<WelfareType, int>> heard;
  QXNewcomerWelfareTaskModel::NewcomerWelfareDataListener.AddListener([&](WelfareType t, int n) { heard.emplace_back(t, n); });
  // The active stage comes last, so a total of 1 after three increases shows that the first two
  // were dropped and not stored for later.
  for (int stage : {0, -1, 1}) {
    engine::KeyValueStore::SetInt("NewcomerWelfareGuide", stage);
    sdk::PlayerInfo::AddNewcomerWelfareData(WelfareType::game_level, 1);
  }
  EXPECT_EQ(sdk::PlayerInfo::GetNewcomerWelfareData(WelfareType::game_level), 1);
  EXPECT_EQ(heard, (std::vector<std::pair<WelfareType, int>>{{WelfareType::game_level, 1}}));
}

// The intro opens only at stage 0 (fetching the set when none is at hand); at 1 or -1 it refuses.
TEST_F(NewcomerModel, IntroOnlyAtStageZero) {
  for (int stage : {1, -1}) {
    engine::KeyValueStore::SetInt("NewcomerWelfareGuide", stage);
    journal.clear();
    QXNewcomerWelfareModel::Instance().Show(Listener("intro"));
    engine.StepFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"intro:fail()"})) << stage;
    // The refusal comes before the network: a plan that is running or over costs no request.
    EXPECT_TRUE(SentTo("/api/newcomer_task").empty());
  }
  // The loop ended at -1, which is final for the setter, so the store is written directly again.
  engine::KeyValueStore::SetInt("NewcomerWelfareGuide", 0);
  journal.clear();
  QXNewcomerWelfareModel::Instance().Show(Listener("intro"));
  engine.StepFrames(1);
  ASSERT_EQ(SentTo("/api/newcomer_task").size(), 1u) << "no set at hand: fetched first";
  // A failed fetch must end in the same fail callback as a refusal, or the caller would wait for
  // an intro that never opens.
  Reply("/api/newcomer_task", R"({"code":5,"msg":"x"})");
  engine.StepFrames(1);
  EXPECT_EQ(journal.back(), "intro:fail()") << "the loading overlay came and went first";
}
