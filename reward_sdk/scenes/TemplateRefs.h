#pragma once
#include "platform/scene/ReferenceCollector.h"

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

}  // namespace Drelmo::Sorvik::QXSDK
