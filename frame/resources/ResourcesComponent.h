#pragma once
#include <functional>
#include <memory>
#include <string>

#include "frame/component/IComponent.h"
#include "frame/resources/ResourceCache.h"

// The frame's access to packed resources: every load by path goes through this one cache, so each path is read
// from the package once per run.
class ResourcesComponent : public IComponent {
 public:
  // The registered component; when there is none (or it was destroyed) a new one is added to the scene object
  // "Global" (made, with a warning, when the scene has none).
  static ResourcesComponent* Instance();

  template <class T = Asset>
  std::shared_ptr<T> Load(const std::string& path) {
    return cache_.template Load<T>(path);
  }
  // Load of path + "/" + name ("tablecs", "GameConfig" reads "tablecs/GameConfig").
  template <class T = Asset>
  std::shared_ptr<T> GetAsset(const std::string& path, const std::string& name) {
    return Load<T>(path + "/" + name);
  }

  template <class T = Asset>
  void LoadAsyn(const std::string& path, std::function<void(float)> progressAction,
                std::function<void(std::shared_ptr<T>)> completeAction) {
    StartRoutine(cache_.template LoadAsyn<T>(path, std::move(progressAction), std::move(completeAction)));
  }
  template <class T = TextureAsset>
  void WWWLoadAsyn(const std::string& path, std::function<void(float)> progressAction,
                   std::function<void(std::shared_ptr<T>)> completeAction) {
    StartRoutine(cache_.template WWWLoadAsyn<T>(path, std::move(progressAction), std::move(completeAction)));
  }

  void ClearCache() { cache_.Clear(); }
  const ResourceCache& cache() const { return cache_; }

 protected:
  void Awake() override;

 private:
  ResourceCache cache_;
  static inline engine::Ref<ResourcesComponent> instance_;
};
