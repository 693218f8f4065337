#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "frame/resources/Asset.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Component.h"

// The downloader: fetches pictures, sounds and text files by URL on one scene object of its own, keeping each
// downloaded file in the download cache (PathTools) so that a later run reads the file instead.
//
// Only a download that completed and decodes is cached, written under a temporary name and renamed into place.
// A cached picture that no longer decodes is deleted and fetched again from the URL.
//
// One URL is fetched and decoded once for all who ask for it of one kind: callers asking while it is on its way
// wait for that load, and callers asking while a decoded asset of it is still held by anyone are given that asset.
class WebUtils : public engine::Component {
 public:
  static WebUtils* Instance();

  // T is SpriteAsset, TextureAsset, AnimationAsset or AudioClipAsset. endAction gets the result, or nullptr on failure.
  template <class T>
  static void Load(const std::string& url, std::function<void(std::shared_ptr<T>)> endAction);

  // Whether url has a file in the download cache.
  static bool isExists(const std::string& url);

  // Fetches a text file (cached under url + suffix); endAction is not called on failure.
  static void LoadFile(const std::string& url, const std::string& suffix,
                       std::function<void(const std::string&)> endAction, std::function<void(float)> proAction);

  enum class Kind { Sprite, Texture, Animation, Audio };

 private:
  using Done = std::function<void(std::shared_ptr<Asset>)>;
  using Key = std::pair<std::string, Kind>;
  static void Start(const std::string& url, Kind kind, Done done);
  // Hands the load's result to everyone waiting on it.
  static void Finish(const Key& key, const std::shared_ptr<Asset>& asset);
  // A load on its way: the downloader that runs it (a load whose downloader died is started again) and who waits.
  struct Pending {
    engine::Ref<WebUtils> runner;
    std::vector<Done> waiting;
  };
  static std::map<Key, Pending>& Waiting();
  static std::map<Key, std::weak_ptr<Asset>>& Shared();
  engine::Routine LoadRes(std::string url, Kind kind, Done done);
  engine::Routine LoadText(std::string url, std::string suffix, std::function<void(const std::string&)> endAction,
                           std::function<void(float)> proAction);
  static inline engine::Ref<WebUtils> instance_;
};

template <class T>
void WebUtils::Load(const std::string& url, std::function<void(std::shared_ptr<T>)> endAction) {
  Kind kind = std::is_same_v<T, AudioClipAsset>   ? Kind::Audio
              : std::is_same_v<T, TextureAsset>   ? Kind::Texture
              : std::is_same_v<T, AnimationAsset> ? Kind::Animation
                                                  : Kind::Sprite;
  Start(url, kind, [endAction](std::shared_ptr<Asset> result) {
    if (endAction) endAction(std::dynamic_pointer_cast<T>(result));
  });
}
