/*
 * Turns JSON templates into trees of game objects. Load parses a file once and caches it, and
 * Instantiate creates an inactive root, lets Build fill it recursively, resolves the collected
 * references and only then sets the active state. Build applies a nested template before the
 * node's own fields, and hands components to factories, which must be registered before a template
 * that uses them is built. LoadScene does the same for each root in a scene's list.
 */
#include "platform/scene/Template.h"

#include <unordered_map>

#include "platform/json/JsonParse.h"
#include "platform/log/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/World.h"

namespace engine {

using nlohmann::json;

namespace {

std::unordered_map<std::string, Template::Factory>& Factories() {
  // Created on first use, so registration also works from static initialisers in other source
  // files.
  static std::unordered_map<std::string, Template::Factory> f;
  return f;
}

std::unordered_map<std::string, std::shared_ptr<const json>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<const json>> c;
  return c;
}

// References noted during the build and resolved afterwards. `refs` points into the JSON tree; for
// nested templates the cache keeps that tree alive, so ClearCache must not run during Instantiate.
struct PendingRefs {
  ReferenceCollector* collector;
  GameObject* root;
  const json* refs;
};

// Sets only the fields present in the node, with the current value as fallback for malformed ones.
// This is what lets a node override parts of the nested template applied before it.
void ApplyTransform(GameObject& o, const json& node) {
  Transform& t = o.transform();
  if (auto it = node.find("rect"); it != node.end() && it->is_object()) {
    const json& r = *it;
    t.SetIsRect(true);
    if (r.contains("anchorMin")) t.SetAnchorMin(JsonVec2(r["anchorMin"], t.anchorMin()));
    if (r.contains("anchorMax")) t.SetAnchorMax(JsonVec2(r["anchorMax"], t.anchorMax()));
    // Order decides between overlapping fields: "anchor" replaces anchorMin and anchorMax,
    // "stretch" replaces all of these and zeroes the size, and a later "size" still takes effect.
    if (r.contains("anchor")) {
      Vec2 a = JsonVec2(r["anchor"], t.anchorMin());
      t.SetAnchors(a, a);
    }
    if (r.contains("stretch") && r["stretch"].is_boolean() && r["stretch"].get<bool>()) {
      t.SetAnchors({0, 0}, {1, 1});
      t.SetSizeDelta({0, 0});
    }
    if (r.contains("pivot")) t.SetPivot(JsonVec2(r["pivot"], t.pivot()));
    if (r.contains("pos")) t.SetAnchoredPosition(JsonVec2(r["pos"], t.anchoredPosition()));
    if (r.contains("size")) t.SetSizeDelta(JsonVec2(r["size"], t.sizeDelta()));
    if (r.contains("offsetMin")) t.SetOffsetMin(JsonVec2(r["offsetMin"], t.offsetMin()));
    if (r.contains("offsetMax")) t.SetOffsetMax(JsonVec2(r["offsetMax"], t.offsetMax()));
  }
  if (auto it = node.find("position"); it != node.end()) t.SetLocalPosition(JsonVec3(*it, t.localPosition()));
  if (auto it = node.find("rotation"); it != node.end()) {
    // A single number turns about z only, unlike a single number for position or scale, which
    // fills all three axes.
    if (it->is_number())
      t.SetLocalEulerAngles({0, 0, it->get<float>()});
    else
      t.SetLocalEulerAngles(JsonVec3(*it, t.localEulerAngles()));
  }
  if (auto it = node.find("scale"); it != node.end()) {
    if (it->is_number()) {
      float s = it->get<float>();
      t.SetLocalScale({s, s, s});
    } else {
      t.SetLocalScale(JsonVec3(*it, t.localScale()));
    }
  }
}

void Build(GameObject& o, const json& node, std::vector<PendingRefs>& pending, int depth);

void BuildChildren(GameObject& o, const json& node, std::vector<PendingRefs>& pending, int depth) {
  auto it = node.find("children");
  if (it == node.end() || !it->is_array()) return;
  for (const json& child : *it) {
    if (!child.is_object()) continue;
    GameObject* c = GameObject::Create(child.value("name", std::string("GameObject")), &o);
    if (auto a = child.find("active"); a != child.end() && a->is_boolean() && !a->get<bool>()) c->SetActive(false);
    Build(*c, child, pending, depth + 1);
  }
}

void Build(GameObject& o, const json& node, std::vector<PendingRefs>& pending, int depth) {
  // Also ends the recursion when a template names itself, directly or through others, since each
  // nested template adds a level.
  if (depth > 64) {
    log::Error("template nesting deeper than 64 levels; the rest is skipped");
    return;
  }
  // A node may stand for a whole nested template, with its own fields on top.
  if (auto it = node.find("template"); it != node.end() && it->is_string()) {
    if (auto nested = Template::Load(it->get<std::string>())) {
      // Builds into the same object, so the nested components and children come first and the
      // node's own are added to them. The nested root's "name" and "active" are not read here; the
      // outer node's count.
      Build(o, *nested, pending, depth + 1);
    }
  }
  ApplyTransform(o, node);
  if (auto it = node.find("components"); it != node.end() && it->is_array()) {
    for (const json& comp : *it) {
      std::string type = comp.is_object() ? comp.value("type", std::string()) : std::string();
      if (type == "ReferenceCollector") {
        // Handled here and not by a factory, because its paths may name objects not built yet. If
        // the nested template already added a collector, both tables merge into it, and the node's
        // own entries win on equal keys.
        auto* rc = o.GetOrAddComponent<ReferenceCollector>();
        if (auto refs = comp.find("refs"); refs != comp.end() && refs->is_object())
          pending.push_back({rc, &o, &*refs});
        continue;
      }
      auto f = Factories().find(type);
      if (f == Factories().end()) {
        log::Error("template: unknown component type \"" + type + "\" on " + o.name());
        continue;
      }
      // A throwing factory costs only its own component; the loop goes on with the next.
      try {
        f->second(o, comp);
      } catch (const std::exception& e) {
        log::Error("template: bad fields for " + type + " on " + o.name() + ": " + e.what());
      }
    }
  }
  BuildChildren(o, node, pending, depth);
}

}  // namespace

