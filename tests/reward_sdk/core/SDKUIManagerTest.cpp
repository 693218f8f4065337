/*
 * Checks how SDKUIManager creates, shows, hides and destroys views, using registries and templates
 * written to a temporary asset root. The manager looks up a view type in a registry, builds its
 * template, and calls the listener and the banner hooks, which the fixture writes to journal in
 * order. Tests compare that journal, the canvas sorting orders and the reports. Scene views and
 * common views have separate registries but share one view count.
 */
#include <gtest/gtest.h>

#include "platform/fx/Effects.h"
#include "platform/ui/Canvas.h"
#include "tests/frame/TempAssetsRoot.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"

namespace {

using sdk::SceneCommonType;
using sdk::SceneType;

// Registries whose rows point at stub templates (a canvas, the view base and an inactive particle system).
class SDKUIManagerTest : public SdkViewFixture {
 protected:
  void SetUp() override {
    SdkViewFixture::SetUp();
    root = std::make_unique<TempAssetsRoot>("sdkui");
    // The rows differ on purpose: one per showType, PopupBox with none, one with its own sorting
    // layer, and AdLoad with a template that is never written.
    const char* scene = R"({"uiConfig":[
      {"type":"FloatBox","view":"stub/QXView","showType":"Bottom"},
      {"type":"BubbleBox","view":"stub/QXView","sortingLayer":"Popups","showType":"Bottom"},
      {"type":"PopupBox","view":"stub/QXView"},
      {"type":"Slot","view":"stub/QXView","showType":"Free"},
      {"type":"Toast","view":"stub/QXView","showType":"Top"},
      {"type":"AdLoad","view":"stub/missing"}]})";
    root->Write("sdk/registries/SDKResConfig.json", scene);
    root->Write("sdk/registries/SDKCommonResConfig.json",
                R"({"uiConfig":[{"type":"Withdraw","view":"stub/QXCommonView"},{"type":"RateView","view":"stub/QXCommonView"}]})");
    for (const char* base : {"QXView", "QXCommonView"})
      root->Write(std::string("stub/") + base + ".json",
                  std::string(R"({"name":"Stub","components":[{"type":"Canvas"},{"type":")") + base +
                      R"("}],"children":[{"name":"Fx","active":false,"components":[{"type":"ParticleSystem"}]}]})");
  }
  void TearDown() override {
    // The base fixture is torn down first, so the temporary assets are still there while it cleans
    // up.
    SdkViewFixture::TearDown();
    root.reset();
  }
  sdk::SDKUIManager& ui() { return sdk::SDKUIManager::Instance(); }
  // Usable only for a view that exists, since the result of GetView is dereferenced.
  int Order(SceneType type) { return ui().GetView(type)->GetComponent<engine::Canvas>()->sortingOrder(); }
  int Order(SceneCommonType type) {
    return ui().GetCommonView(type)->GetComponent<engine::Canvas>()->sortingOrder();
  }

  std::unique_ptr<TempAssetsRoot> root;
};

// The first show hides the banner and calls both show and open; a later show of the kept object
// calls open only. Hiding and destroying ask for the banner again.
TEST_F(SDKUIManagerTest, LifeCycleOfASceneView) {
  ui().ShowView(SceneType::BubbleBox, Listener("a"));
  EXPECT_EQ(journal, (std::vector<std::string>{"hideBanner:BubbleBox", "a:show", "a:open"}));
  engine::GameObject* view = ui().GetView(SceneType::BubbleBox);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->name(), "Stub");
  EXPECT_EQ(view->parent()->name(), "SDKGaming");
  EXPECT_EQ(view->GetComponent<sdk::QXView>()->sceneType, SceneType::BubbleBox);
  EXPECT_EQ(view->GetComponent<engine::Canvas>()->sortingLayerName(), "Popups");
  // The argument true includes inactive children, and the Fx child is inactive. The sorting layer
  // of the row must reach it as well as the canvas.
  EXPECT_EQ(view->GetComponentInChildren<engine::ParticleSystem>(true)->sortingLayerName, "Popups");
  EXPECT_TRUE(ui().IsShow(SceneType::BubbleBox));
  EXPECT_TRUE(Logged("<color=#0000FF>BubbleBox OnShow</color>"));

  journal.clear();
  ui().HideView(SceneType::BubbleBox);
  ui().HideView(SceneType::BubbleBox);  // already hidden: the banner is asked for again
  EXPECT_FALSE(ui().IsShow(SceneType::BubbleBox));
  EXPECT_EQ(journal, (std::vector<std::string>{"a:hide", "showBanner:BubbleBox", "a:hide", "showBanner:BubbleBox"}));

  journal.clear();
  // Time that must not appear in the report: showing again restarts the measurement, so destroying
  // the view 1.25 s later gives 1250 ms and not 3750.
  AdvanceLocal(2.5);
  ui().ShowView(SceneType::BubbleBox, Listener("b"));  // re-show: no banner call, no OnShow, listener replaced
  EXPECT_EQ(journal, (std::vector<std::string>{"b:open"}));
  EXPECT_EQ(ui().GetView(SceneType::BubbleBox), view);

  journal.clear();
  AdvanceLocal(1.25);
  ui().DestroyView(SceneType::BubbleBox);
  EXPECT_EQ(journal, (std::vector<std::string>{"b:destroy", "showBanner:BubbleBox"}));
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back().first, "page_take");
  EXPECT_EQ(reports.back().second.at("interval"), "1250");  // since the re-show
  EXPECT_EQ(reports.back().second.at("pageName"), "BubbleBox");
  EXPECT_EQ(ui().GetView(SceneType::BubbleBox), nullptr);

  journal.clear();
  size_t reported = reports.size();
  // BubbleBox is gone and Slot was never shown, so these calls must not reach a listener, the
  // banner or the reports.
  ui().DestroyView(SceneType::BubbleBox);
  ui().HideView(SceneType::BubbleBox);
  ui().DestroyView(SceneType::Slot);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(reports.size(), reported);
}

