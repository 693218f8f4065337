/*
 * Keeps one process-wide JSON tree and reads or writes it by dotted keys. Load replaces the tree
 * and then applies the overrides in order, so a later one wins over an earlier one and over the
 * file. Both ways of changing the tree, Reset and Set, also register secret values with the log
 * and apply the server override again, so these two effects hold after every change.
 */
#include "platform/settings/Settings.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/net/Url.h"

namespace engine {

namespace {

using json::Json;

Json& RootRef() {
  static Json root = Json::object();
  return root;
}

// "a.b" gives "a" and "b", and a trailing dot adds an empty part. Even an empty key yields one
// empty part, so the result is never empty and Set can rely on parts.back().
std::vector<std::string> SplitKey(std::string_view key) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= key.size()) {
    size_t dot = key.find('.', start);
    if (dot == std::string_view::npos) dot = key.size();
    parts.emplace_back(key.substr(start, dot - start));
    start = dot + 1;
  }
  return parts;
}

// Returns nullptr when a step is missing or its parent is not an object; array elements cannot be
// addressed. A key holding an explicit null is found. The pointer refers into the live tree, so
// don't keep it across a Set or Reset.
const Json* Find(std::string_view key) {
  const Json* node = &RootRef();
  for (const auto& part : SplitKey(key)) {
    if (!node->is_object()) return nullptr;
    auto it = node->find(part);
    if (it == node->end()) return nullptr;
    node = &*it;
  }
  return node;
}

// Matches any part of the name in any letter case, so "apiKey" counts, and so does "keyboard".
bool IsSecretName(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* word : {"key", "secret", "token", "password"})
    if (lower.find(word) != std::string::npos) return true;
  return false;
}

// Each value is judged by its nearest key, passed down as `name`. Numbers are registered as their
// JSON text, and empty strings are left out.
void RegisterSecrets(const Json& node, std::string_view name) {
  if (node.is_object()) {
    for (const auto& [k, v] : node.items()) RegisterSecrets(v, k);
  } else if (IsSecretName(name)) {
    if (node.is_string() && !node.get_ref<const std::string&>().empty()) log::AddSecret(node.get<std::string>());
    if (node.is_number()) log::AddSecret(node.dump());
  }
}

// "server.override" stands for every reward-server host.
void ApplyServerOverride() {
  const Json* o = Find("server.override");
  if (!o || !o->is_string() || o->get_ref<const std::string&>().empty()) return;
  // Copied, because the writes below go into the same "server" object that holds the override.
  Json url = *o;
  Json& server = RootRef()["server"];
  for (const char* host : {"testHost", "productionHost", "centerHost"}) server[host] = url;
  // A custom host is replaced only when one is already configured; an absent or empty one stays as
  // it is.
  if (server.contains("customHost") && server["customHost"].is_string() &&
      !server["customHost"].get_ref<const std::string&>().empty())
    server["customHost"] = url;
  // The partner stand-ins are served by the same loopback server: their loopback links follow it.
  const std::string& base = url.get_ref<const std::string&>();
  auto target = url::Parse(base);
  if (!target || !url::IsLoopbackHost(target->host)) return;
  // Adding 3 to the scheme's length skips the "://", so the search finds the slash that begins the
  // path. Without a path the whole base is the origin.
  const std::string origin = base.substr(0, base.find('/', target->scheme.size() + 3));
  // Visits nested objects and arrays and rewrites strings in place. Text that is not a loopback
  // URL of the same scheme is left alone; a match gets the new origin and keeps its own path.
  std::function<void(Json&)> follow = [&](Json& node) {
    if (node.is_object() || node.is_array()) {
      for (auto& child : node) follow(child);
      return;
    }
    if (!node.is_string()) return;
    const std::string& text = node.get_ref<const std::string&>();
    auto parts = url::Parse(text);
    if (!parts || !url::IsLoopbackHost(parts->host) || parts->scheme != target->scheme) return;
    auto pathAt = text.find('/', parts->scheme.size() + 3);
    node = origin + (pathAt == std::string::npos ? "" : text.substr(pathAt));
  };
  // Find only returns a const view; the tree behind it is mutable, so the cast is valid.
  if (Json* partners = const_cast<Json*>(Find("partners"))) follow(*partners);
}

}  // namespace

void Settings::Reset(Json root) {
  // A root that is not an object becomes an empty one, so lookups and writes can start from an
  // object.
  RootRef() = root.is_object() ? std::move(root) : Json::object();
  RegisterSecrets(RootRef(), "");
  ApplyServerOverride();
}