void Template::RegisterComponent(const std::string& type, Factory factory) { Factories()[type] = std::move(factory); }

bool Template::HasComponentType(const std::string& type) { return Factories().count(type) != 0; }

std::shared_ptr<const json> Template::Load(std::string_view path) {
  std::string key(path);
  // "ui/shop" and "ui/shop.json" therefore share one cache entry. The length test keeps size() - 5
  // from wrapping around on short paths.
  if (key.size() < 5 || key.compare(key.size() - 5, 5, ".json") != 0) key += ".json";
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto text = Assets::ReadText(key);
  if (!text) {
    log::Error("template not found: " + key);
    // Failures aren't cached, so the next call tries again and logs again.
    return nullptr;
  }
  auto parsed = ParsePlainJson(*text);
  if (!parsed || !parsed->is_object()) {
    log::Error("template is not a JSON object: " + key);
    return nullptr;
  }
  auto shared = std::make_shared<const json>(std::move(*parsed));
  cache[key] = shared;
  return shared;
}

void Template::ClearCache() { Cache().clear(); }

GameObject* Template::Instantiate(std::string_view path, GameObject* parent) {
  auto tree = Load(path);
  return tree ? Instantiate(*tree, parent, true) : nullptr;
}

GameObject* Template::Instantiate(const json& tree, GameObject* parent, bool clone) {
  if (!tree.is_object()) return nullptr;
  std::string name = tree.value("name", std::string("GameObject"));
  if (clone) name += "(Clone)";
  GameObject* root = GameObject::Create(name, parent);
  // Built inactive, so that every Awake and OnEnable runs once the whole tree and its references exist.
  root->SetActive(false);
  std::vector<PendingRefs> pending;
  Build(*root, tree, pending, 0);
  // The whole tree exists by now, so a reference may point at an object built after its collector.
  // Paths start at the object that carries the collector, which in a nested template is not the
  // outermost root.
  for (auto& p : pending) {
    for (auto& [key, value] : p.refs->items()) {
      if (value.is_string()) {
        const std::string& path = value.get_ref<const std::string&>();
        GameObject* target = path.empty() || path == "." ? p.root : p.root->Find(path);
        if (!target) log::Warning("template: reference \"" + key + "\" names no object: " + path);
        // Stored even when the target is null: Has(key) then says true while GetObject(key) gives
        // null.
        p.collector->SetObject(key, target);
      } else if (value.is_object() && value.contains("resource") && value["resource"].is_string()) {
        p.collector->SetResource(key, value["resource"].get<std::string>());
      }
    }
  }
  // Must stay last, as activating the root earlier would expose unresolved references.
  bool active = true;
  if (auto it = tree.find("active"); it != tree.end() && it->is_boolean()) active = it->get<bool>();
  root->SetActive(active);
  return root;
}

