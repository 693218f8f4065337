/*
 * Tests the layer under the feature pages: the registry that leads from a page type to its
 * template, the page base component, the opening animation, the invite text and the event reports.
 * SetUp writes stub templates and a registry into a scratch assets root, and Open asks the view
 * manager for a type, which finds its template through that registry. The parsed registry is
 * cached, so each change of the file must be followed by a reset. The wheel test adds the model on
 * top and answers its requests by hand.
 */
#include <gtest/gtest.h>

#include "frame/language/LanguagesTool.h"
#include "platform/scene/Assets.h"
#include "platform/settings/Settings.h"
#include "reward_sdk/core/ads/AdModel.h"
#include "reward_sdk/extensions/framework/QXExtendsEntrance.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/framework/QXViewAni.h"
#include "reward_sdk/extensions/framework/SDKExtendsAFReport.h"
#include "reward_sdk/extensions/framework/SDKExtendsReport.h"
#include "reward_sdk/extensions/framework/SDKExtendsResConfig.h"
#include "reward_sdk/extensions/malls/QXNewWheelModel.h"
#include "tests/frame/TempAssetsRoot.h"
#include "tests/reward_sdk/core/SdkViewFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

// Pages over a scratch extension registry (or the packed one), with the scripted Android layer.
class FeaturePages : public SdkViewFixture {
 protected:
  void SetUp() override {
    SdkViewFixture::SetUp();
    QXSDKExtends::Install();
    // Remembered before the scratch root is made, so that a test can go back to the packed assets.
    packedRoot = engine::Assets::Root();
    root = std::make_unique<TempAssetsRoot>("extends-registry");
    WriteStubViews(root->dir().string());
    root->Write("stub/Page.json", R"({"name":"StubPage","components":[{"type":"Canvas"},{"type":"QXExtendsView"}]})");
    root->Write("stub/Other.json", R"({"name":"OtherPage","components":[{"type":"Canvas"},{"type":"QXExtendsView"}]})");
    root->Write("stub/Ani.json", R"({"name":"AniPage","components":[{"type":"Canvas"},{"type":"QXExtendsView"},
                                     {"type":"QXViewAni","viewType":"Scale_Outback"}]})");
    // NewLuckyWheel is listed twice on purpose, with different templates, to show which row wins.
    // BonusPool has the one template with an opening animation.
    Registry(R"({"uiConfig":[{"type":"NewLuckyWheel","view":"stub/Page"},{"type":"NewLuckyWheel","view":"stub/Other"},
                             {"type":"BonusPool","view":"stub/Ani","sortingLayer":"Pop"}]})");
  }
  void TearDown() override {
    // Views go first, with a frame for their destruction to finish, while the scratch files they
    // were built from still exist.
    sdk::SDKUIManager::ResetForTest();
    engine.StepFrames(1);
    root.reset();
    SdkViewFixture::TearDown();
  }
  // Writing the file is not enough: without the reset the registries read earlier would go on
  // being used.
  void Registry(const std::string& json) {
    root->Write("sdk/registries/SDKExtendsResConfig.json", json);
    sdk::ResetSdkRegistries();
  }
  // Looks the page up right after the show, which works because these stubs open within the call.
  // The result is null when the show failed.
  engine::GameObject* Open(ExtendsSceneType type, sdk::ViewListener l = nullptr) {
    sdk::SDKUIManager::Instance().ShowView(ViewKey(type), std::move(l));
    return sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(type));
  }

  std::string packedRoot;
  std::unique_ptr<TempAssetsRoot> root;
};