// An order is a base plus 10 for each view already live, hidden ones included and FloatBox left
// out. The base is 10 for Bottom, 100 for a row without showType and 1000 for Top. The popup finds
// the bubble and the hidden toast, so 100 + 20; the toast shown again finds three views including
// itself, so 1000 + 30.
TEST_F(SDKUIManagerTest, SortingBands) {
  ui().ShowView(SceneType::FloatBox, nullptr);
  EXPECT_EQ(Order(SceneType::FloatBox), 10);  // nothing else live
  ui().ShowView(SceneType::BubbleBox, nullptr);
  EXPECT_EQ(Order(SceneType::BubbleBox), 10);  // a live float box does not count
  ui().ShowView(SceneType::Toast, nullptr);
  EXPECT_EQ(Order(SceneType::Toast), 1000 + 10);
  ui().HideView(SceneType::Toast);
  ui().ShowView(SceneType::PopupBox, nullptr);
  EXPECT_EQ(Order(SceneType::PopupBox), 100 + 20);  // the hidden toast still counts
  ui().ShowView(SceneType::Toast, nullptr);
  EXPECT_EQ(Order(SceneType::Toast), 1000 + 30);  // a re-shown view counts itself
  EXPECT_EQ(ui().GetViewCount(), 30);

  // For common views a positive last argument is the order itself. With 0 or -1 it is worked out
  // as 100 plus the count: RateView finds three scene views and Withdraw, so 140, and Withdraw
  // shown again finds five, so 150.
  EXPECT_NE(ui().ShowView(SceneCommonType::Withdraw, nullptr, 1), nullptr);
  EXPECT_EQ(Order(SceneCommonType::Withdraw), 1);
  ui().ShowView(SceneCommonType::RateView, nullptr, 0);
  EXPECT_EQ(Order(SceneCommonType::RateView), 100 + 40);
  ui().ShowView(SceneCommonType::Withdraw, nullptr, -1);
  EXPECT_EQ(Order(SceneCommonType::Withdraw), 100 + 50);
}

// A missing registry row and a missing template give the listener the same failure text. The
// common variant also returns null, and no failed view is left behind in the count.
TEST_F(SDKUIManagerTest, ViewsThatCannotBeMadeFailTheirListener) {
  ui().ShowView(SceneType::Settlement, Listener("row"));  // no registry row
  ui().ShowView(SceneType::AdLoad, Listener("file"));     // a row whose template is missing
  EXPECT_EQ(ui().ShowView(SceneCommonType::CreditCard, Listener("common"), -1), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"row:fail(config is null)", "file:fail(config is null)",
                                               "common:fail(config is null)"}));
  EXPECT_TRUE(Logged("<color=#FF0000>Settlement 打开失败，请检查 QXSDK->资源配置 </color>"));
  EXPECT_EQ(ui().GetViewCount(), 0);
  ui().ShowView(SceneType::Settlement, nullptr);  // no listener: skipped silently
}

// Unlike a scene view, a common view hides the banner each time it is shown, also on a second
// show. The order differs too: show comes before the banner call, and on hiding the banner returns
// before the listener hears of it.
TEST_F(SDKUIManagerTest, CommonViewsHideTheBannerWhileActive) {
  ui().ShowView(SceneCommonType::Withdraw, Listener("w"), -1);
  ui().HideView(SceneCommonType::Withdraw);
  ui().ShowView(SceneCommonType::Withdraw, Listener("w"), -1);
  ui().DestroyView(SceneCommonType::Withdraw);
  // Lets a frame pass so that calls made while the object is being removed are in the journal
  // before it is compared.
  engine.StepFrames(1);
  EXPECT_EQ(journal, (std::vector<std::string>{"w:show", "hideBanner:Withdraw", "w:open", "showBanner:Withdraw",
                                               "w:hide", "hideBanner:Withdraw", "w:open", "w:destroy",
                                               "showBanner:Withdraw"}));
  EXPECT_TRUE(Logged("<color=#0000FFFF>Withdraw OnHide</color>"));
}

TEST_F(SDKUIManagerTest, AViewDestroyedElsewhereCountsAsAbsent) {
  ui().ShowView(SceneType::PopupBox, nullptr);
  // Destroyed directly, without the manager being told. Its count must drop to 0 and the next show
  // must build a new view, which the show entry before open proves, since reusing an old one gives
  // open alone.
  ui().GetView(SceneType::PopupBox)->Destroy();
  EXPECT_EQ(ui().GetViewCount(), 0);
  ui().ShowView(SceneType::PopupBox, Listener("p"));
  EXPECT_EQ(journal.back(), "p:open");
  EXPECT_EQ(journal[journal.size() - 2], "p:show");
}

}  // namespace
