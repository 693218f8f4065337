#pragma once
#include <functional>

#include "platform/scene/GameObject.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Canvas.h"
#include "reward_sdk/core/views/SDKUIManager.h"
#include "reward_sdk/scenes/QXGuideBaseView.h"

namespace engine {
class Text;
}

namespace Drelmo::Sorvik::QXSDKExtends {

// Base of the friend rebate's and the old-user invitation's guides: a text bubble, a pulsing hand and a tap area
// that goes to the next step. Template references: guideHand, guideTextBg, guideText, tapArea.
class QXRebateGuideBase : public QXSDK::QXGuideBaseView {
 public:
  engine::Ref<engine::GameObject> guideHand, guideTextBg, showItem;
  engine::Ref<engine::Text> guideText;
  int guideIndex = 0;
  bool isBreakClick = false;

  virtual void OnNextGuideClick() = 0;
  // Closes the guide unless it is locked, without saving it as seen.
  void CloseView();

 protected:
  void Awake() override;
  // Opens the common view `type` one order above the page's canvas; none once `shownKey` holds 1 or when the
  // page is drawn at order 0.
  template <class Guide>
  static Guide* Open(const engine::Component* page, const char* shownKey, QXSDK::SceneCommonType type) {
    if (!page || engine::KeyValueStore::GetInt(shownKey, 0) == 1) return nullptr;
    auto* canvas = page->GetComponent<engine::Canvas>();
    const int order = canvas ? canvas->sortingOrder() : 0;
    if (order == 0) return nullptr;
    engine::GameObject* view = QXSDK::SDKUIManager::Instance().ShowView(type, nullptr, order + 1);
    return view ? view->GetComponent<Guide>() : nullptr;
  }
  // The hand on `target`, `addLayer` above the guide, scaling to 0.75 in 0.8 s and back, looping.
  void PointAt(engine::GameObject* target, int addLayer);
  // What the button tap of a step runs after the button's own handler: the hand goes, taps count again and the
  // guide goes on at step `next`.
  std::function<void()> AfterButton(int next);
  // Saves the guide as seen and closes it.
  void Finish(const char* shownKey);
  // Lowers the raised object, if any.
  void LowerShown();
  void LayoutText();
};

}  // namespace Drelmo::Sorvik::QXSDKExtends