TEST_F(FeaturePages, ThePageBaseHidesTheBannerWhileEnabledAndDestroyClearsTheLock) {
  sdk::AdModel::Reset();
  // Connects the page's banner calls to the ad model, whose counter the test reads. The counter
  // goes to -1 on opening, back to 0 on Hide, to -1 on reopening and to 0 on Destroy, so hides and
  // shows stay in balance.
  sdk::SDKViewServices::hideBanner = [](const std::string& e) { sdk::AdModel::HideBanner(e); };
  sdk::SDKViewServices::showBanner = [](const std::string& e) { sdk::AdModel::ShowBanner(e); };
  engine::GameObject* view = Open(ExtendsSceneType::NewLuckyWheel);
  ASSERT_TRUE(view);
  auto* page = view->GetComponent<QXExtendsView>();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->sceneType, ExtendsSceneType::NewLuckyWheel);
  EXPECT_EQ(sdk::AdModel::showBannerCount(), -1);
  page->Hide();
  EXPECT_EQ(sdk::AdModel::showBannerCount(), 0);
  Open(ExtendsSceneType::NewLuckyWheel);
  EXPECT_EQ(sdk::AdModel::showBannerCount(), -1);

  // Reads the lock from inside OnDestroy, because after the next frame the page may no longer
  // exist. The optional tells "the callback did not run" from "the lock was already cleared".
  struct LockProbe : sdk::SDKViewLifeListener {
    QXExtendsView* page = nullptr;
    std::optional<bool> lockedAtDestroy;
    void OnDestroy() override { lockedAtDestroy = page->isLockView; }
  };
  auto probe = std::make_shared<LockProbe>();
  probe->page = page;
  page->listener = probe;
  // Set by hand so that the false seen in OnDestroy can only come from Destroy clearing it first.
  page->isLockView = true;
  page->Destroy();
  engine.StepFrames(1);
  EXPECT_EQ(probe->lockedAtDestroy, std::optional<bool>(false));
  EXPECT_EQ(sdk::AdModel::showBannerCount(), 0);
  EXPECT_FALSE(sdk::SDKUIManager::Instance().GetExtendsView(ViewKey(ExtendsSceneType::NewLuckyWheel)));
}

TEST_F(FeaturePages, QuitAndCancelReportTheirPageName) {
  auto* page = Open(ExtendsSceneType::NewLuckyWheel)->GetComponent<QXExtendsView>();
  page->ReportEvent_pageQuitClick();
  page->ReportEvent_buttomClickCancel();
  ASSERT_EQ(tracked.size(), 2u);
  EXPECT_EQ(tracked[0].first, "page_quit_click");
  EXPECT_EQ(tracked[1].first, "buttom_click_cancel");
  for (const auto& t : tracked) EXPECT_EQ(t.second.at("page_name"), "NewLuckyWheel");
}

TEST_F(FeaturePages, TheOpenAnimationStartsAt085OnEveryEnable) {
  engine::GameObject* view = Open(ExtendsSceneType::BonusPool);
  ASSERT_TRUE(view);
  EXPECT_FLOAT_EQ(view->transform().localScale().x, 0.85f);
  // The curve starts at 0.85 and overshoots 1 before it settles: after 0.25 s it is already above
  // 0.95, and after 0.75 s in total it rests at exactly 1.
  engine.Advance(0.25);
  EXPECT_GT(view->transform().localScale().x, 0.95f) << "out-back passes 1 early";
  engine.Advance(0.5);
  EXPECT_FLOAT_EQ(view->transform().localScale().x, 1.0f);
  view->GetComponent<QXExtendsView>()->Hide();
  // Hide keeps the object and this reopening enables the same one, so the return to 0.85 comes
  // from the animation restarting and not from a new instance.
  Open(ExtendsSceneType::BonusPool);
  EXPECT_FLOAT_EQ(view->transform().localScale().x, 0.85f);
}

TEST_F(FeaturePages, TheRegistryAnswersTheFirstRowOfAType) {
  const SDKExtendsResConfig* config = SDKExtendsResConfig::Instance();
  ASSERT_TRUE(config);
  ASSERT_TRUE(config->GetConfig(ExtendsSceneType::NewLuckyWheel));
  EXPECT_EQ(config->GetConfig(ExtendsSceneType::NewLuckyWheel)->view, "stub/Page");
  EXPECT_EQ(config->GetConfig(ExtendsSceneType::BonusPool)->sortingLayer, "Pop");
  // A type without a row gives null, which callers have to check before reading the view path.
  EXPECT_EQ(config->GetConfig(ExtendsSceneType::DailyBonus), nullptr);
  EXPECT_EQ(Open(ExtendsSceneType::NewLuckyWheel)->name(), "StubPage") << "the view manager opens the same row";
}