bool Template::LoadScene(std::string_view path) {
  auto scene = Load(path);
  if (!scene) return false;
  auto roots = scene->find("roots");
  if (roots == scene->end() || !roots->is_array()) {
    log::Error("scene has no \"roots\" list: " + std::string(path));
    return false;
  }
  for (const json& root : *roots) {
    GameObject* o = Instantiate(root, nullptr, false);
    // `o` is null for a list item that isn't an object, and the check must come first because
    // value() throws on such JSON. Bad items are skipped, and the scene still counts as loaded.
    if (o && root.value("dontDestroyOnLoad", false)) o->DontDestroyOnLoad();
  }
  return true;
}

// One number fills both axes: 0.5 gives (0.5, 0.5). An array needs two leading numbers, otherwise
// the whole fallback is used.
Vec2 JsonVec2(const json& j, Vec2 fb) {
  if (j.is_number()) return {j.get<float>(), j.get<float>()};
  if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) return {j[0].get<float>(), j[1].get<float>()};
  return fb;
}

Vec3 JsonVec3(const json& j, Vec3 fb) {
  if (j.is_number()) return {j.get<float>(), j.get<float>(), j.get<float>()};
  if (j.is_array() && j.size() >= 2 && j[0].is_number() && j[1].is_number()) {
    // Two-element arrays keep the fallback's z, so a scale of [2, 3] leaves the current depth
    // scale alone.
    float z = j.size() >= 3 && j[2].is_number() ? j[2].get<float>() : fb.z;
    return {j[0].get<float>(), j[1].get<float>(), z};
  }
  return fb;
}

Color JsonColor(const json& j, Color fb) {
  if (j.is_string()) {
    std::string s = j.get<std::string>();
    if (!s.empty() && s[0] == '#') s.erase(0, 1);
    if (s.size() != 6 && s.size() != 8) return fb;
    // Checked up front because std::stoi throws on text without digits and would accept a
    // half-valid pair such as "1g".
    for (char ch : s)
      if (!std::isxdigit(static_cast<unsigned char>(ch))) return fb;
    // Each hex pair maps to 0..1: "#FF8000" gives about (1, 0.502, 0), with alpha 1 as no fourth
    // pair is present.
    auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.f; };
    return {byte(0), byte(2), byte(4), s.size() == 8 ? byte(6) : 1.f};
  }
  if (j.is_array() && j.size() >= 3) {
    // Array values are used unscaled, and a non-numeric channel falls back by itself; a missing
    // alpha becomes 1, not the fallback's alpha.
    auto at = [&](size_t i, float d) { return i < j.size() && j[i].is_number() ? j[i].get<float>() : d; };
    return {at(0, fb.r), at(1, fb.g), at(2, fb.b), at(3, 1.f)};
  }
  return fb;
}

}  // namespace engine
