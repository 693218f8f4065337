#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Controls.h"
#include "platform/ui/UiEvent.h"
#include "reward_sdk/core/views/QXView.h"

namespace Drelmo::Sorvik::QXSDK {

// Base of the guide overlays. The guide is a canvas with its own sorting order; it raises objects of the page
// below onto canvases of their own (override sorting, higher order, a raycaster so they still take taps) and
// lets one button at a time take exactly one click through. Lowering gives an object back what it had before
// the raise: a canvas or raycaster it owned stays (with its old sorting), only what the guide added goes.
// A guide that is closed or destroyed lowers whatever it still holds raised and gives back the click events.
class QXGuideBaseView : public QXCommonView {
 public:
  // What one raise changed, so that it can be undone.
  struct Raised {
    engine::Ref<engine::GameObject> object;
    engine::Ref<engine::Canvas> canvas;
    bool addedCanvas = false;
    bool overrideSorting = false;
    int sortingOrder = 0;
    engine::Ref<engine::GraphicRaycaster> addedRaycaster;
  };

  template <class T>
  static T* AddMissingComponent(engine::GameObject* object) {
    return object ? object->GetOrAddComponent<T>() : nullptr;
  }
  // Puts the object on a canvas of its own drawn at `sortingOrder` (override sorting), with a raycaster;
  // returns what it changed. Nothing for no object.
  static Raised Raise(engine::GameObject* object, int sortingOrder);
  // Undoes one raise.
  static void Lower(const Raised& raised);
  // Puts the hand's pivot (its fingertip) on the target's middle plus `offset` (world units of the screen), inside
  // the target, then moves it as little as it takes for the whole hand, as rotated, to stay on screen while the
  // fingertip stays on the target.
  static void PointHand(engine::GameObject* hand, engine::GameObject* target, engine::Vec2 offset = {});

  // The object's canvas (added when missing) with override sorting and order canvasLayer + 1.
  void AddCanvasComponent(engine::GameObject* object, int canvasLayer);
  // A raycaster when the object has none.
  void AddRaycaster(engine::GameObject* object);
  // Activates the object and raises it to the guide's order + addLayer + 1.
  void ShowObject(engine::GameObject* object, int addLayer);
  // Lowers the object: what this guide added is removed, what the object had is restored.
  void RemoveCanvasComponent(engine::GameObject* object);
  // Raises btn to the guide's order + 1; its next click runs its own handlers, then onClick, then lowers btn
  // and gives it its click event back.
  void ShowButton(engine::Button* btn, std::function<void()> onClick);

  // The guide's own sorting order.
  int SortingOrder();

 protected:
  void OnDisable() override;

 private:
  // A button's own click event, kept aside while the guide holds the button.
  struct Held {
    engine::Ref<engine::Button> button;
    engine::UiEvent<> kept;
    bool returned = false;
    void GiveBack();
  };
  static void RaiseCanvas(engine::GameObject* object, int sortingOrder, Raised& r);
  static void RaiseRaycaster(engine::GameObject* object, Raised& r);
  Raised& Record(engine::GameObject* object);
  void OnButtonClick(const std::shared_ptr<Held>& held, const std::function<void()>& onClick);

  std::vector<Raised> raised_;
  std::vector<std::shared_ptr<Held>> held_;
};

}  // namespace Drelmo::Sorvik::QXSDK
