#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"
#include "reward_sdk/extensions/malls/QXIntegralWallConfig.h"

namespace engine {
class Button;
}

namespace Drelmo::Sorvik::QXSDKExtends {

class QXIntegralWallView;

// One partner game's card on the offer wall. The card's object is its row container (task_content): its first
// three children (the banner among them) stay, a row per shown task follows. Template fields: the colours
// "installColor", "claimColor", "goColor", "receivedColor" and the button pictures "installBg", "claimBg",
// "goBg", "receivedBg", "coinIcon", "moneyIcon" (sprite paths); the row template is the reference "taskItem".
class QXIntegralWallItem : public engine::Component {
 public:
  enum class State { Received, Install, GO, Claim };
  struct Row {
    size_t task = 0;  // index into the game's tasks
    State state = State::GO;
    std::string progress;  // "current/levels"
  };
  // The rows of a game by its tasks' states; takedNumber counts the done ones (claimed, or an install that
  // the server counts as done and hides); the card is hidden once every task is done.
  struct Plan {
    std::vector<Row> rows;
    int takedNumber = 0;
    bool hidden = false;
  };
  static Plan PlanOf(const QXIntegralItem& game);
  static const char* TextKey(State state);

  engine::Ref<engine::GameObject> task_content;
  std::string taskItem;
  QXIntegralItem integralItem;
  engine::Ref<QXIntegralWallView> _wallView;
  engine::Color installColor{0.18f, 0.47f, 0.9f, 1}, claimColor{0.93f, 0.44f, 0.17f, 1},
      goColor{0.18f, 0.62f, 0.27f, 1}, receivedColor{0.55f, 0.55f, 0.55f, 1};
  std::string installBg, claimBg, goBg, receivedBg, coinIcon, moneyIcon;
  int takedNumber = 0;
  bool isWithdraw = false;

  void ReadFields(const nlohmann::json& fields);
  // Fills the card for the game (rows rebuilt from the tasks).
  void ShowContent(QXIntegralWallView* page, const QXIntegralItem& game);
  // The claim of a Claim row: through the loading overlay, coin or cash by the wall's mode.
  void OnClaim(const std::string& prdId, int taskId, engine::GameObject* row, int taskCount);

  // The card's rows in order.
  std::vector<engine::GameObject*> rows() const;

 protected:
  void Awake() override;

 private:
  void SetState(engine::GameObject& row, State state, const std::string& progress);
  void ClaimClick(size_t task, engine::Ref<engine::GameObject> row);
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
