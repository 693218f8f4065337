#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/ChangeSignal.h"
#include "platform/scene/Math.h"

namespace engine {

// RGBA pixels held in memory (downloaded pictures, pictures drawn by code). The renderer uploads a new copy
// whenever `version()` changes, so call Apply() after editing pixels.
class Texture2D {
 public:
  Texture2D(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }
  // Row 0 is the top row; 4 bytes per pixel, R G B A.
  std::vector<std::uint8_t>& pixels() { return pixels_; }
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }
  Color GetPixel(int x, int y) const;
  void SetPixel(int x, int y, Color c);  // out-of-range writes are ignored
  void Fill(Color c);
  void Apply() {
    ++version_;
    ChangeSignal::Mark();
  }
  std::uint64_t version() const { return version_; }

 private:
  int width_, height_;
  std::vector<std::uint8_t> pixels_;
  std::uint64_t version_ = 1;
};

// The frames of an animated picture (a GIF) with the time each one stays, in milliseconds.
struct AnimatedPicture {
  std::vector<std::shared_ptr<Texture2D>> frames;
  std::vector<int> delaysMs;
};

// A picture to draw: a packed art file (SVG or PNG under assets/) or an in-memory texture.
// `size` is the native size in canvas units; `border` (left, bottom, right, top) drives sliced drawing.
struct Sprite {
  std::string name;
  std::string path;  // packed file path ("ui/common/button.svg"), empty for texture sprites
  std::shared_ptr<Texture2D> texture;
  Vec2 size{0, 0};
  float border[4] = {0, 0, 0, 0};

  static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture, std::string name = "");
};
using SpritePtr = std::shared_ptr<const Sprite>;

// Packed sprites. A sprite is addressed by its path under assets/ without the extension ("ui/common/button"),
// resolved to .svg or .png. A sprite atlas is a folder of such files; its sprites are found by file name.
// An optional "<name>.sprite.json" beside the art sets {"border": [l, b, r, t], "size": [w, h]}.
class Sprites {
 public:
  static SpritePtr Load(const std::string& path);  // nullptr (and a logged error) when missing
  static SpritePtr FromAtlas(const std::string& atlasFolder, const std::string& name);
  static std::vector<std::string> AtlasNames(const std::string& atlasFolder);
  static void ClearCache();
};

// Named shader properties a view sets on an image's material. Drawing uses only "_Color" (a tint); the rest is
// kept for the code that reads it back.
class Material {
 public:
  // A float property above 0.5 draws packed art in grey (its luminance, alpha kept).
  static constexpr const char* kGrayscale = "_Grayscale";
  explicit Material(std::string name = "Default") : name_(std::move(name)) {}
  const std::string& name() const { return name_; }
  void SetFloat(const std::string& key, float v) { Put(floats_, key, v); }
  float GetFloat(const std::string& key, float fallback = 0) const;
  void SetColor(const std::string& key, Color c) { Put(colors_, key, c); }
  Color GetColor(const std::string& key, Color fallback = Color::White()) const;
  void SetVector(const std::string& key, Vec3 v) { Put(vectors_, key, v); }
  Vec3 GetVector(const std::string& key, Vec3 fallback = {}) const;
  bool HasProperty(const std::string& key) const {
    return floats_.count(key) || colors_.count(key) || vectors_.count(key);
  }

 private:
  template <class V>
  static void Put(std::map<std::string, V>& map, const std::string& key, V v) {
    auto [it, added] = map.try_emplace(key, v);
    if (added) ChangeSignal::Mark();
    else ChangeSignal::Set(it->second, v);
  }
  std::string name_;
  std::map<std::string, float> floats_;
  std::map<std::string, Color> colors_;
  std::map<std::string, Vec3> vectors_;
};

}  // namespace engine
