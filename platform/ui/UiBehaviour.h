#pragma once
#include "platform/scene/Component.h"

namespace engine {

class GameObject;
class ILayoutElement;
class Canvas;
class CanvasGroup;
class Graphic;
class Mask;
class RectMask2D;
class GraphicRaycaster;
class LayoutGroup;
class ContentSizeFitter;
class LayoutElement;

// Base of the UI toolkit's components. Layout, drawing and hit-testing visit every UI object each frame;
// they find an object's UI parts through this base in one pass instead of a type query per kind.
class UiBehaviour : public Component {
 public:
  enum Kind : unsigned {
    kCanvas = 1, kCanvasGroup = 2, kGraphic = 4, kMask = 8, kRectMask = 16, kRaycaster = 32,
    kLayoutGroup = 64, kFitter = 128, kLayoutElement = 256,
  };
  ~UiBehaviour() override;
  virtual unsigned uiKind() const { return 0; }
  virtual const ILayoutElement* layoutSource() const { return nullptr; }
  // The component as a UI behaviour, or nullptr for other components.
  static UiBehaviour* From(Component* c);

 protected:
  UiBehaviour();
};

// The live UI parts of one object (the first of each kind).
struct UiParts {
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  Graphic* graphic = nullptr;
  Mask* mask = nullptr;
  RectMask2D* rectMask = nullptr;
  GraphicRaycaster* raycaster = nullptr;
  LayoutGroup* layoutGroup = nullptr;
  ContentSizeFitter* fitter = nullptr;
  LayoutElement* layoutElement = nullptr;
};
UiParts PartsOf(const GameObject& object);

}  // namespace engine
