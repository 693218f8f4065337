#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "frame/resources/Asset.h"

// Reads packed resources (files under assets/) by slash-separated path without extension. One leading "/" is
// ignored. A kind is chosen by the requested type; a plain Asset takes whatever the files hold (sprite, sound,
// template, then text). Missing resources give nullptr and log nothing.
class PackedResources {
 public:
  template <class T>
  static std::shared_ptr<Asset> Read(std::string_view path);

  // Called with each path actually read from the package (tests count reads).
  static void SetReadObserver(std::function<void(const std::string&)> observer);

  static std::shared_ptr<Asset> ReadText(std::string_view path);
  static std::shared_ptr<Asset> ReadSprite(std::string_view path);
  static std::shared_ptr<Asset> ReadAudio(std::string_view path);
  static std::shared_ptr<Asset> ReadTemplate(std::string_view path);
  static std::shared_ptr<Asset> ReadAny(std::string_view path);
};

template <class T>
std::shared_ptr<Asset> PackedResources::Read(std::string_view path) {
  if constexpr (std::is_same_v<T, TextAsset>)
    return ReadText(path);
  else if constexpr (std::is_same_v<T, SpriteAsset>)
    return ReadSprite(path);
  else if constexpr (std::is_same_v<T, AudioClipAsset>)
    return ReadAudio(path);
  else if constexpr (std::is_same_v<T, TemplateAsset>)
    return ReadTemplate(path);
  else
    return ReadAny(path);
}
