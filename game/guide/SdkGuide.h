#pragma once
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "reward_sdk/extensions/malls/CurrencyMallGuidePage.h"

namespace engine {
class Canvas;
class Text;
}  // namespace engine

// The one-time walk through the currency-mall page, placed on the page's template. Its progress is Data
// CurrencyMallGuideStep (0 what the page offers, 1 balance and tasks for 1 s, 2 convert button, 4 card button,
// 3 close button, -1 done), so a page closed mid-way resumes at its step. Each step raises what it points at
// above the guide's dark layer and waits for a tap on it. A step whose element is missing or hidden is passed
// over, so the guide never covers the page for good.
//
// Template fields ("type": "SdkGuide"): "gos" (6 paths), "poss" (2), "dess" (2), "nextBtn", "hand", "canvas"
// (the page's canvas; default the nearest canvas above the guide), "qXCurrencyMallView" (the page object;
// default the nearest ancestor implementing CurrencyMallGuidePage). A path names an object below the guide, or
// else below the guide's parent (the page). Repeated entries on one object merge; a null list entry keeps.
class SdkGuide : public engine::Component {
 public:
  static void Register();

  void Guide();

  engine::Ref<engine::Canvas> canvas;
  std::vector<engine::Ref<engine::GameObject>> gos, poss;
  std::vector<engine::Ref<engine::Text>> dess;
  engine::Ref<engine::GameObject> nextBtn;
  engine::Ref<engine::Component> qXCurrencyMallView;
  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::Canvas> _canvas, nextBtnCanvas, moneyC, infoC, convertBtnC, closeBtnC, cardbtnC, handC, maskC;
  int order = 0;

  // Decides step 2's follow-up: the card button for a US-dollar account with the balance feature on.
  static bool CardStepDue();

 protected:
  void Awake() override;
  void Start() override;

 private:
  void ApplyJson(const nlohmann::json& fields);
  engine::GameObject* Resolve(const std::string& path) const;
  engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, size_t i) const;
  CurrencyMallGuidePage* Page();
  void TakeCanvases();
  // Sets the step, saves it and shows it.
  void Next(int step);
  // Waits for a tap on `element` while `step` shows; a missing or hidden element passes the step at once.
  void AwaitTap(engine::GameObject* element, int step, std::function<void()> done);
  void ShowHolder(size_t index, const char* key, engine::GameObject* at, engine::Vec3 offset);
  void ShowHand(engine::GameObject* at, engine::Vec3 offset, float rotationZ);

  std::vector<std::string> gosPaths_, possPaths_, dessPaths_;
  std::string nextBtnPath_, handPath_, canvasPath_, pagePath_;
};
