#pragma once
// Transform tweens. Their target (for Kill/Complete/IsTweening) is the Transform; they stop silently when its
// object is destroyed.
//   DOMove / DOLocalMove (+X, Y, Z), DOAnchorPos (+X, Y), DOSizeDelta, DOScale (+X, Y), DORotate / DOLocalRotate,
//   DOPath / DOLocalPath.
#include <vector>

#include "platform/scene/Transform.h"
#include "platform/tween/Tween.h"

namespace engine::tween {

Tween DOMove(Transform& t, Vec3 to, float seconds);
Tween DOMoveX(Transform& t, float to, float seconds);
Tween DOMoveY(Transform& t, float to, float seconds);
Tween DOMoveZ(Transform& t, float to, float seconds);
Tween DOLocalMove(Transform& t, Vec3 to, float seconds);
Tween DOLocalMoveX(Transform& t, float to, float seconds);
Tween DOLocalMoveY(Transform& t, float to, float seconds);
Tween DOLocalMoveZ(Transform& t, float to, float seconds);
Tween DOAnchorPos(Transform& t, Vec2 to, float seconds);
Tween DOAnchorPosX(Transform& t, float to, float seconds);
Tween DOAnchorPosY(Transform& t, float to, float seconds);
Tween DOSizeDelta(Transform& t, Vec2 to, float seconds);
Tween DOScale(Transform& t, Vec3 to, float seconds);
Tween DOScale(Transform& t, float to, float seconds);
Tween DOScaleX(Transform& t, float to, float seconds);
Tween DOScaleY(Transform& t, float to, float seconds);
// Euler angles in degrees. World rotation is the sum of the angles up the hierarchy.
Tween DORotate(Transform& t, Vec3 to, float seconds, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform& t, Vec3 to, float seconds, RotateMode mode = RotateMode::Fast);
// Moves through `points` starting from the current position, at constant speed; `resolution` is the number of
// samples per Catmull-Rom segment.
Tween DOPath(Transform& t, std::vector<Vec3> points, float seconds, PathType type = PathType::Linear,
             int resolution = 10);
Tween DOLocalPath(Transform& t, std::vector<Vec3> points, float seconds, PathType type = PathType::Linear,
                  int resolution = 10);

// Every tween of the transform (the DOKill of ported code).
inline int DOKill(Transform& t, bool complete = false) { return Kill(&t, complete); }

}  // namespace engine::tween
