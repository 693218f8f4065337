// The step tutorial's driver on the HUD: shows the step saved in Data GuideStep.
#include "frame/data/Data.h"
#include "frame/windows/UIComponent.h"
#include "game/hud/HudGame.h"
#include "game/hud/UIMainComponent.h"
#include "game/tutorial/GuidelinesComponent.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/core/scene_models/SceneModels.h"
#include "reward_sdk/extensions/framework/QXSDKExtends.h"

using engine::GameObject;
namespace ext = Drelmo::Sorvik::QXSDKExtends;
using ext::ExtendsSceneType;

namespace {
// Does nothing when no guide window is open or the window has another type.
void CloseOverlay() {
  if (auto* w = UIComponent::Instance())
    if (auto* g = dynamic_cast<GuidelinesComponent*>(w->Get(UIType::UIGuide))) g->SetGuideMaks();
}
}  // namespace

// Runs again for each change of step: it lowers the last target, opens the overlay, picks the new
// target and hands it over. A negative step opens nothing, matches no case and ends in
// CloseOverlay.
void UIMainComponent::SetGuideStep() {
  if (Data::First() == 1) Data::SetFirst(0);
  // The previous target must go down before a new one is raised, and the pointer is cleared so
  // that a step without a target keeps no old canvas.
  if (engine::Canvas* c = canvas.get()) c->SetSortingOrder(GuidelinesComponent::kLoweredOrder);
  canvas = nullptr;
  int step = Data::GuideStep();
  auto* windows = UIComponent::Instance();
  if (step >= 0) {
    Drelmo::Sorvik::QXSDK::BubbleModel::Instance().Remove();
    Drelmo::Sorvik::QXSDK::FloatModel::Instance().Remove();
    if (windows) {
      windows->Add<UI>(_UIType::UIGuide);
      if (windows->HaveUI(_UIType::UIPause)) windows->Remove(_UIType::UIPause);
    }
  }
  // Gives no button when the index is past the list or the scene's entrance is off; the step then
  // closes the overlay.
  auto sdkBtn = [this](size_t i, ExtendsSceneType type) -> GameObject* {
    return i < sdkBtns.size() && ext::QXSDKExtends::SceneEntrance(type) ? sdkBtns[i].get() : nullptr;
  };
  GameObject* target = nullptr;
  bool bubble = false;
  switch (step) {
    case 0: target = BombBtn.get(); break;
    case 2: target = RefreshBtn.get(); break;
    case 3: target = BrushBtn.get(); break;
    case 1: case 4: target = HudGame::getBubbleBtn(-1), bubble = true; break;
    case 12: target = HudGame::getBubbleBtn(10), bubble = true; break;
    case 7: target = sdkBtn(1, ExtendsSceneType::OldInvited); break;
    case 8: target = sdkBtn(0, ExtendsSceneType::IntegralWall); break;
    case 14: target = sdkBtn(2, ExtendsSceneType::CurrencyMall); break;
    default: break;
  }
  // A Refresh step without Refresh stock could never move on (its refill recolours without giving stock).
  if (step == 2 && Data::RefreshCount() <= 0) target = nullptr;
  // Other steps leave guideBubble as it was, while a bubble step without a bubble clears it.
  if (bubble) guideBubble = target ? target->parent() : nullptr;
  auto* overlay = windows ? dynamic_cast<GuidelinesComponent*>(windows->Get(UIType::UIGuide)) : nullptr;
  if (!target || !overlay) return CloseOverlay();
  // This must come before targetC is read below, since it raises the target and stores its canvas
  // there.
  overlay->MaskToYuan(target);
  overlay->GuideDes();
  canvas = overlay->targetC.get();
}
