#pragma once

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/Template.h"

namespace Drelmo::Sorvik::QXSDK {

// Registers a template component type that takes no fields.
template <class T>
void RegisterSceneComponent(const char* type) {
  engine::Template::RegisterComponent(type, [](engine::GameObject& o, const nlohmann::json&) -> engine::Component* {
    return o.AddComponent<T>();
  });
}

// Registers the reward scenes' view component types with the templates.
void InstallSceneViews();

}  // namespace Drelmo::Sorvik::QXSDK
