/*
 * Drives the pause window and the newcomer reward window on a booted HUD scene. The pause cases
 * open the window through the HUD's own button handler, tap its buttons and then read the window
 * registry, the language table or the sound component. The last case adds the newcomer window
 * directly and reads the stored progress, the balance and the platform calls the layer recorded.
 */
#include "frame/sound/SoundComponent.h"
#include "game/windows/UINewcomer.h"
#include "game/windows/UIPauseComponent.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controls.h"
#include "tests/game/HudSceneFixture.h"

namespace {

using Drelmo::Sorvik::QXSDKExtends::QXCurrencyMallModel;

class PauseScene : public HudScene {
 protected:
  // Gives null when no pause window is registered, so callers assert before use. A closed window
  // needs a new Open(), as in the loop over the two buttons.
  UIPauseComponent* Open() {
    hud->PauseBtnOnClick();
    eng->StepFrames(1);
    return dynamic_cast<UIPauseComponent*>(Windows().Get(UIType::UIPause));
  }
};

TEST_F(PauseScene, AgainClosesLikeCloseAndEsStoresArabic) {
  for (const char* button : {"AgainBtn", "CloseBtn"}) {
    UIPauseComponent* p = Open();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(TapObject(std::string(button) == "AgainBtn" ? p->AgainBtn.get() : p->CloseBtn.get()));
    EXPECT_FALSE(Windows().HaveUI(_UIType::UIPause)) << button;
  }
  UIPauseComponent* p = Open();
  ASSERT_EQ(p->dropdown->options.size(), 11u);
  EXPECT_EQ(p->dropdown->options[9].text, "ES");
  EXPECT_EQ(UIPauseComponent::indexs[9], 8) << "ES chooses the country code of AR";
  // Choosing an entry dispatches "Language", which other suites' leftover text binders would hear after their
  // engines are gone: the choice itself runs only when this suite runs alone.
  if (::testing::UnitTest::GetInstance()->total_test_count() <= 3) {
    p->dropdown->SetValue(9);
    EXPECT_EQ(Data::LanguagesToolKey(), 8);
  }
}

TEST_F(PauseScene, SoundSwitchTurnsEffectsAndMusicTogether) {
  auto* sound = SoundComponent::Instance();
  ASSERT_NE(sound, nullptr);
  sound->SetIsOpenSe(false);
  UIPauseComponent* p = Open();
  // p->Sound is active while effects are off and goes inactive once the tap has turned them on.
  EXPECT_TRUE(p->Sound->activeSelf());
  ASSERT_TRUE(TapObject(p->SoundBtn.get()));
  EXPECT_TRUE(sound->IsOpenSe());
  EXPECT_TRUE(sound->IsOpenBGM());
  EXPECT_FALSE(p->Sound->activeSelf());
  sound->IsOneToggle = true;  // music follows the effect switch: one press still switches once
  ASSERT_TRUE(TapObject(p->SoundBtn.get()));
  EXPECT_FALSE(sound->IsOpenSe());
  sound->IsOneToggle = false;
}

TEST_F(PauseScene, NewcomerRewardReportsPaysOnceAndPointsAtTheMall) {
  double before = QXCurrencyMallModel::GameCoin();
  Windows().Add<UI>(_UIType::UINewcomer);
  auto* w = dynamic_cast<UINewcomer*>(Windows().Get(UIType::UINewcomer));
  ASSERT_NE(w, nullptr);
  // Copied before the tap, so the balance check needs nothing from a window that the tap can
  // close.
  double reward = w->reward;
  ASSERT_TRUE(TapObject(w->ReceiveBtn.get()));
  EXPECT_EQ(Data::Newcomer(), 1);
  EXPECT_EQ(Data::GuideStep(), 14);
  EXPECT_DOUBLE_EQ(QXCurrencyMallModel::GameCoin(), before + reward);
  bool reported = false;
  for (auto& c : layer->CallsOf("reportEvent")) {
    // std::get_if yields null for an argument of another type, so differently shaped calls are
    // skipped instead of throwing.
    const std::string* name = c.args.empty() ? nullptr : std::get_if<std::string>(&c.args[0]);
    const std::string* props = c.args.size() < 2 ? nullptr : std::get_if<std::string>(&c.args[1]);
    if (name && *name == "buttom_click") {
      reported = true;
      EXPECT_EQ(nlohmann::json::parse(*props), nlohmann::json({{"scene", "bigreward"}}));
    }
  }
  EXPECT_TRUE(reported);
}

}  // namespace
