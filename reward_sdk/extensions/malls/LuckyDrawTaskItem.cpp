/*
 * Binds one task row to its scene objects and draws its state. Init looks the children up by name
 * and keeps them, and Refresh rewrites the row from a task, so Init has to run first. A missing
 * child is skipped, and the rest of the row still shows.
 */
#include "reward_sdk/extensions/malls/LuckyDrawTaskItem.h"

#include <algorithm>
#include <string>

#include "frame/utils/ColorUtils.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Font.h"

namespace Drelmo::Sorvik::QXSDKExtends {

namespace {
template <class T>
T* Part(engine::GameObject& row, const char* name) {
  engine::GameObject* o = row.FindDeep(name);
  return o ? o->GetComponent<T>() : nullptr;
}
}  // namespace

void LuckyDrawTaskItem::Init(const LuckyDrawTask& task, std::function<void()> action) {
  engine::GameObject& row = *gameObject();
  nameTxt = Part<engine::Text>(row, "nameTxt");
  taskCountTxt = Part<engine::Text>(row, "taskCountTxt");
  rewardCountTxt = Part<engine::Text>(row, "rewardCountTxt");
  if (engine::GameObject* go = row.FindDeep("redeemButton")) {
    auto* button = go->GetOrAddComponent<engine::Button>();
    // Clears earlier listeners, so a second Init on the same row does not make one click run two
    // actions.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(std::move(action));
    redeemButton = button;
  }
  Refresh(task);
}

void LuckyDrawTaskItem::Refresh(const LuckyDrawTask& task) {
  const bool open = task.TaskProgress < task.TaskTarget;
  if (auto* t = nameTxt.get()) t->SetText(engine::EscapeRichText(task.TaskName));
  if (auto* t = taskCountTxt.get()) {
    // Progress above the target is capped: 3 of 1 reads 1/1.
    t->SetText(std::to_string(std::min(task.TaskProgress, task.TaskTarget)) + "/" + std::to_string(task.TaskTarget));
    t->SetColor(ColorUtils::TryParseHtmlColor(open ? "#797979" : "#27BE25").value_or(engine::Color::White()));
  }
  if (auto* t = rewardCountTxt.get()) t->SetText("x" + std::to_string(task.RewardCount));
  if (auto* b = redeemButton.get(); b && b->gameObject()->activeSelf() != open) b->gameObject()->SetActive(open);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
