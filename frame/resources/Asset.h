#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/scene/Object.h"
#include "platform/ui/Sprite.h"

namespace engine {
class GameObject;
}

// A loaded packed resource. Destroy() makes it read as absent, so caches load it again.
class Asset : public engine::Object {
 public:
  explicit Asset(std::string path) : path_(std::move(path)) {}
  const std::string& path() const { return path_; }
  void Destroy() { MarkDead(); }

 private:
  std::string path_;
};

// A text resource (".txt", ".json", ".bytes").
class TextAsset : public Asset {
 public:
  TextAsset(std::string path, std::string text) : Asset(std::move(path)), text(std::move(text)) {}
  std::string text;
};

// A packed picture (".svg", ".png") or a downloaded one.
class SpriteAsset : public Asset {
 public:
  SpriteAsset(std::string path, engine::SpritePtr sprite) : Asset(std::move(path)), sprite(std::move(sprite)) {}
  engine::SpritePtr sprite;
};

// A downloaded picture as pixels.
class TextureAsset : public Asset {
 public:
  TextureAsset(std::string path, std::shared_ptr<engine::Texture2D> texture)
      : Asset(std::move(path)), texture(std::move(texture)) {}
  std::shared_ptr<engine::Texture2D> texture;
};

// A downloaded animated picture (GIF): its frames as sprites and how long each stays, in milliseconds.
class AnimationAsset : public Asset {
 public:
  AnimationAsset(std::string path, std::vector<engine::SpritePtr> frames, std::vector<int> delaysMs)
      : Asset(std::move(path)), frames(std::move(frames)), delaysMs(std::move(delaysMs)) {}
  std::vector<engine::SpritePtr> frames;
  std::vector<int> delaysMs;
};

// A sound file (".ogg", ".mp3", ".wav"): the file the audio layer plays.
class AudioClipAsset : public Asset {
 public:
  AudioClipAsset(std::string path, std::string filePath) : Asset(std::move(path)), filePath(std::move(filePath)) {}
  std::string filePath;  // packed path with extension, or a downloaded file's full path
  std::string bytes;     // the downloaded bytes, for clips fetched by URL
  std::string type;      // "ogg" (Ogg Vorbis) or "mpeg" (MPEG audio) for downloaded clips
};

// An object template (".json" with "components" or "children"); callers instantiate it.
class TemplateAsset : public Asset {
 public:
  TemplateAsset(std::string path, std::shared_ptr<const nlohmann::json> tree)
      : Asset(std::move(path)), tree(std::move(tree)) {}
  std::shared_ptr<const nlohmann::json> tree;
  // A new object tree "X(Clone)" under parent.
  engine::GameObject* Instantiate(engine::GameObject* parent = nullptr) const;
};
