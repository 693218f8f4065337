#pragma once

namespace engine {

class Engine;

// Installs tweens, effects and audio on an engine: the per-frame tween update (Phase::AfterUpdate), the audio
// clock, and the template component types "ParticleSystem", "SpriteAnimation", "SkeletonGraphic" and
// "AudioSource". Idempotent per engine; creating a tween on an engine without it installs it.
void InstallMedia(Engine& engine);

}  // namespace engine
