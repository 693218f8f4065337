#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/scene/GameObject.h"

namespace engine {

// Object templates ("prefabs"): JSON files under assets/ describing an object tree. See Template.md.
//
// Built-in component kinds register a factory by type name; the factory adds the component to the object
// and applies the authored fields. Unknown kinds are logged and skipped, never fatal.
class Template {
 public:
  using Factory = std::function<Component*(GameObject& object, const nlohmann::json& fields)>;
  static void RegisterComponent(const std::string& type, Factory factory);
  static bool HasComponentType(const std::string& type);

  // Instantiates the template at `path` (".json" optional) under `parent`; the root is named "X(Clone)"
  // after the template's root name. Returns nullptr (and logs) when the file is missing or malformed.
  static GameObject* Instantiate(std::string_view path, GameObject* parent = nullptr);
  static GameObject* Instantiate(const std::string& path, GameObject* parent = nullptr) {
    return Instantiate(std::string_view(path), parent);
  }
  static GameObject* Instantiate(const char* path, GameObject* parent = nullptr) {
    return Instantiate(std::string_view(path), parent);
  }
  // Instantiates an already parsed template. `clone` adds the "(Clone)" suffix to the root's name.
  static GameObject* Instantiate(const nlohmann::json& tree, GameObject* parent, bool clone = true);

  // Loads a scene file {"roots": [tree, ...]}: each root is instantiated under its own name (no "(Clone)").
  static bool LoadScene(std::string_view path);

  // The parsed template at `path`, cached once per run; nullptr when missing or malformed.
  static std::shared_ptr<const nlohmann::json> Load(std::string_view path);
  static void ClearCache();
};

// Reads an [x, y] / [x, y, z] array or a single number into a vector; keeps `fallback` otherwise.
Vec2 JsonVec2(const nlohmann::json& j, Vec2 fallback);
Vec3 JsonVec3(const nlohmann::json& j, Vec3 fallback);
Color JsonColor(const nlohmann::json& j, Color fallback);

}  // namespace engine
