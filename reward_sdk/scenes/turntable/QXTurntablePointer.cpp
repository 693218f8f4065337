/*
 * Reacts when an object with the ball's name begins to touch the pointer: it counts the contact,
 * plays the particles, tilts the pointer and plays a sound. Awake connects the contact callback,
 * which reaches the pointer through a Ref because it may outlive it.
 */
#include "reward_sdk/scenes/turntable/QXTurntablePointer.h"

#include "platform/fx/Effects.h"
#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/OverlapContact2D.h"
#include "reward_sdk/core/audio/AudioManager.h"

namespace Drelmo::Sorvik::QXSDK {

namespace tw = engine::tween;

void QXTurntablePointer::Awake() {
  if (!pointerParticle) pointerParticle = gameObject()->GetComponentInChildren<engine::ParticleSystem>(true);
  engine::Ref<QXTurntablePointer> self(this);
  if (auto* contact = gameObject()->GetOrAddComponent<engine::OverlapContact2D>())
    contact->onContactBegin = [self](engine::GameObject& other) {
      if (auto* p = self.get()) p->OnContact(other.name());
    };
}

void QXTurntablePointer::OnContact(const std::string& otherName) {
  if (otherName != kBallName) return;
  ++reactions;
  if (auto* particle = pointerParticle.get()) particle->Play();
  engine::Transform& t = transform();
  // Contacts can come faster than the 0.4 s a full flick takes, so the running tween is stopped
  // before a new one starts.
  tw::DOKill(t);
  engine::Ref<QXTurntablePointer> self(this);
  tw::DOLocalRotate(t, {0, 0, 20}, 0.2f).SetEase(tw::Ease::OutQuart).OnComplete([self] {
    if (auto* p = self.get()) tw::DOLocalRotate(p->transform(), {0, 0, 0}, 0.2f);
  });
  if (AudioManager* audio = AudioManager::Instance.get()) audio->SoundPlay("GameWheel", 1);
}

}  // namespace Drelmo::Sorvik::QXSDK
