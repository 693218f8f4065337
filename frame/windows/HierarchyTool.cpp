/*
 * Applies sorting orders when a component starts. Each Start makes one pass over the children
 * present at that moment, so children added afterwards keep the order they came with.
 */
#include "frame/windows/HierarchyTool.h"

#include <functional>

#include "platform/fx/Effects.h"
#include "platform/ui/Canvas.h"

using engine::Canvas;
using engine::GameObject;

void HierarchyTool::Start() {
  GameObject* o = gameObject();
  if (hierarchyType == HierarchyType::UI) {
    o->GetOrAddComponent<engine::GraphicRaycaster>()->ignoreReversedGraphics = true;
    auto* canvas = o->GetOrAddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(hierarchy);
    return;
  }
  if (auto* ps = o->GetComponent<engine::ParticleSystem>()) ps->sortingOrder = hierarchy;
  std::function<void(GameObject*)> add = [&](GameObject* g) {
    for (size_t i = 0; i < g->childCount(); ++i) {
      GameObject* c = g->child(i);
      // Adds instead of assigning, so a child at 2 under hierarchy 5 ends at 7 and the layering
      // inside an effect is kept.
      if (auto* ps = c->GetComponent<engine::ParticleSystem>()) ps->sortingOrder += hierarchy;
      add(c);
    }
  };
  add(o);
}

void UIHierarchyUtils::Start() {
  Canvas* own = GetComponent<Canvas>();
  if (!own) return;
  own->SetSortingOrder((parent ? parent->sortingOrder() : 0) + hierarchy);
  if (!isFor) return;
  std::function<void(GameObject*)> down = [&](GameObject* g) {
    for (size_t i = 0; i < g->childCount(); ++i) {
      GameObject* c = g->child(i);
      if (auto* cc = c->GetComponent<Canvas>()) {
        cc->SetSortingOrder(own->sortingOrder());
        // The descent sits inside the canvas test, so a child without a canvas ends its branch
        // even when a canvas lies deeper.
        down(c);
      }
    }
  };
  down(gameObject());
}

void MeshRendererUtils::SetSortingOrder(int index) {
  if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->sortingOrder = index + sortingOrder;
}
