/*
 * Plays a page's opening scale animation each time its object is enabled.
 */
#include "reward_sdk/extensions/framework/QXViewAni.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/TransformTweens.h"

namespace Drelmo::Sorvik::QXSDKExtends {

void QXViewAni::OnEnable() {
  if (viewType != ViewAniType::Scale_Outback) return;
  engine::Transform& t = gameObject()->transform();
  // A tween left from an earlier enable would keep writing the scale against the new one.
  engine::tween::DOKill(t);
  t.SetLocalScale(engine::Vec3{0.85f, 0.85f, 0.85f});
  engine::tween::DOScale(t, 1.0f, 0.5f).SetEase(engine::tween::Ease::OutBack);
}

}  // namespace Drelmo::Sorvik::QXSDKExtends
