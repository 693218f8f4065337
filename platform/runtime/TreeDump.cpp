/*
 * Writes an object tree as indented text or as JSON, with each object's name, active state, rect
 * and shown text. Rects and texts come from optional probe hooks and are left out where a hook is
 * missing or has no value. The public functions fetch one rect reader per dump and pass it down.
 * The text form recurses to a depth limit, while the JSON form walks the whole tree with its own
 * stack.
 */
#include "platform/runtime/TreeDump.h"

#include <sstream>
#include <utility>
#include <vector>

#include "platform/scene/Probes.h"
#include "platform/scene/World.h"

namespace engine {

namespace {

// The rects of one dump: the layout is brought up to date once for the whole tree, not once per object.
Probes::RectReader RectsOf(World& world) {
  auto& probes = ProbeHooks();
  // Without the hook the reader is an empty function, which Text and Node test before they call
  // it.
  return probes.rectReader ? probes.rectReader(world) : Probes::RectReader{};
}

void Text(const GameObject& o, int depth, int maxDepth, const Probes::RectReader& rects, std::ostringstream& out) {
  out << std::string(static_cast<size_t>(depth) * 2, ' ') << o.name();
  // Only the object's own flag is shown: an active child of an inactive parent carries no mark.
  if (!o.activeSelf()) out << " [inactive]";
  if (rects)
    if (auto r = rects(o)) out << " @(" << r->x << "," << r->y << " " << r->width << "x" << r->height << ")";
  auto& probes = ProbeHooks();
  if (probes.readText)
    if (auto t = probes.readText(o)) out << " \"" << *t << "\"";
  out << "\n";
  // The object at the limit is still printed, and "..." stands for its children. With maxDepth 3
  // that makes the starting object and three levels below it.
  if (depth >= maxDepth) {
    if (o.childCount()) out << std::string(static_cast<size_t>(depth + 1) * 2, ' ') << "...\n";
    return;
  }
  for (size_t i = 0; i < o.childCount(); ++i) Text(*o.child(i), depth + 1, maxDepth, rects, out);
}

nlohmann::json Node(const GameObject& o, const Probes::RectReader& rects) {
  nlohmann::json j;
  j["name"] = o.name();
  j["active"] = o.activeSelf();
  j["activeInHierarchy"] = o.activeInHierarchy();
  if (rects)
    if (auto r = rects(o)) j["rect"] = {r->x, r->y, r->width, r->height};
  auto& probes = ProbeHooks();
  if (probes.readText)
    if (auto t = probes.readText(o)) j["text"] = *t;
  // Set even for a leaf, so readers of the dump find an array on every node.
  j["children"] = nlohmann::json::array();
  return j;
}

// One pass over the tree, without recursion: each object's node is made once and moved into its parent's children
// when its own children are done.
nlohmann::json Json(const GameObject& root, const Probes::RectReader& rects) {
  struct Open {
    const GameObject* object;
    nlohmann::json node;
    size_t next = 0;
  };
  std::vector<Open> path;
  path.push_back({&root, Node(root, rects)});
  for (;;) {
    Open& top = path.back();
    if (top.next < top.object->childCount()) {
      const GameObject* child = top.object->child(top.next++);
      // push_back may move the vector's storage and leave `top` dangling. That is why `next` is
      // advanced before it and the loop starts over to fetch `top` again.
      path.push_back({child, Node(*child, rects)});
      continue;
    }
    // The node is moved out before pop_back destroys its entry. After the pop, back() is the
    // parent, and children arrive in their original order.
    nlohmann::json done = std::move(top.node);
    path.pop_back();
    if (path.empty()) return done;
    path.back().node["children"].push_back(std::move(done));
  }
}

}  // namespace

std::string DumpTreeText(const GameObject& object, int maxDepth) {
  std::ostringstream out;
  Text(object, 0, maxDepth, RectsOf(object.world()), out);
  return out.str();
}

std::string DumpTreeText(World& world) {
  std::ostringstream out;
  auto rects = RectsOf(world);
  for (auto& r : world.roots()) Text(*r, 0, 64, rects, out);
  return out.str();
}

nlohmann::json DumpTreeJson(const GameObject& o) { return Json(o, RectsOf(o.world())); }

nlohmann::json DumpTreeJson(World& world) {
  nlohmann::json roots = nlohmann::json::array();
  auto rects = RectsOf(world);
  for (auto& r : world.roots()) roots.push_back(Json(*r, rects));
  // The outer braces around a string and value pair make this an object with the key "roots", not
  // an array.
  return {{"roots", roots}};
}

}  // namespace engine
