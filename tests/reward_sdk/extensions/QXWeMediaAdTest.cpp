/*
 * Checks a page that shows one banner picture and leads to one link, from the model's Show through
 * the configuration request to the tap on either button. The fixture's journal, logs and opened
 * lists record what each step caused, and Open clears only the journal, so logs and links add up
 * across openings in one test. The refusals are covered as well: a switch that is off, and a
 * configuration request that fails.
 */
#include <gtest/gtest.h>

#include "platform/device/Device.h"
#include "reward_sdk/core/remote/ConfigManager.h"
#include "reward_sdk/extensions/tasks/QXWeMediaAdModel.h"
#include "frame/resources/ImageDecoder.h"
#include "platform/render/PictureDecoder.h"
#include "tests/reward_sdk/core/DocsShot.h"
#include "tests/reward_sdk/extensions/OpsPageFixture.h"

using namespace Drelmo::Sorvik::QXSDKExtends;

namespace {

constexpr const char* kConfig = "/overseas_game_service/api/game/config";

class QXWeMediaAdTest : public OpsPageFixture {
 protected:
  void ResetModels() override {
    QXWeMediaAdModel::ResetInstance();
  }
  void SetUp() override {
    OpsPageFixture::SetUp();
    // At 1 Show goes on to the configuration request, at 0 it refuses before sending it, so each
    // test starts with the switch on.
    sdk::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 1;
  }
  engine::GameObject* Media() { return Page(ExtendsSceneType::WeMedia); }
  // Shows the page with a listener; true when it opened.
  bool Open(const std::string& tag) {
    journal.clear();
    QXWeMediaAdModel::Instance().Show(Listener(tag));
    // Waits for the page or for an outcome, so a refused Show ends the wait too. An outcome left
    // from an earlier call would end it at once, hence the clear above.
    StepUntil([&] { return Media() != nullptr || !Outcomes().empty(); });
    engine.StepFrames(1);
    return Media() != nullptr;
  }
};

TEST_F(QXWeMediaAdTest, OpensWithTheBannerAndLeadsToItsLink) {
  ImageDecoder::Set(engine::DecodePicture);
  ASSERT_TRUE(Open("a"));
  EXPECT_TRUE(Logged("上报事件：WeMedia_show, 属性：{}"));
  EXPECT_TRUE(StepUntil([&] { return Requests("/files/img/banner.png") > 0; }));
  // The screenshot waits for the picture itself, however long its reply takes.
  auto* img = Media()->FindDeep("img")->GetComponent<engine::Image>();
  EXPECT_TRUE(StepUntil([&] { return img->sprite() != nullptr; }));
  DocsShot(engine, "sdk-we-media");
  // The decoder is a static setting that would outlast this test, so it is taken out once the
  // picture has been shot.
  ImageDecoder::Set(nullptr);
  Tap(Media(), "open");
  EXPECT_EQ(Media(), nullptr);
  EXPECT_TRUE(Logged("上报事件：WeMedia_click, 属性：{}"));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://media.example.test/pellory"}));

  // Closed: nothing reported, no link.
  ASSERT_TRUE(Open("b"));
  // The first half already logged a click, which would make the check for its absence below fail.
  logs.clear();
  Tap(Media(), "close");
  EXPECT_EQ(Media(), nullptr);
  EXPECT_FALSE(Logged("WeMedia_click"));
  // The one link is from the first opening, since the list is not cleared in between.
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(QXWeMediaAdTest, SwitchOffOrAFailedConfigurationOpensNothing) {
  sdk::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 0;
  EXPECT_FALSE(Open("off"));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"off:fail()"}));
  EXPECT_EQ(Requests(kConfig), 0u);

  sdk::FrameConst::loginInfo->configDto.gameScenesMap.Balance = 1;
  Fault({{"path", kConfig}, {"http_status", 500}});
  EXPECT_FALSE(Open("fault"));
  EXPECT_EQ(Outcomes(), (std::vector<std::string>{"fault:fail()"}));
}

TEST_F(QXWeMediaAdTest, AnEmptyPictureAddressKeepsTheTemplatesPictureAndStillReports) {
  QXWeMediaAdModel& model = QXWeMediaAdModel::Instance();
  // Filling the fields by hand and calling ShowView skips Show, with its switch and its request.
  model.weMedia = Drelmo::Sorvik::QXSDK::WeMedia{"", "https://media.example.test/x"};
  model.sceneType = ExtendsSceneType::WeMedia;
  model.ShowView();
  engine.StepFrames(1);
  ASSERT_NE(Media(), nullptr);
  EXPECT_TRUE(Logged("上报事件：WeMedia_show, 属性：{}"));
  EXPECT_NE(Media()->FindDeep("img")->GetComponent<engine::Image>()->sprite(), nullptr);
}

}  // namespace
