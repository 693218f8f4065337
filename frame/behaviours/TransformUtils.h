/*
 * Runs an action on the components of one type below a parent, and reads single coordinates of a
 * transform. Both public walks share the recursive Walk and differ only in its log flag.
 */
#pragma once
#include <functional>

#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

// Walks of a parent's descendants, depth first, each child before its own children.
class TransformUtils {
 public:
  template <class T>
  static void SetAllComponentItem(engine::GameObject& parent, const std::function<void(T&)>& action) {
    Walk<T>(parent, action, false);
  }
  // The same, logging each descendant's name that carries a T.
  template <class T>
  static void SetAllBehaviourItem(engine::GameObject& parent, const std::function<void(T&)>& action) {
    Walk<T>(parent, action, true);
  }

 private:
  template <class T>
  static void Walk(engine::GameObject& parent, const std::function<void(T&)>& action, bool log) {
    // The parent itself is not tested. childCount is read again on each pass, so an action that
    // adds or removes siblings changes which ones are visited.
    for (size_t i = 0; i < parent.childCount(); ++i) {
      engine::GameObject* child = parent.child(i);
      if (T* c = child->GetComponent<T>()) {
        if (log) engine::log::Error(child->name());
        // An empty action is skipped, but the walk and its logging go on.
        if (action) action(*c);
      }
      // Descends even when the child has no T, so deeper ones are found. The action must leave the
      // child alive, as it is used here.
      Walk<T>(*child, action, log);
    }
  }
};

// Position readings of a transform.
class Extensions {
 public:
  static float GetPositionX(const engine::Transform& t) { return t.position().x; }
  static float GetPositionY(const engine::Transform& t) { return t.position().y; }
  static float GetPositionZ(const engine::Transform& t) { return t.position().z; }
  static float GetLocalPositionX(const engine::Transform& t) { return t.localPosition().x; }
  static float GetLocalPositionY(const engine::Transform& t) { return t.localPosition().y; }
  static float GetLocalPositionZ(const engine::Transform& t) { return t.localPosition().z; }
};
