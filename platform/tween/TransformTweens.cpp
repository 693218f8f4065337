/*
 * Builds tweens that animate a Transform's position, anchored position, size, scale or rotation,
 * or move it along a path. The public functions pair a getter with a setter and pass them to To,
 * through Whole for a full vector or AxisOf for one component; Bound then ties the result to the
 * transform. Rotation and path tweens also get settings written into their core before they are
 * returned. The getters and setters hold a raw Transform pointer, so they may run only while that
 * transform exists.
 */
#include "platform/tween/TransformTweens.h"

#include "platform/scene/GameObject.h"
#include "platform/tween/TweenCore.h"

namespace engine::tween {

namespace {

Tween Bound(Tween tw, Transform& t) {
  // A transform without a game object is bound with a null token.
  Bind(tw, &t, t.gameObject() ? t.gameObject()->Token() : nullptr);
  return tw;
}

// Returns a reference, so one helper serves both reading and writing a component. An index other
// than 0 or 1 gives z.
float& AxisRef(Vec3& v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
float& AxisRef(Vec2& v, int i) { return i == 0 ? v.x : v.y; }

// Adds up one axis of the ancestors' local Euler angles, leaving out t itself; a root gives 0.
// Angles are summed per axis, not composed as rotations, and the sum is not wrapped to 360.
float WorldAngleOfParent(const Transform& t, int axis) {
  float sum = 0;
  for (Transform* p = t.parent(); p; p = p->parent()) {
    Vec3 e = p->localEulerAngles();
    sum += AxisRef(e, axis);
  }
  return sum;
}

Tween Rotation(Tween tw, RotateMode mode) {
  // The cast is unchecked, so tw must hold a Tweener or no core at all; without a core it is
  // returned unchanged.
  if (auto* c = static_cast<detail::Tweener*>(tw.core().get())) {
    c->isRotation = true;
    c->rotateMode = mode;
  }
  return tw;
}

Tween Path(Tween tw, std::vector<Vec3> points, PathType type, int resolution) {
  if (auto* c = static_cast<detail::Tweener*>(tw.core().get())) {
    c->isPath = true;
    // The core takes over the points, so the caller's list need not outlive the call.
    c->pathPoints = std::move(points);
    c->pathType = type;
    c->pathResolution = resolution;
  }
  return tw;
}

}  // namespace

namespace {

template <class V, class Get, class Set>
Tween AxisOf(Transform& t, int axis, float to, float seconds, Get get, Set set) {
  Transform* p = &t;
  return Bound(To([p, axis, get] {
                    V v = get(*p);
                    return AxisRef(v, axis);
                  },
                  [p, axis, get, set](float value) {
                    // Reads the vector afresh on each write so the other components keep their
                    // current values, which lets DOMoveX and DOMoveY run together. Writing 5 to y
                    // of (1, 2, 3) gives (1, 5, 3).
                    V v = get(*p);
                    AxisRef(v, axis) = value;
                    set(*p, v);
                  },
                  to, seconds),
               t);
}

Vec3 GetPos(Transform& t) { return t.position(); }
void SetPos(Transform& t, Vec3 v) { t.SetPosition(v); }
Vec3 GetLocalPos(Transform& t) { return t.localPosition(); }
void SetLocalPos(Transform& t, Vec3 v) { t.SetLocalPosition(v); }
Vec2 GetAnchored(Transform& t) { return t.anchoredPosition(); }
void SetAnchored(Transform& t, Vec2 v) { t.SetAnchoredPosition(v); }
Vec3 GetScale(Transform& t) { return t.localScale(); }
void SetScale(Transform& t, Vec3 v) { t.SetLocalScale(v); }

// Callers name V explicitly: a captureless lambda converts to these function pointers, but V can't
// be deduced from one.
template <class V>
Tween Whole(Transform& t, V to, float seconds, V (*get)(Transform&), void (*set)(Transform&, V)) {
  Transform* p = &t;
  return Bound(To([p, get] { return get(*p); }, [p, set](V v) { set(*p, v); }, to, seconds), t);
}

}  // namespace

Tween DOMove(Transform& t, Vec3 to, float s) { return Whole<Vec3>(t, to, s, GetPos, SetPos); }
Tween DOMoveX(Transform& t, float to, float s) { return AxisOf<Vec3>(t, 0, to, s, GetPos, SetPos); }
Tween DOMoveY(Transform& t, float to, float s) { return AxisOf<Vec3>(t, 1, to, s, GetPos, SetPos); }
Tween DOMoveZ(Transform& t, float to, float s) { return AxisOf<Vec3>(t, 2, to, s, GetPos, SetPos); }
Tween DOLocalMove(Transform& t, Vec3 to, float s) { return Whole<Vec3>(t, to, s, GetLocalPos, SetLocalPos); }
Tween DOLocalMoveX(Transform& t, float to, float s) { return AxisOf<Vec3>(t, 0, to, s, GetLocalPos, SetLocalPos); }
Tween DOLocalMoveY(Transform& t, float to, float s) { return AxisOf<Vec3>(t, 1, to, s, GetLocalPos, SetLocalPos); }
Tween DOLocalMoveZ(Transform& t, float to, float s) { return AxisOf<Vec3>(t, 2, to, s, GetLocalPos, SetLocalPos); }
Tween DOAnchorPos(Transform& t, Vec2 to, float s) { return Whole<Vec2>(t, to, s, GetAnchored, SetAnchored); }
Tween DOAnchorPosX(Transform& t, float to, float s) { return AxisOf<Vec2>(t, 0, to, s, GetAnchored, SetAnchored); }
Tween DOAnchorPosY(Transform& t, float to, float s) { return AxisOf<Vec2>(t, 1, to, s, GetAnchored, SetAnchored); }
Tween DOSizeDelta(Transform& t, Vec2 to, float s) {
  return Whole<Vec2>(
      t, to, s, [](Transform& x) { return x.sizeDelta(); }, [](Transform& x, Vec2 v) { x.SetSizeDelta(v); });
}
Tween DOScale(Transform& t, Vec3 to, float s) { return Whole<Vec3>(t, to, s, GetScale, SetScale); }
Tween DOScale(Transform& t, float to, float s) { return DOScale(t, Vec3{to, to, to}, s); }
Tween DOScaleX(Transform& t, float to, float s) { return AxisOf<Vec3>(t, 0, to, s, GetScale, SetScale); }
Tween DOScaleY(Transform& t, float to, float s) { return AxisOf<Vec3>(t, 1, to, s, GetScale, SetScale); }

Tween DOLocalRotate(Transform& t, Vec3 to, float s, RotateMode mode) {
  return Rotation(Whole<Vec3>(
                      t, to, s, [](Transform& x) { return x.localEulerAngles(); },
                      [](Transform& x, Vec3 v) { x.SetLocalEulerAngles(v); }),
                  mode);
}

Tween DORotate(Transform& t, Vec3 to, float s, RotateMode mode) {
  // The getter adds the ancestors' angles and the setter subtracts them. With a parent at z = 30,
  // a value of 90 is written as local 60. The sum is taken anew on each call, so a parent that
  // turns during the tween is allowed for.
  auto get = [](Transform& x) {
    Vec3 e = x.localEulerAngles();
    return Vec3{e.x + WorldAngleOfParent(x, 0), e.y + WorldAngleOfParent(x, 1), e.z + WorldAngleOfParent(x, 2)};
  };
  auto set = [](Transform& x, Vec3 v) {
    x.SetLocalEulerAngles({v.x - WorldAngleOfParent(x, 0), v.y - WorldAngleOfParent(x, 1), v.z - WorldAngleOfParent(x, 2)});
  };
  return Rotation(Whole<Vec3>(t, to, s, get, set), mode);
}

Tween DOPath(Transform& t, std::vector<Vec3> points, float s, PathType type, int resolution) {
  return Path(Whole<Vec3>(t, points.empty() ? t.position() : points.back(), s, GetPos, SetPos), std::move(points),
              type, resolution);
}

// Points are local positions here, because the accessors use localPosition; DOPath takes world
// positions.
Tween DOLocalPath(Transform& t, std::vector<Vec3> points, float s, PathType type, int resolution) {
  return Path(Whole<Vec3>(t, points.empty() ? t.localPosition() : points.back(), s, GetLocalPos, SetLocalPos),
              std::move(points), type, resolution);
}

}  // namespace engine::tween
