#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <unordered_set>
#include <vector>

#include "frame/pools/IObject.h"

// Logs a second Recycle of an object that is already pooled.
void LogDoubleRecycle();

// One static pool of unused objects per type T; the last object put back is the first handed out. Unbounded:
// every object put back is kept until Cleanup. Main thread only.
template <class T>
class ObjectPoolUtils {
  static_assert(std::is_base_of_v<IObject, T>, "pooled types implement IObject");

 public:
  // A pooled object (or a new one when the pool is empty), Reset() before it is returned.
  static std::shared_ptr<T> GetObj() {
    std::shared_ptr<T> obj;
    if (pool().empty()) {
      obj = std::make_shared<T>();
      ++totalCreated();
    } else {
      obj = std::move(pool().back());
      pool().pop_back();
      pooled().erase(obj.get());
    }
    obj->Reset();
    return obj;
  }

  // Cleanup(), then keeps obj for reuse. Putting back an object that is already pooled is refused and logged,
  // so one object is never handed to two users.
  static void Recycle(std::shared_ptr<T> obj) {
    if (!obj) return;
    if (pooled().count(obj.get())) {
      LogDoubleRecycle();
      return;
    }
    obj->Cleanup();
    pooled().insert(obj.get());
    pool().push_back(std::move(obj));
  }

  static std::int32_t GetSize() { return static_cast<std::int32_t>(pool().size()); }
  static std::int32_t GetTotalCreated() { return totalCreated(); }

  // Drops every pooled object (without further calls) and restarts the count.
  static void Cleanup() {
    pool().clear();
    pooled().clear();
    totalCreated() = 0;
  }

 private:
  static std::vector<std::shared_ptr<T>>& pool() {
    static std::vector<std::shared_ptr<T>> p;
    return p;
  }
  static std::unordered_set<const T*>& pooled() {
    static std::unordered_set<const T*> s;
    return s;
  }
  static std::int32_t& totalCreated() {
    static std::int32_t n = 0;
    return n;
  }
};
