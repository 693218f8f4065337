/*
 * Turns an extensionless resource path into an asset by probing the package for the file
 * extensions that the wanted kind accepts. The reader for each kind drops one leading slash, looks
 * for a file, reports the path to the observer and only then loads, so a miss returns nullptr
 * unreported. ReadAny chooses the kind from the files present and passes the untouched path on.
 * The one piece of state is the process-wide observer.
 */
#include "frame/resources/PackedResources.h"

#include "platform/json/JsonParse.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Template.h"

namespace {

// Built on first use, so an observer can be set even while other static objects are still being
// constructed.
std::function<void(const std::string&)>& Observer() {
  static std::function<void(const std::string&)> fn;
  return fn;
}

std::string Normalise(std::string_view path) {
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return std::string(path);
}

// The first existing file of path + one of the extensions.
std::string FindFile(const std::string& path, std::initializer_list<const char*> exts) {
  // A path that IsSafePath rejects looks the same to callers as a missing file. The order of exts
  // is the priority: with both x.svg and x.png present, {".svg", ".png"} gives x.svg.
  if (path.empty() || !engine::Assets::IsSafePath(path)) return {};
  for (const char* ext : exts)
    if (engine::Assets::Exists(path + ext)) return path + ext;
  return {};
}

void Observe(std::string_view path) {
  if (Observer()) Observer()(std::string(path));
}

bool LooksLikeTemplate(const nlohmann::json& j) {
  return j.is_object() && (j.contains("components") || j.contains("children"));
}

}  // namespace

void PackedResources::SetReadObserver(std::function<void(const std::string&)> observer) {
  Observer() = std::move(observer);
}

std::shared_ptr<Asset> PackedResources::ReadText(std::string_view path) {
  std::string file = FindFile(Normalise(path), {".txt", ".json", ".bytes"});
  if (file.empty()) return nullptr;
  Observe(path);
  auto text = engine::Assets::ReadText(file);
  // The asset keeps the path as the caller wrote it, leading slash included, not the file name
  // that was found.
  return text ? std::make_shared<TextAsset>(std::string(path), std::move(*text)) : nullptr;
}

std::shared_ptr<Asset> PackedResources::ReadSprite(std::string_view path) {
  std::string base = Normalise(path);
  if (FindFile(base, {".svg", ".png"}).empty()) return nullptr;
  Observe(path);
  // Load gets the base without extension; the probe above only decides whether there is anything
  // to read and report.
  auto sprite = engine::Sprites::Load(base);
  return sprite ? std::make_shared<SpriteAsset>(std::string(path), std::move(sprite)) : nullptr;
}

std::shared_ptr<Asset> PackedResources::ReadAudio(std::string_view path) {
  std::string file = FindFile(Normalise(path), {".ogg", ".mp3", ".wav"});
  if (file.empty()) return nullptr;
  Observe(path);
  return std::make_shared<AudioClipAsset>(std::string(path), file);
}

std::shared_ptr<Asset> PackedResources::ReadTemplate(std::string_view path) {
  std::string base = Normalise(path);
  if (FindFile(base, {".json"}).empty()) return nullptr;
  Observe(path);
  auto tree = engine::Template::Load(base);
  return tree ? std::make_shared<TemplateAsset>(std::string(path), std::move(tree)) : nullptr;
}

std::shared_ptr<Asset> PackedResources::ReadAny(std::string_view path) {
  std::string base = Normalise(path);
  if (!FindFile(base, {".svg", ".png"}).empty()) return ReadSprite(path);
  if (!FindFile(base, {".ogg", ".mp3", ".wav"}).empty()) return ReadAudio(path);
  if (!FindFile(base, {".json"}).empty()) {
    auto text = engine::Assets::ReadText(base + ".json");
    // This peek at the JSON is not reported; the reader chosen afterwards reports the path once.
    // Text that fails to parse becomes a null value, which is no template, so it falls through to
    // ReadText, where a .txt of the same name wins over the .json.
    if (text && LooksLikeTemplate(engine::ParsePlainJson(*text).value_or(nlohmann::json()))) return ReadTemplate(path);
  }
  return ReadText(path);
}
