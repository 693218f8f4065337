/*
 * Opens four reward pages through QXExtendsEntrance while the server spoils the reply of the
 * page's own endpoint, then opens them again after the fault is removed. Each row runs one cycle:
 * inject the fault, open, check that neither the page nor the loading view is left, delete the
 * fault, reopen and reset the view manager. The rows share one engine, log and server, so each
 * step back to a clean state matters for the next row.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "frame/behaviours/BehaviourTemplates.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/core/views/QXSDKViews.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"
#include "reward_sdk/extensions/malls/QXIntegralWallModel.h"
#include "reward_sdk/extensions/malls/QXLuckyDrawPhoneModel.h"
#include "reward_sdk/extensions/malls/QXNewWheelModel.h"
#include "reward_sdk/extensions/malls/QXPointsMallModel.h"
#include "reward_sdk/scenes/SceneViews.h"
#include "tests/reward_sdk/extensions/PackedPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;
namespace core = Drelmo::Sorvik::QXSDK;

namespace {

class DeepReplies : public PackedPageFixture {
 protected:
  void SetUp() override {
    PackedPageFixture::SetUp();
    core::InstallSceneViews();
    RegisterFrameBehaviourTemplates();
  }
  void ResetModels() override {
    QXIntegralWallModel::ResetInstance();
    QXPointsMallModel::ResetInstance();
  }
  bool Shown(ExtendsSceneType type) { return sdk::SDKUIManager::Instance().IsShow(ViewKey(type)); }
  bool Loading() { return sdk::SDKUIManager::Instance().IsShow(sdk::SceneType::Loading); }
  // Reads the text only while the toast is running, so what a finished toast still holds comes
  // back as an empty string.
  std::string Toast() {
    auto* t = core::QXToastView::Instance.get();
    return t && t->running && t->contentText ? t->contentText->text() : "";
  }
};

// A reply nested past the JSON entry's bound (the stand-in's 16,000 levels, 32 KB) reaches the page as a reply that
// does not parse: the page takes its failure path, logs the reply's length only, and opens once the reply is whole.
TEST_F(DeepReplies, APageWhoseReplyNestsPastTheBoundFailsAndOpensWhenItIsWhole) {
  struct Row {
    ExtendsSceneType page;
    const char* endpoint;
  } rows[] = {
      {ExtendsSceneType::IntegralWall, "/overseas_game_service/api/coin_wall"},
      {ExtendsSceneType::PointsMall, "/overseas_game_service/api/ad_rebate/V1"},
      {ExtendsSceneType::LuckyDrawPhone, "/overseas_game_service/api/game/config"},
      {ExtendsSceneType::NewLuckyWheel, "/overseas_game_service/api/ad_rebate/wheel_info"},
  };
  std::printf("%-16s %-48s %s\n", "page", "endpoint", "what the page shows with the deep reply");
  for (const Row& row : rows) {
    const char* name = ExtendsSceneTypeName(row.page);
    SCOPED_TRACE(name);
    // Emptied for each row, so that the "not JSON (" line found below must come from this row's
    // reply.
    logs.clear();
    Fault({{"path", row.endpoint}, {"mutation", "deep"}, {"count", 0}});
    QXExtendsEntrance::OpenView(row.page);
    StepAndLand(5);
    engine.StepFrames(5);
    // The toast is read for the printed table; no expectation depends on it.
    const std::string toast = Toast();
    EXPECT_FALSE(Shown(row.page));
    EXPECT_FALSE(Loading());
    EXPECT_TRUE(Logged("not JSON (")) << "the deep reply is logged as its length only";
    std::printf("%-16s %-48s not opened, no loading view, toast \"%s\"\n", name, row.endpoint, toast.c_str());
    // With the fault still in place the reopening below would meet the deep reply again, so the
    // test stops here if the server does not answer the removal.
    ASSERT_TRUE(httplib::Client(host_).Delete("/__control/faults"));
    engine.Advance(3);
    engine.StepFrames(2);
    QXExtendsEntrance::OpenView(row.page);
    EXPECT_TRUE(StepUntil([&] { return Shown(row.page); })) << "the whole reply opens the page";
    // Removes the page just opened, so the next row's Shown and Loading checks start with no view
    // on screen.
    sdk::SDKUIManager::ResetForTest();
    engine.StepFrames(2);
  }
}

}  // namespace
