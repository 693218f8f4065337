#pragma once
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>

#include "frame/resources/Asset.h"
#include "frame/resources/ImageDecoder.h"
#include "frame/resources/PackedResources.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Routine.h"

// Packed assets by path, each read from the package once while it stays alive. Keys are the paths exactly as
// given. Shared by ResourcesComponent and ResourcesManager.
class ResourceCache {
 public:
  // The cached asset at path when it is a T (nullptr when it is another kind: the entry stays); otherwise a
  // fresh read, stored when found. An empty path gives nullptr.
  template <class T>
  std::shared_ptr<T> Load(const std::string& path) {
    if (auto it = cache_.find(path); it != cache_.end() && it->second && it->second->IsAlive())
      return std::dynamic_pointer_cast<T>(it->second);
    if (path.empty()) return nullptr;
    std::shared_ptr<Asset> asset = PackedResources::Read<T>(path);
    auto typed = std::dynamic_pointer_cast<T>(asset);
    if (typed) cache_[path] = typed;
    return typed;
  }

  void Store(const std::string& path, std::shared_ptr<Asset> asset) { cache_[path] = std::move(asset); }
  void Clear() { cache_.clear(); }
  size_t size() const { return cache_.size(); }
  bool Contains(const std::string& path) const { return cache_.count(path) != 0; }

  // Loads path from the package over the next frame, reporting progress each frame while not done; the result
  // (taken as T) replaces the cache entry. Not found: nothing is called or cached.
  template <class T>
  engine::Routine LoadAsyn(std::string path, std::function<void(float)> progressAction,
                           std::function<void(std::shared_ptr<T>)> completeAction);

  // Fetches path as a URL and decodes the body as a picture (TextureAsset). A transfer error or a body that is
  // no picture ends without calling anything and without caching.
  template <class T>
  engine::Routine WWWLoadAsyn(std::string path, std::function<void(float)> progressAction,
                              std::function<void(std::shared_ptr<T>)> completeAction);

 private:
  struct Request {
    bool done = false;
    float progress = 0;
    std::shared_ptr<Asset> asset;
  };
  // A package read that completes at the start of the next frame.
  static std::shared_ptr<Request> ReadLater(const std::string& path);

  std::unordered_map<std::string, std::shared_ptr<Asset>> cache_;
};

template <class T>
engine::Routine ResourceCache::LoadAsyn(std::string path, std::function<void(float)> progressAction,
                                        std::function<void(std::shared_ptr<T>)> completeAction) {
  auto request = ReadLater(path);
  while (!request->done) {
    if (progressAction) progressAction(request->progress);
    co_await engine::NextFrame{};
  }
  if (!request->asset) co_return;
  auto typed = std::dynamic_pointer_cast<T>(request->asset);
  cache_[path] = typed;
  if (completeAction) completeAction(typed);
}

template <class T>
engine::Routine ResourceCache::WWWLoadAsyn(std::string path, std::function<void(float)> progressAction,
                                           std::function<void(std::shared_ptr<T>)> completeAction) {
  auto progress = std::make_shared<float>(0.f);
  engine::HttpRequest request;
  request.url = path;
  request.onProgress = [progress](double p) { *progress = static_cast<float>(p); };
  engine::Future<engine::HttpResponse> reply = engine::HttpClient::Default().Send(std::move(request));
  while (!reply.ready()) {
    if (progressAction) progressAction(*progress);
    co_await engine::NextFrame{};
  }
  const engine::HttpResponse& response = reply.value();
  if (!response.ok()) co_return;
  auto texture = ImageDecoder::Decode(response.body);
  if (!texture) co_return;
  auto typed = std::dynamic_pointer_cast<T>(std::shared_ptr<Asset>(std::make_shared<TextureAsset>(path, texture)));
  cache_[path] = typed;
  if (completeAction) completeAction(typed);
}
