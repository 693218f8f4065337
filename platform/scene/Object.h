#pragma once
#include <memory>

namespace engine {

// Shared liveness flag of an engine object. It outlives the object so that weak handles can ask.
struct AliveToken {
  bool alive = true;
};

// Base of everything a weak handle can point at (scene objects and components).
class Object {
 public:
  Object() : token_(std::make_shared<AliveToken>()) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { token_->alive = false; }

  // False from the moment the object is destroyed, even while its memory lives on until the end of the frame.
  bool IsAlive() const { return token_->alive; }
  const std::shared_ptr<AliveToken>& Token() const { return token_; }

 protected:
  void MarkDead() { token_->alive = false; }

 private:
  std::shared_ptr<AliveToken> token_;
};

// Weak handle: reads as absent once its object is destroyed. Keep one of these, never a raw pointer,
// for anything held across frames.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : token_(p ? p->Token() : nullptr), ptr_(p) {}
  template <class U>
  Ref(const Ref<U>& o) : token_(o.token_), ptr_(o.ptr_) {}

  T* get() const { return token_ && token_->alive ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() {
    token_.reset();
    ptr_ = nullptr;
  }
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<AliveToken> token_;
  T* ptr_ = nullptr;
};

}  // namespace engine
