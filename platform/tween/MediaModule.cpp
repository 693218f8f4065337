#include "platform/tween/MediaModule.h"

#include <map>
#include <memory>

#include "platform/audio/Audio.h"
#include "platform/fx/Effects.h"
#include "platform/scene/Engine.h"
#include "platform/tween/TweenCore.h"

namespace engine {

namespace {

struct MediaState {
  explicit MediaState(Engine& e) : tweens(e) {}
  tween::detail::Manager tweens;
};

// The state lives in the engine's hook, so it dies with the engine; the map only holds weak references,
// which also tells a new engine at a reused address from the old one.
std::map<Engine*, std::weak_ptr<MediaState>>& Registry() {
  static std::map<Engine*, std::weak_ptr<MediaState>> r;
  return r;
}

std::shared_ptr<MediaState> Install(Engine& engine) {
  auto& registry = Registry();
  if (auto it = registry.find(&engine); it != registry.end())
    if (auto state = it->second.lock()) return state;
  std::erase_if(registry, [](const auto& entry) { return entry.second.expired(); });
  auto state = std::make_shared<MediaState>(engine);
  registry[&engine] = state;
  engine.AddHook(Engine::Phase::AfterUpdate, [state, &engine] {
    state->tweens.Update();
    audio::Advance(engine.clock().unscaledDeltaTime());
  });
  fx::RegisterTemplateComponents();
  audio::RegisterTemplateComponents();
  return state;
}

}  // namespace

void InstallMedia(Engine& engine) { Install(engine); }

namespace tween::detail {

Manager* Manager::Current() {
  Engine* engine = Engine::TryCurrent();
  if (!engine) return nullptr;
  static Engine* lastEngine = nullptr;
  static std::weak_ptr<MediaState> last;
  if (lastEngine == engine)
    if (auto state = last.lock()) return &state->tweens;
  auto state = Install(*engine);
  lastEngine = engine;
  last = state;
  return &state->tweens;
}

}  // namespace tween::detail

}  // namespace engine
