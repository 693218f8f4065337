#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Graphic.h"

namespace engine {

class World;
class GraphicRaycaster;

// The root of a UI tree. A canvas with no canvas above it covers the screen (world units are screen pixels,
// y up, origin bottom-left); a nested canvas with overrideSorting draws and takes hits by its own order.
class Canvas : public UiBehaviour {
 public:
  unsigned uiKind() const override { return kCanvas; }
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int o) { ChangeSignal::Set(sortingOrder_, o); }
  bool overrideSorting() const { return overrideSorting_; }
  void SetOverrideSorting(bool o) { ChangeSignal::Set(overrideSorting_, o); }
  const std::string& sortingLayerName() const { return sortingLayer_; }
  void SetSortingLayerName(std::string n) { ChangeSignal::Set(sortingLayer_, std::move(n)); }
  RenderMode renderMode() const { return renderMode_; }
  void SetRenderMode(RenderMode m) { ChangeSignal::Set(renderMode_, m); }
  // Screen-space-camera canvases draw like overlay ones; the camera is kept for code that asks for it.
  GameObject* worldCamera() const { return camera_.get(); }
  void SetWorldCamera(GameObject* camera) { camera_ = camera; }

  bool isRootCanvas() const;
  Canvas* rootCanvas();
  // Canvas units to screen pixels (the scaler's factor on the root canvas).
  float scaleFactor();
  // The order this canvas draws with: its own when root or overriding, else its parent canvas's.
  int effectiveSortingOrder();
  int effectiveSortingLayer();

  // Sorting layers in drawing order; "Default" unless set. Unknown names sort as the first layer.
  static void SetSortingLayers(std::vector<std::string> names);
  static int SortingLayerIndex(const std::string& name);

 protected:
  void OnEnable() override;

 private:
  int sortingOrder_ = 0;
  bool overrideSorting_ = false;
  std::string sortingLayer_ = "Default";
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  Ref<GameObject> camera_;
};

// Scales a root canvas to the screen: reference resolution, matched between width (0) and height (1).
class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // for ConstantPixelSize
  float ComputeScale(int screenWidth, int screenHeight) const;
};

// Fades and locks a subtree.
class CanvasGroup : public UiBehaviour {
 public:
  unsigned uiKind() const override { return kCanvasGroup; }
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { ChangeSignal::Set(alpha_, Clamp01(a)); }
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

 private:
  float alpha_ = 1;
};

struct RaycastResult {
  GameObject* gameObject = nullptr;
  Graphic* graphic = nullptr;
  GraphicRaycaster* module = nullptr;
  int sortingLayer = 0, sortingOrder = 0;
  int depth = 0;  // position in drawing order (higher is drawn later)
  Vec2 screenPosition;
};

// Makes the graphics of its canvas (not of nested canvases) hittable.
class GraphicRaycaster : public UiBehaviour {
 public:
  unsigned uiKind() const override { return kRaycaster; }
  bool ignoreReversedGraphics = true;
  // Hits of this raycaster's canvas at a screen point, top-most first.
  std::vector<RaycastResult> Raycast(Vec2 screenPoint);
};

// ---- the UI frame -------------------------------------------------------------------------------------------

// One graphic in drawing order with the state its ancestors give it.
struct DrawItem {
  Graphic* graphic;
  Canvas* canvas;               // nearest canvas
  GraphicRaycaster* raycaster;  // of that canvas, or nullptr
  float alpha;                  // canvas-group alpha product
  bool blocksRaycasts;
  bool hasClip;
  Rect clip;  // screen pixels
  bool drawn; // false for a mask graphic with showMaskGraphic off
  int layer, order;
};

namespace ui {
// Fits root canvases to the screen and lays out every canvas. Runs before each raycast and draw.
void Refresh(World& world);
// Every visible graphic of the world in drawing order (bottom first), after Refresh.
std::vector<DrawItem> CollectDrawList(World& world);
// All hits at a screen point (pixels, y up), top-most first: by canvas sorting layer and order, then hierarchy.
std::vector<RaycastResult> RaycastAll(World& world, Vec2 screenPoint);
// Whether selectables under the object can be used (every canvas group above allows it).
bool GroupsAllowInteraction(const GameObject& object);

// Reference-resolution coordinates (origin top-left, y down) of the probes <-> screen pixels (y up).
float ReferenceScale(World& world);
Vec2 ScreenFromReference(World& world, Vec2 reference);
Vec2 ReferenceFromScreen(World& world, Vec2 screen);
}  // namespace ui

// The object's rect on screen: axis-aligned bounds of its world corners, in pixels (y up).
Rect ScreenRectOf(const GameObject& object);

namespace RectTransformUtility {
// A screen point (pixels, y up) in the local space of a rect element; false when the element's matrix
// cannot be inverted.
bool ScreenPointToLocalPointInRectangle(const GameObject& rect, Vec2 screenPoint, Vec2& local);
bool RectangleContainsScreenPoint(const GameObject& rect, Vec2 screenPoint);
Vec2 WorldToScreenPoint(Vec3 world);
}  // namespace RectTransformUtility

}  // namespace engine
