/*
 * Builds the scale pulse once as a chained sequence, which the class's other methods then only
 * restart, pause or kill.
 */
#include "frame/behaviours/Expansion1.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"

void Expansion1::Awake() {
  using namespace engine::tween;
  engine::Transform& t = transform();
  sequence = NewSequence();
  // Auto-kill is off so the sequence can be restarted until OnDestroy.
  sequence.Append(DOScale(t, value1, duration1).SetEase(Ease::Linear))
      .Append(DOScale(t, value2, duration2).SetEase(Ease::Linear))
      .Append(DOScale(t, value3, duration3).SetEase(Ease::Linear))
      .AppendInterval(interval)
      .SetLoops(-1, LoopType::Restart)
      .SetAutoKill(false)
      .SetTarget(&t);
}
