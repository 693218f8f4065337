#pragma once
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class World;

// The object tree as text (indented, with active flags, rects and texts) or as JSON
// ({name, active, activeInHierarchy, rect?, text?, children}).
std::string DumpTreeText(World& world);
std::string DumpTreeText(const GameObject& object, int maxDepth = 64);
nlohmann::json DumpTreeJson(World& world);
nlohmann::json DumpTreeJson(const GameObject& object);

}  // namespace engine
