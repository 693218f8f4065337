#pragma once
#include "platform/scene/Object.h"

// The static `Instance` that a scene component publishes when its object is created (or starts).
// It reads as absent once the component is destroyed.
template <class T>
class PublishedInstance {
 public:
  static T* Instance() { return instance_.get(); }

 protected:
  static void Publish(T* self) { instance_ = engine::Ref<T>(self); }

 private:
  static inline engine::Ref<T> instance_;
};
