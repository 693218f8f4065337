#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Routine.h"
#include "reward_sdk/extensions/framework/QXExtendsView.h"
#include "reward_sdk/extensions/tasks/QXGuessColorRecords.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace Drelmo::Sorvik::QXSDKExtends {

// The guess-the-colour page: four face-down cards; a tap (free while playTimes < freeTimes, else after a
// rewarded video) asks the server for the outcome, then the chosen card is revealed after a countdown
// (about 8.2 s) with "Bingo" or "Wrong", a hit pays through the reward pop-up and closes the page.
// Template references: backBtn, chooseBtn1..chooseBtn4, rewardTexture, tipsObj, historyContent, jokerImg,
// numImg, rewardText, mask, maskImg, tipsHand; fields historyItem (entry template with a child "new"),
// pokersBig, pokersSmall, NumSprites (sprite paths).
class QXGuessColorView : public QXExtendsView {
 public:
  engine::Ref<engine::Button> backBtn;
  std::vector<engine::Ref<engine::Button>> chooseBtns;
  engine::Ref<engine::Image> rewardTexture, jokerImg, numImg, maskImg;
  engine::Ref<engine::GameObject> tipsObj, historyContent, mask, tipsHand;
  engine::Ref<engine::Text> rewardText;
  std::string historyItem;
  std::vector<std::string> pokersBig, pokersSmall, NumSprites;
  std::optional<engine::RoutineHandle> handRoutine;
  bool isLoadFail = false;

  static constexpr const char* kPlayedKey = "has_play_guess_color";

  void AddHistory(int rewardId, bool isLast);
  engine::Routine ShowHandGuide();
  void OnChooseClick(int index);
  engine::Routine GameEnd(QXGuessColorReward reward);
  void CloseView(bool isClick);

  void ReadFields(const nlohmann::json& fields);

 protected:
  void Awake() override;

 private:
  void Play(int index);
  void Unlock() { isLockView = false; }
  static void Payout(const QXGuessColorReward& reward);
  bool closed_ = false;
};

void InstallGuessColorViews();

}  // namespace Drelmo::Sorvik::QXSDKExtends
