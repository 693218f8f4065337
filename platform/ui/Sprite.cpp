/*
 * Turns packed art paths into sprites and gives access to texture pixels and material properties.
 * FromAtlas builds a path for Load, which answers from a process-wide cache or reads the files
 * once. Loading does not decode the art: it takes the native size from the PNG header or SVG root
 * element, then lets the optional JSON file beside it override size and set the border.
 */
#include "platform/ui/Sprite.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "platform/json/JsonParse.h"
#include "platform/log/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Template.h"

namespace engine {

Texture2D::Texture2D(int w, int h) : width_(std::max(w, 1)), height_(std::max(h, 1)) {
  // With each byte at 255 a new texture is opaque white.
  pixels_.assign(static_cast<size_t>(width_) * height_ * 4, 255);
}

Color Texture2D::GetPixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  const std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

void Texture2D::SetPixel(int x, int y, Color c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
  // Adding 0.5 rounds to nearest: a channel of 0.5 becomes 128, not 127.
  auto b = [](float v) { return static_cast<std::uint8_t>(Clamp01(v) * 255.f + 0.5f); };
  p[0] = b(c.r), p[1] = b(c.g), p[2] = b(c.b), p[3] = b(c.a);
}

// Like SetPixel this changes memory only; Apply must follow to raise the version.
void Texture2D::Fill(Color c) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) SetPixel(x, y, c);
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture, std::string name) {
  auto s = std::make_shared<Sprite>();
  s->name = std::move(name);
  // The size must be read before the move below empties texture.
  if (texture) s->size = {static_cast<float>(texture->width()), static_cast<float>(texture->height())};
  s->texture = std::move(texture);
  return s;
}

float Material::GetFloat(const std::string& key, float fallback) const {
  auto it = floats_.find(key);
  return it == floats_.end() ? fallback : it->second;
}
Color Material::GetColor(const std::string& key, Color fallback) const {
  auto it = colors_.find(key);
  return it == colors_.end() ? fallback : it->second;
}
Vec3 Material::GetVector(const std::string& key, Vec3 fallback) const {
  auto it = vectors_.find(key);
  return it == vectors_.end() ? fallback : it->second;
}

namespace {

std::unordered_map<std::string, SpritePtr>& Cache() {
  static std::unordered_map<std::string, SpritePtr> c;
  return c;
}

// Native size of a PNG from its header (no decoding).
bool PngSize(const std::string& file, Vec2& size) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24];
  if (!in.read(reinterpret_cast<char*>(h), 24)) return false;
  if (h[0] != 0x89 || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return false;
  // Width sits at byte 16 and height at byte 20, most significant byte first: 0, 0, 2, 128 is 640.
  auto be = [&](int i) { return (h[i] << 24) | (h[i + 1] << 16) | (h[i + 2] << 8) | h[i + 3]; };
  size = {static_cast<float>(be(16)), static_cast<float>(be(20))};
  return true;
}

// Native size of an SVG from the width/height attributes of its root element, else from its viewBox.
bool SvgSize(const std::string& text, Vec2& size) {
  auto open = text.find("<svg");
  if (open == std::string::npos) return false;
  std::string head = text.substr(open, text.find('>', open) - open);
  auto attr = [&](const char* name) -> std::string {
    // The leading whitespace keeps "width" from matching inside "stroke-width".
    std::regex re(std::string("\\s") + name + "\\s*=\\s*[\"']([^\"']*)[\"']");
    std::smatch m;
    return std::regex_search(head, m, re) ? m[1].str() : std::string();
  };
  // atof stops at the unit, so "24px" is 24, and a missing attribute gives 0.
  float w = std::atof(attr("width").c_str()), h = std::atof(attr("height").c_str());
  if (w <= 0 || h <= 0) {
    float a, b, c, d;
    // In "0 0 24 32" the last two numbers are the width and height.
    if (std::sscanf(attr("viewBox").c_str(), "%f %f %f %f", &a, &b, &c, &d) == 4) w = c, h = d;
  }
  if (w <= 0 || h <= 0) return false;
  size = {w, h};
  return true;
}

SpritePtr LoadUncached(const std::string& path) {
  std::string base = path;
  for (const char* ext : {".svg", ".png"})
    if (base.size() > 4 && base.compare(base.size() - 4, 4, ext) == 0) base.resize(base.size() - 4);
  auto sprite = std::make_shared<Sprite>();
  sprite->name = std::filesystem::path(base).filename().string();
  // With both files present the .svg wins, even if its size cannot be read.
  for (const char* ext : {".svg", ".png"}) {
    auto full = Assets::FullPath(base + ext);
    if (!full || !std::filesystem::exists(*full)) continue;
    sprite->path = base + ext;
    bool ok = false;
    if (std::string(ext) == ".png") {
      ok = PngSize(*full, sprite->size);
    } else if (auto text = Assets::ReadText(sprite->path)) {
      ok = SvgSize(*text, sprite->size);
    }
    // The sprite is still returned, with size 0 x 0 unless the JSON file below sets one.
    if (!ok) log::Warning("sprite " + sprite->path + ": native size unknown");
    break;
  }
  if (sprite->path.empty()) {
    log::Error("sprite not found: " + path);
    return nullptr;
  }
  if (auto meta = Assets::ReadText(base + ".sprite.json")) {
    // Broken JSON becomes null here, so it gets the warning below and the sprite keeps the values
    // it has.
    auto j = ParsePlainJson(*meta).value_or(nlohmann::json());
    if (j.is_object()) {
      if (auto b = j.find("border"); b != j.end() && b->is_array() && b->size() == 4)
        for (int i = 0; i < 4; ++i) sprite->border[i] = (*b)[i].is_number() ? (*b)[i].get<float>() : 0.f;
      if (auto s = j.find("size"); s != j.end()) sprite->size = JsonVec2(*s, sprite->size);
    } else {
      log::Warning("sprite meta is not a JSON object: " + base + ".sprite.json");
    }
  }
  return sprite;
}

}  // namespace

SpritePtr Sprites::Load(const std::string& path) {
  if (path.empty()) return nullptr;
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  if (!Assets::IsSafePath(path)) {
    log::Error("sprite path leaves the packed folder: " + path);
    return nullptr;
  }
  SpritePtr s = LoadUncached(path);
  // A missing sprite is stored as nullptr too, so it is searched for and logged once until
  // ClearCache. Keys are the paths as given, so "a" and "a.svg" are separate entries.
  cache[path] = s;
  return s;
}

SpritePtr Sprites::FromAtlas(const std::string& atlas, const std::string& name) {
  // A name must be a plain file name: "x/y" and "../x" are refused.
  if (name.find('/') != std::string::npos || name.find("..") != std::string::npos) {
    log::Error("bad sprite name in atlas " + atlas + ": " + name);
    return nullptr;
  }
  return Load(atlas + "/" + name);
}

std::vector<std::string> Sprites::AtlasNames(const std::string& atlas) {
  std::vector<std::string> names;
  auto full = Assets::FullPath(atlas);
  std::error_code ec;
  if (!full || !std::filesystem::is_directory(*full, ec)) return names;
  for (auto& e : std::filesystem::directory_iterator(*full, ec)) {
    auto ext = e.path().extension().string();
    if (ext == ".svg" || ext == ".png") names.push_back(e.path().stem().string());
  }
  // unique drops only neighbours, so the sort must come first; "a.svg" and "a.png" both give "a".
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  return names;
}

// Sprites still held elsewhere stay alive; the next Load reads from disk again.
void Sprites::ClearCache() { Cache().clear(); }

}  // namespace engine
