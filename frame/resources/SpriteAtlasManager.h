#pragma once
#include <string>
#include <unordered_map>

#include "frame/component/IComponent.h"
#include "platform/ui/Sprite.h"

class ResourcesComponent;

// Sprites of the sprite atlases ("Texture/<atlas>/<name>"), remembered by sprite name alone for the run:
// a name asked for in a second atlas gives the sprite found first. A missing sprite is remembered as none.
class SpriteAtlasManager : public IComponent {
 public:
  static SpriteAtlasManager* Instance() { return instance_.get(); }

  engine::SpritePtr GetSprite(const std::string& name, const std::string& spriteAtlasName);

 protected:
  void Awake() override;

 private:
  engine::Ref<ResourcesComponent> resourcesComponent_;
  std::unordered_map<std::string, engine::SpritePtr> SpriteDic;
  static inline engine::Ref<SpriteAtlasManager> instance_;
};