bool Settings::Load(const std::string& path, const std::vector<std::string>& overrides, std::string* error) {
  bool ok = true;
  std::string problem;
  // When the file is missing or malformed, this empty tree is still installed and the overrides
  // still apply; the caller learns of it from the false result. An empty path just skips the file
  // and is no error.
  Json root = Json::object();
  if (!path.empty()) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
      ok = false;
      problem = "settings file not found: " + path;
    } else {
      std::stringstream ss;
      ss << in.rdbuf();
      auto parsed = json::Parse(ss.str());
      if (!parsed || !parsed->is_object()) {
        ok = false;
        problem = "settings file is not a JSON object: " + path;
      } else {
        root = std::move(*parsed);
      }
    }
  }
  Reset(std::move(root));
  for (const auto& o : overrides) {
    if (!ApplyOverride(o)) {
      ok = false;
      // A bad override does not stop the ones after it. Each problem replaces the one before, so
      // only the last is logged and returned.
      problem = "bad settings override (expected key=value): " + o;
    }
  }
  if (!ok) {
    log::Error(problem);
    if (error) *error = problem;
  }
  return ok;
}

bool Settings::Load(const std::string& path, const std::vector<std::pair<std::string, std::string>>& overrides,
                    std::string* error) {
  std::vector<std::string> joined;
  // The pair is split again at the first '=', so a value may contain that character but a key may
  // not.
  for (const auto& [k, v] : overrides) joined.push_back(k + "=" + v);
  return Load(path, joined, error);
}

bool Settings::ApplyOverride(std::string_view assignment) {
  size_t eq = assignment.find('=');
  if (eq == std::string_view::npos || eq == 0) return false;
  std::string_view key = assignment.substr(0, eq);
  std::string_view text = assignment.substr(eq + 1);
  // Text that parses as JSON keeps its type, anything else becomes a string:
  // "net.maxConnectionsPerHost=4" stores a number, "app.dataDir=data" the string "data".
  auto parsed = json::Parse(text);
  Set(key, parsed ? std::move(*parsed) : Json(std::string(text)));
  return true;
}

void Settings::Set(std::string_view key, Json value) {
  auto parts = SplitKey(key);
  Json* node = &RootRef();
  for (const auto& part : parts) {
    // A value in the middle of the path gives way to an object: setting "a.b" while "a" is 5
    // discards the 5.
    if (!node->is_object()) *node = Json::object();
    node = &(*node)[part];
  }
  // Has to come before the move below, which empties `value`.
  RegisterSecrets(value, parts.back());
  *node = std::move(value);
  // While an override is set, a host written by this call is overwritten with it straight away.
  ApplyServerOverride();
}

bool Settings::Has(std::string_view key) { return Find(key) != nullptr; }

std::string Settings::GetString(std::string_view key, std::string_view def) {
  // The default goes in first, so a missing key returns it. The other typed getters work the same
  // way, with an empty list as the default for string lists.
  std::string out(def);
  if (const Json* v = Find(key)) json::ReadValue(*v, out);
  return out;
}

int Settings::GetInt(std::string_view key, int def) {
  std::int32_t out = def;
  if (const Json* v = Find(key)) json::ReadValue(*v, out);
  return out;
}

std::int64_t Settings::GetInt64(std::string_view key, std::int64_t def) {
  std::int64_t out = def;
  if (const Json* v = Find(key)) json::ReadValue(*v, out);
  return out;
}

bool Settings::GetBool(std::string_view key, bool def) {
  bool out = def;
  if (const Json* v = Find(key)) json::ReadValue(*v, out);
  return out;
}

double Settings::GetDouble(std::string_view key, double def) {
  double out = def;
  if (const Json* v = Find(key)) json::ReadValue(*v, out);
  return out;
}

// Returns a copy. A missing key and an explicit null both give null; Has tells them apart.
Json Settings::GetJson(std::string_view key) {
  const Json* v = Find(key);
  return v ? *v : Json();
}

std::vector<std::string> Settings::GetStringList(std::string_view key) {
  std::vector<std::string> out;
  if (const Json* v = Find(key)) json::ReadValue(*v, out);
  return out;
}

// Refers to the live tree, so later Set or Reset calls show through it.
const Json& Settings::Root() { return RootRef(); }

}  // namespace engine
