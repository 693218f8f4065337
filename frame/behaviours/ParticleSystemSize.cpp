/*
 * Sets scaling mode and scale when the component starts, so boomGo must be assigned by then or
 * nothing is scaled.
 */
#include "frame/behaviours/ParticleSystemSize.h"

#include "platform/fx/Effects.h"

void ParticleSystemSize::Start() {
  engine::GameObject* root = boomGo.get();
  if (!root) return;
  for (auto* ps : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
    ps->scalingMode = engine::ParticleSystemScalingMode::Local;
    ps->transform().SetLocalScale({psScaleFloat, psScaleFloat, psScaleFloat});
  }
}
