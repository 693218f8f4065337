/*
 * Fills one task row from a task record: the progress text, the button's visibility and lock, its
 * tap handler and its label. InstallTemplates registers the component by name once; Init can then
 * be called again on the same row, as it sets the button up anew each time.
 */
#include "reward_sdk/extensions/malls/PointsMallTaskInfoItem.h"

#include <algorithm>
#include <string>

#include "platform/scene/Template.h"
#include "platform/ui/Font.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void PointsMallTaskInfoItem::InstallTemplates() {
  static bool done = false;
  if (done) return;
  done = true;
  engine::Template::RegisterComponent("PointsMallTaskInfoItem", [](engine::GameObject& o, const nlohmann::json&) {
    return static_cast<engine::Component*>(o.AddComponent<PointsMallTaskInfoItem>());
  });
}

void PointsMallTaskInfoItem::Init(const Tasks& task, bool sign, std::function<void()> action) {
  engine::GameObject* info = gameObject()->FindDeep("taskInfo");
  engine::GameObject* btnObject = gameObject()->FindDeep("taskBtn");
  auto* btn = btnObject ? btnObject->GetOrAddComponent<engine::Button>() : nullptr;
  if (btn) btn->onClick.RemoveAllListeners();
  // The daily video count shows above its target; other progress stops at it.
  const int shown = task.gameCode == "adNumDaily" ? task.currentLevel : std::min(task.currentLevel, task.levels);
  // The title is escaped because the string carries colour tags of its own. With progress 7 and
  // target 5, "adNumDaily" reads 7/5 and another task 5/5.
  if (auto* text = info ? info->GetComponent<engine::Text>() : nullptr)
    text->SetText(engine::EscapeRichText(task.title) + ": <color=#FFFFFF>" + std::to_string(shown) + "</color>/" + std::to_string(task.levels));
  if (!btn) return;
  // Reaching the target hides the button: 4 of 5 shows it, 5 of 5 does not.
  btnObject->SetActive(task.currentLevel < task.levels);
  if (action) btn->onClick.AddListener(std::move(action));
  const bool isSign = task.gameCode == "sign";
  // sign counts for the "sign" task alone, where true locks the button; other tasks ignore it.
  btn->SetInteractable(!isSign || !sign);
  auto show = [&](const char* child, bool on) {
    if (engine::GameObject* o = btnObject->FindDeep(child)) o->SetActive(on);
  };
  show("levelTxt", !isSign);
  show("Text0", isSign && !sign);
  show("Text1", isSign && sign);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
