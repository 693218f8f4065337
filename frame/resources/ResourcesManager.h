#pragma once
#include <functional>
#include <memory>
#include <string>

#include "frame/resources/ResourceCache.h"
#include "platform/scene/Component.h"

// A twin of ResourcesComponent on a plain scene component, with its own cache. Instance is never made here.
class ResourcesManager : public engine::Component {
 public:
  static ResourcesManager* Instance() { return instance_.get(); }

  template <class T = Asset>
  std::shared_ptr<T> Load(const std::string& path) {
    return cache_.template Load<T>(path);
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

  // The sprite shown by the sprite renderer ("SpriteRenderer" component, field "sprite") of the template at
  // path; nullptr (with an error line when the template is missing).
  engine::SpritePtr LoadSprite(const std::string& path);

 protected:
  void Awake() override { instance_ = engine::Ref<ResourcesManager>(this); }

 private:
  ResourceCache cache_;
  static inline engine::Ref<ResourcesManager> instance_;
};
