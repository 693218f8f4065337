#pragma once
#include "platform/scene/ReferenceCollector.h"
#include "platform/ui/Controls.h"

namespace Drelmo::Sorvik::QXSDK {

// References of a view's template (its ReferenceCollector), looked up by key.
bool LogMissingRef(const engine::Component& view, const char* key);
engine::GameObject* TemplateObject(const engine::Component& view, const char* key);

// The component of a template reference, or none (logged) when the template lacks it.
template <class T>
T* TemplateRef(const engine::Component& view, const char* key) {
  auto* refs = view.GetComponent<engine::ReferenceCollector>();
  T* found = refs ? refs->Get<T>(key) : nullptr;
  if (!found) LogMissingRef(view, key);
  return found;
}

// Binds the template button `key` to a member of `view`; a tap after the view has gone does nothing.
template <class V>
void BindTemplateButton(V& view, const char* key, void (V::*handler)()) {
  auto* button = TemplateRef<engine::Button>(view, key);
  if (!button) return;
  engine::Ref<V> self(&view);
  button->onClick.AddListener([self, handler] {
    if (V* v = self.get()) (v->*handler)();
  });
}

}  // namespace Drelmo::Sorvik::QXSDK
