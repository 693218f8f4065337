/*
 * Opens the packed extension pages and eight core scenes in turn while the replies they read are
 * altered on the way in. SetUp wraps the sender that the base fixture left in place, so a request
 * still goes to that sender and only the result is changed before the page's callback sees it. The
 * test steers the wrapper through a shared Run: it sets kind and seed before opening a page, then
 * reads the reply count after the frames have been stepped.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <string>

#include "frame/behaviours/BehaviourTemplates.h"
#include "reward_sdk/core/config/EnterSDKConfig.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"
#include "reward_sdk/scenes/SceneViews.h"
#include "standins/ReplyMutator.h"
#include "tests/fuzz/FuzzBudget.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

namespace {

using namespace Drelmo::Sorvik::QXSDKExtends;
namespace core = Drelmo::Sorvik::QXSDK;

// The program's own pages against the stand-in, every reply of a run changed by one seeded mutation on its way
// from the transport to the page (the hostile reply between the game and the servers).
class ReplyReadersFuzz : public PackedPageFixture {
 protected:
  // Held by shared_ptr because the sender's callbacks copy the pointer: a reply that lands late
  // still finds valid state, and it is changed with whatever kind and seed are set at that moment.
  struct Run {
    standin::Mutation kind = standin::Mutation::Deep;
    std::uint64_t seed = 0;
    int replies = 0;
  };

  void SetUp() override {
    PackedPageFixture::SetUp();
    core::InstallSceneViews();
    RegisterFrameBehaviourTemplates();
    // Taken after the base SetUp and before SetSender; fetched later, it would be the wrapper
    // itself and a request would call itself without end.
    auto real = sdk::SDKTool::sender();
    std::shared_ptr<Run> run = run_;
    sdk::SDKTool::SetSender([real, run](const sdk::SdkHttpRequest& rq, std::function<void(const sdk::SdkHttpResult&)> done) {
      real(rq, [run, done](const sdk::SdkHttpResult& r) {
        sdk::SdkHttpResult changed = r;
        // An empty body passes through unchanged and uncounted. Adding the running count gives
        // successive replies different seeds: with seed 100 and 3 replies counted so far, the next
        // two use 103 and 104.
        if (!r.body.empty()) changed.body = standin::MutateReply(r.body, run->kind, run->seed + run->replies++);
        done(changed);
      });
    });
  }
  void TearDown() override {
    sdk::SDKTool::ResetSender();
    PackedPageFixture::TearDown();
  }

  std::shared_ptr<Run> run_ = std::make_shared<Run>();
};

TEST_F(ReplyReadersFuzz, EveryPageSurvivesSeededMutationsOfItsReplies) {
  // The core reward scenes, opened through their models as the game opens them.
  sdk::ViewModelBase* scenes[] = {&sdk::FloatModel::Instance(),       &sdk::BubbleModel::Instance(),
                                  &sdk::PopupBoxModel::Instance(),    &sdk::OfflineBoxModel::Instance(),
                                  &sdk::ScratchCardModel::Instance(), &sdk::SlotModel::Instance(),
                                  &sdk::TurntableModel::Instance(),   &sdk::SignInModel::Instance()};
  // Scene type 0 is left out, hence the minus one: page 0 opens type 1, and page
  // kExtendsSceneTypeCount - 1 is the first entry of scenes.
  const int pages = kExtendsSceneTypeCount - 1 + static_cast<int>(std::size(scenes));
  const FuzzBudget budget = FuzzBudget::Of("ReplyReadersFuzz", 2 * pages);
  // The kind and then the seed are drawn for a run whatever its page, so the same budget seed
  // repeats the same sequence.
  std::mt19937_64 rng(budget.seed);
  int replies = 0;
  for (int i = 0; i < budget.inputs; ++i) {
    const int page = i % pages;
    run_->kind = static_cast<standin::Mutation>(rng() % standin::kMutationCount);
    run_->seed = rng();
    std::string name;
    if (page < kExtendsSceneTypeCount - 1) {
      auto type = static_cast<ExtendsSceneType>(page + 1);
      name = ExtendsSceneTypeName(type);
      SCOPED_TRACE("run " + std::to_string(i) + ": " + name + ", " + standin::MutationName(run_->kind));
      QXExtendsEntrance::OpenView(type);
    } else {
      sdk::ViewModelBase* model = scenes[page - (kExtendsSceneTypeCount - 1)];
      name = sdk::SceneTypeName(model->sceneType);
      SCOPED_TRACE("run " + std::to_string(i) + ": " + name + ", " + standin::MutationName(run_->kind));
      sdk::EnterSDKConfigManager::Instance().RemoveConfig();  // the enter-SDK configuration is read again
      model->Show(nullptr);
    }
    // The count runs on across pages and is never set back, so a page's share is the difference.
    const int before = run_->replies;
    StepAndLand(10);
    engine.Advance(3);  // toasts, videos and pop-ups run out
    StepAndLand(5);
    replies += run_->replies - before;
    if (std::getenv("PELLORY_FUZZ_VERBOSE")) std::printf("run %d %s: %d replies\n", i, name.c_str(), run_->replies - before);
    sdk::SDKUIManager::ResetForTest();
    engine.StepFrames(2);
  }
  std::printf("[ fuzz     ] ReplyReadersFuzz: %d pages, %d mutated replies\n", pages, replies);
  // Guards against a pass in which the pages hardly read anything: 30 inputs need at least 11
  // changed replies.
  EXPECT_GT(replies, budget.inputs / 3);
}

}  // namespace