TEST_F(FeaturePages, AMissingRegistryIsLoggedAndEveryPageFails) {
  root->Remove("sdk/registries/SDKExtendsResConfig.json");
  // Drops the registry already read; otherwise the deleted file would go unnoticed.
  sdk::ResetSdkRegistries();
  EXPECT_EQ(SDKExtendsResConfig::Instance(), nullptr);
  EXPECT_TRUE(Logged("请先配置: QXSDK -> 拓展资源配置"));
  Open(ExtendsSceneType::NewLuckyWheel, Listener("wheel"));
  EXPECT_EQ(journal, (std::vector<std::string>{"wheel:fail(config is null)"}));
  // Packed later: found on the next call.
  Registry(R"({"uiConfig":[{"type":"NewLuckyWheel","view":"stub/Page"}]})");
  EXPECT_TRUE(SDKExtendsResConfig::Instance());
}

TEST_F(FeaturePages, EveryPackedRowLoadsItsTemplateWithThePageBaseAtTheRoot) {
  // The order matters: the scratch root is given up, the packed root is set, and then the
  // registries are reset so that the next Instance() reads the packed file.
  root.reset();
  engine::Assets::SetRoot(packedRoot);
  sdk::ResetSdkRegistries();
  const SDKExtendsResConfig* config = SDKExtendsResConfig::Instance();
  ASSERT_TRUE(config);
  // Loads and instantiates the templates directly, without the view manager, so no switch, login
  // or request is needed to check a row.
  for (const SDKExtendsUIConfig& row : config->uiConfig) {
    auto tree = engine::Template::Load(row.view);
    ASSERT_TRUE(tree) << row.view;
    engine::GameObject* page = engine::Template::Instantiate(*tree, nullptr);
    ASSERT_TRUE(page) << row.view;
    EXPECT_TRUE(page->GetComponent<QXExtendsView>()) << ExtendsSceneTypeName(row.type) << " " << row.view;
    page->Destroy();
  }
  root = std::make_unique<TempAssetsRoot>("extends-registry");
}

// Each case writes its own registry and reads the invite through PrepareInvite. An entry counts
// when its country is the current one and its content is more than blanks; the last such entry
// wins, and with none the default text is used.
TEST_F(FeaturePages, TheShareTextIsTheLastNonBlankEntryOfTheCountry) {
  sdk::LoginInfo info;
  info.accountDto.inviteCode = "INV42";
  sdk::FrameConst::SetLoginInfo(info);
  LanguagesTool::Ins().ChangeLanguages(static_cast<int>(ECountryCode::TH));
  struct Case {
    const char* name;
    const char* contents;
    const char* text;
  };
  for (const Case& c : {
           // The second case walks through the rule: "a" is taken, the entry with 7 replaces it
           // because that number stands for the same country as "TH", and the empty last entry is
           // passed over. The result is " b " with its spaces kept.
           Case{"blank entry", R"([{"CountryCode":"TH","content":"  "}])", "default"},
           Case{"later non-blank wins", R"([{"CountryCode":"TH","content":"a"},{"CountryCode":7,"content":" b "},
                                            {"CountryCode":"TH","content":""}])", " b "},
           Case{"other country", R"([{"CountryCode":"RU","content":"r"}])", "default"},
           Case{"unknown country skipped", R"([{"CountryCode":"XX","content":"x"},{"content":"y"}])", "default"},
       }) {
    // The case's contents are pasted in as they are, so they must form a valid JSON array.
    Registry(std::string(R"({"uiConfig":[],"shareConfig":{"OneLinkId_Android":"oa","OneLinkId":"o",)") +
             R"("ShareContentDefault":"default"},"ShareContents":)" + c.contents + "}");
    auto share = sdk::PlatformUtil::PrepareInvite();
    ASSERT_TRUE(share) << c.name;
    EXPECT_EQ(share->ShareContent, c.text) << c.name;
    // Compared as text, so the order of the keys is part of the check. The invite code comes from
    // the login info set at the top.
    EXPECT_EQ(sdk::PlatformUtil::ShareJson(*share),
              std::string(R"({"OneLinkId_Android":"oa","OneLinkId":"o","ShareContentDefault":"default","ShareContent":")") +
                  c.text + R"(","inviteCode":"INV42"})")
        << c.name;
  }
  LanguagesTool::ResetForTest();  // the next test starts in the default language, not in Thai
}

