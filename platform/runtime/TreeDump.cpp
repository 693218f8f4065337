#include "platform/runtime/TreeDump.h"

#include <sstream>

#include "platform/scene/Probes.h"
#include "platform/scene/World.h"

namespace engine {

namespace {

void Text(const GameObject& o, int depth, int maxDepth, std::ostringstream& out) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name();
  if (!o.activeSelf()) out << " [inactive]";
  auto& probes = ProbeHooks();
  if (probes.screenRect)
    if (auto r = probes.screenRect(o))
      out << " @(" << r->x << "," << r->y << " " << r->width << "x" << r->height << ")";
  if (probes.readText)
    if (auto t = probes.readText(o)) out << " \"" << *t << "\"";
  out << "\n";
  if (depth >= maxDepth) {
    if (o.childCount()) out << std::string(static_cast<size_t>(depth + 1) * 2, ' ') << "...\n";
    return;
  }
  for (size_t i = 0; i < o.childCount(); ++i) Text(*o.child(i), depth + 1, maxDepth, out);
}

}  // namespace

std::string DumpTreeText(const GameObject& object, int maxDepth) {
  std::ostringstream out;
  Text(object, 0, maxDepth, out);
  return out.str();
}

std::string DumpTreeText(const World& world) {
  std::ostringstream out;
  for (auto& r : world.roots()) Text(*r, 0, 64, out);
  return out.str();
}

nlohmann::json DumpTreeJson(const GameObject& o) {
  nlohmann::json j;
  j["name"] = o.name();
  j["active"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  auto& probes = ProbeHooks();
  if (probes.screenRect)
    if (auto r = probes.screenRect(o)) j["rect"] = {r->x, r->y, r->width, r->height};
  if (probes.readText)
    if (auto t = probes.readText(o)) j["text"] = *t;
  j["children"] = nlohmann::json::array();
  for (size_t i = 0; i < o.childCount(); ++i) j["children"].push_back(DumpTreeJson(*o.child(i)));
  return j;
}

nlohmann::json DumpTreeJson(const World& world) {
  nlohmann::json roots = nlohmann::json::array();
  for (auto& r : world.roots()) roots.push_back(DumpTreeJson(*r));
  return {{"roots", roots}};
}

}  // namespace engine
