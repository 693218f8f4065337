#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "frame/storage/UtilsCollections.h"

// Maps and lists kept as one text in the key-value store: a map as "key/value|key/value|", a list as "a|b|".
// Nothing is escaped, so a key or value holding "/" or "|" reads back differently. Reading never fails:
// a number that does not parse (or overflows) reads as 0, and an entry after the last "|" is dropped.
class UtilsTableData {
 public:
  static constexpr char token1 = '|';  // entry separator
  static constexpr char token2 = '/';  // key/value separator

  template <class TKey, class TValue>
  static void SaveDatas(std::string_view key, const std::map<TKey, TValue>& datas) {
    std::string text;
    UtilsCollections::DicDoSomething<std::map<TKey, TValue>>(datas, [&](const TKey& k, const TValue& v) {
      text += ToText(k);
      text += token2;
      text += ToText(v);
      text += token1;
    });
    Store(key, text);
  }

  template <class T>
  static void SaveDatas(std::string_view key, const std::vector<T>& list) {
    std::string text;
    UtilsCollections::ListDoSomething<T>(list, [&](const T& item, int) {
      text += ToText(item);
      text += token1;
    });
    Store(key, text);
  }

  static std::map<std::string, std::string> GetStringStringDatasFromCache(std::string_view key);
  static std::map<std::int32_t, std::int32_t> GetIntIntDatasFromCache(std::string_view key);
  static std::map<std::int32_t, std::string> GetIntStringDatasFromCache(std::string_view key);
  static std::map<std::int32_t, std::int64_t> GetIntLongDatasFromCache(std::string_view key);
  static std::vector<std::int32_t> GetIntListFromCache(std::string_view key);
  static std::vector<std::int64_t> GetLongListFromCache(std::string_view key);

  // Decimal text with surrounding white space and a sign allowed; anything else, or an overflow, gives 0.
  static std::int32_t ParseInt(std::string_view text);
  static std::int64_t ParseLong(std::string_view text);

 private:
  static void Store(std::string_view key, const std::string& text);
  template <class T>
  static std::string ToText(const T& v) {
    if constexpr (std::is_arithmetic_v<T>)
      return std::to_string(v);
    else
      return std::string(v);
  }
};
