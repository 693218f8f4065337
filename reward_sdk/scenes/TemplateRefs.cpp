/*
 * Looks up named objects in a view's ReferenceCollector and logs the view and the key when nothing
 * is found.
 */
#include "reward_sdk/scenes/TemplateRefs.h"

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace Drelmo::Sorvik::QXSDK {

bool LogMissingRef(const engine::Component& view, const char* key) {
  engine::log::Warning(view.gameObject()->name() + ": the template has no reference \"" + key + "\"");
  return false;
}

engine::GameObject* TemplateObject(const engine::Component& view, const char* key) {
  auto* refs = view.GetComponent<engine::ReferenceCollector>();
  // A view without a collector ends like a missing key: logged, and null for the caller to check.
  engine::GameObject* found = refs ? refs->GetObject(key) : nullptr;
  if (!found) LogMissingRef(view, key);
  return found;
}

}  // namespace Drelmo::Sorvik::QXSDK
