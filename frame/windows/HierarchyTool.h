#pragma once
#include "frame/component/IComponent.h"

namespace engine {
class Canvas;
}

// Sorting-order helpers placed on objects by the view templates.
// HierarchyTool: for UI, gives its object a raycaster (ignoring reversed graphics) and an overriding canvas with
// order `hierarchy`; for particles, gives the object's particle renderer that order and adds it to every descendant
// renderer's own order.
class HierarchyTool : public IComponent {
 public:
  enum class HierarchyType { UI = 0, ParticleSystem = 1 };
  int hierarchy = 0;
  HierarchyType hierarchyType = HierarchyType::UI;

 protected:
  void Start() override;
};

// Own canvas order = the parent canvas's order + hierarchy; with isFor, descendant canvases reached through
// canvas-bearing children take the same order.
class UIHierarchyUtils : public IComponent {
 public:
  engine::Ref<engine::Canvas> parent;
  int hierarchy = 0;
  bool isFor = false;

 protected:
  void Start() override;
};

// Sets a particle or mesh renderer's order to index + sortingOrder. Nothing calls it.
class MeshRendererUtils : public IComponent {
 public:
  int sortingOrder = 0;
  void SetSortingOrder(int index);
};

// No behaviour.
class UIDepth : public IComponent {
 public:
  int orderInLayer = 0;
  void InitOrderInLayer(int) {}
  void GetAllChildRenderer(engine::GameObject*, int) {}
};
