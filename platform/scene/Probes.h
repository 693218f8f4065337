#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/scene/Math.h"

namespace engine {

class GameObject;
class World;

// How tools outside the UI layer (the scenario runner, tests, the tree dump) reach into it. The UI layer
// installs these; until it does, each is empty and the runner reports the command as unavailable.
struct Probes {
  // A tap at the centre of the object's rect, through the same path a finger takes. False + error on failure.
  std::function<bool(GameObject&, std::string& error)> tapObject;
  // A tap at a point in reference-resolution coordinates (origin top-left, y down).
  std::function<bool(Vec2, std::string& error)> tapAt;
  // The text shown by the object's text element, if it has one.
  std::function<std::optional<std::string>(const GameObject&)> readText;
  // The object's rect on screen in reference-resolution coordinates (origin top-left, y down).
  std::function<std::optional<Rect>(const GameObject&)> screenRect;
  // For walking many objects: brings the layout up to date once and gives a reader of each object's rect as then
  // laid out (what screenRect gives, without laying the world out again per object).
  using RectReader = std::function<std::optional<Rect>(const GameObject&)>;
  std::function<RectReader(World&)> rectReader;
};

Probes& ProbeHooks();

}  // namespace engine