// The three ordinary reports go out as reportEvent and the AF one as reportAFEvent, hence the
// counts of 3 and 1. A report without values is logged with {} and not with a blank.
TEST_F(FeaturePages, ReportsWithoutAMapSendAndLogAnEmptyOne) {
  SDKExtendsReport::Report("invite_click");
  SDKExtendsReport::TrackInviteEntranceShow();
  SDKExtendsAFReport::Report("gamelevel_times");
  SDKExtendsReport::Report("Guess_Color_reward_get", SDKExtendsReport::Values{{"amount", "5"}});
  EXPECT_TRUE(Logged("<color=#737373>上报事件：invite_click, 属性：{}</color>"));
  EXPECT_TRUE(Logged("<color=#737373>上报事件：invite_entrance_show, 属性：{}</color>"));
  EXPECT_TRUE(Logged("<color=#737373>上报AF事件：gamelevel_times, 属性：{}</color>"));
  EXPECT_TRUE(Logged("<color=#737373>上报事件：Guess_Color_reward_get, 属性：{\"amount\":\"5\"}</color>"));
  auto events = layer->CallsOf("reportEvent");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(layer->CallsOf("reportAFEvent").size(), 1u);
}

TEST_F(FeaturePages, TheWheelAndItsIconOpenThePageThroughTheModel) {
  // The model outlives a test, so it is reset at both ends to keep its fetch and listener out of
  // other tests.
  QXNewWheelModel::ResetInstance();
  QXNewWheelModel::Instance().Show(Listener("before-login"));
  sdk::LoginInfo info;
  info.configDto.gameScenesMap.new_lucky_wheel = 1;
  sdk::FrameConst::SetLoginInfo(info);
  sdk::FrameConst::SetAdHeader(R"({"prdId":"18","deviceId":"d1"})");
  // The server's switch is on by now, so this refusal comes from the device setting alone. Either
  // one is enough to keep the page shut.
  engine::Settings::Set("sdk.newLuckyWheel.off", true);
  QXNewWheelModel::Instance().Show(Listener("device-off"));
  engine::Settings::Set("sdk.newLuckyWheel.off", false);
  EXPECT_EQ(journal, (std::vector<std::string>{"before-login:fail()", "device-off:fail()"}));
  EXPECT_TRUE(tracked.empty()) << "a refused show reports nothing";
  journal.clear();
  QXExtendsEntrance::OpenView(ExtendsSceneType::NewLuckyWheel);
  // The wheel's show rules come with the enter-SDK configuration, then its slices.
  engine.StepFrames(1);
  // The two requests run one after the other: the wheel's own request is sent once the
  // configuration has been answered. An empty data object is enough for the first answer.
  ASSERT_EQ(sent.size(), 1u);
  Answer(0, 200, R"({"code":0,"data":{}})");
  engine.StepFrames(1);
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_NE(sent[1].request.url.find("/api/ad_rebate/wheel_info"), std::string::npos);
  // One slice with a rate and a type is all the page needs to open here.
  Answer(1, 200, R"({"code":0,"data":{"wheelRewards":[{"id":1,"rate":1,"type":1}],"id":4}})");
  engine.StepFrames(1);
  ASSERT_EQ(tracked.size(), 1u);
  EXPECT_EQ(tracked[0].first, "page_show");
  EXPECT_TRUE(sdk::SDKUIManager::Instance().IsShow(ViewKey(ExtendsSceneType::NewLuckyWheel)));
  QXNewWheelModel::Instance().Show(Listener("game"));
  EXPECT_EQ(journal.back(), "game:fail()") << "the page is open";
  QXNewWheelModel::ResetInstance();
}

}  // namespace
