#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

// Collection walks that a callback can stop early, and lookups that give a default instead of failing.
// One break flag is shared by every walk: Break() inside a nested walk also ends the enclosing walk after its
// current callback, and a nested walk started after a Break() clears the flag again. Main thread only.
class UtilsCollections {
 public:
  // Stops the walk in progress after the current callback returns.
  static void Break() { isBreak() = true; }

  // action(key, value) for each entry in the map's order.
  template <class Map>
  static void DicDoSomething(const Map& dic,
                             const std::function<void(const typename Map::key_type&,
                                                      const typename Map::mapped_type&)>& action) {
    isBreak() = false;
    if (!action) return;
    for (const auto& [k, v] : dic) {
      action(k, v);
      if (isBreak()) break;
    }
  }

  // action(item, index) for each item. The count is read once, before the walk; a walk whose callback shrinks
  // the list stops at its new end.
  template <class T>
  static void ListDoSomething(const std::vector<T>& list, const std::function<void(const T&, int)>& action) {
    isBreak() = false;
    if (!action) return;
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
      action(list[i], static_cast<int>(i));
      if (isBreak()) break;
    }
  }
  template <class T>
  static void ListDoSomething(std::span<const T> array, const std::function<void(const T&, int)>& action) {
    isBreak() = false;
    if (!action) return;
    for (size_t i = 0; i < array.size(); ++i) {
      action(array[i], static_cast<int>(i));
      if (isBreak()) break;
    }
  }

  // The value under key, or the value type's default when dic is absent or holds no such key.
  template <class Map>
  static typename Map::mapped_type GetByKey(const Map* dic, const typename Map::key_type& key) {
    if (!dic) return {};
    auto it = dic->find(key);
    return it == dic->end() ? typename Map::mapped_type{} : it->second;
  }

  // The item at index, or the default when the collection is absent or index is outside 0 .. count - 1.
  template <class T>
  static T GetByIndex(const std::vector<T>* list, int index) {
    if (!list || index < 0 || static_cast<size_t>(index) >= list->size()) return T{};
    return (*list)[static_cast<size_t>(index)];
  }
  template <class T>
  static T GetByIndex(std::span<const T> array, int index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size()) return T{};
    return array[static_cast<size_t>(index)];
  }

  // The map's values in its order (a walk: clears the break flag).
  template <class Map>
  static std::vector<typename Map::mapped_type> DicToList(const Map& dic) {
    std::vector<typename Map::mapped_type> out;
    DicDoSomething<Map>(dic, [&](const auto&, const auto& v) { out.push_back(v); });
    return out;
  }

  // 0, 1, ..., len - 1; empty for len <= 0.
  static std::vector<std::int32_t> GetSortIntArray(int len);

  static bool IsBreak() { return isBreak(); }

 private:
  static bool& isBreak() {
    static bool flag = false;
    return flag;
  }
};
