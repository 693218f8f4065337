/*
 * Reads maps and lists that are stored as one text per key in the key-value store. Entries splits
 * the text, SplitPair separates key from value, and the parsers turn the pieces into numbers. The
 * pieces are views into the stored text, so each reader keeps that text in a local variable until
 * its results, which own their data, are built. Malformed content does not stop a read: pairs
 * without a separator are skipped and bad numbers become 0.
 */
#include "frame/storage/UtilsTableData.h"

#include <charconv>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

namespace {

// The parts of the text before its last "|" (the remainder after the final separator is dropped).
std::vector<std::string_view> Entries(const std::string& text) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Each separator closes one part: "1/5|2/7|" gives "1/5" and "2/7", while "1/5|2/7" gives only
  // "1/5". Two separators in a row give an empty part.
  for (size_t bar = text.find(UtilsTableData::token1); bar != std::string::npos;
       bar = text.find(UtilsTableData::token1, start)) {
    parts.emplace_back(text.data() + start, bar - start);
    // Skips exactly one character, so the separator has to stay a single character.
    start = bar + 1;
  }
  return parts;
}

// Key and value of one map entry: the first two "/" pieces; false when the entry has fewer.
bool SplitPair(std::string_view entry, std::string_view& k, std::string_view& v) {
  size_t slash = entry.find(UtilsTableData::token2);
  if (slash == std::string_view::npos) return false;
  k = entry.substr(0, slash);
  std::string_view rest = entry.substr(slash + 1);
  // Anything after a second separator is dropped: "3/40/9" gives key "3" and value "40". With no
  // second one, find returns npos and substr takes the whole rest.
  v = rest.substr(0, rest.find(UtilsTableData::token2));
  return true;
}

// The whole text must be one number once outer white space is trimmed: " +42 " gives 42, but
// "12a", an empty text or a value too large for the type gives 0. A caller cannot tell such a 0
// from a stored one.
template <class I>
I ParseNumber(std::string_view text) {
  auto space = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  // from_chars does not accept a leading plus sign, so it is removed first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  I value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && end == text.data() + text.size() && !text.empty() ? value : 0;
}

// Shared by the maps with number keys. The later of two equal keys wins without a log entry, and
// keys that fail to parse all become 0 and so share one entry.
template <class K, class V, class ParseK, class ParseV>
std::map<K, V> ReadMap(std::string_view key, ParseK parseKey, ParseV parseValue) {
  std::map<K, V> out;
  // Must be a named variable: the views in the loop point into it and would dangle if it were a
  // temporary.
  const std::string text = engine::KeyValueStore::GetString(key);
  for (std::string_view entry : Entries(text)) {
    std::string_view k, v;
    if (SplitPair(entry, k, v)) out[parseKey(k)] = parseValue(v);
  }
  return out;
}

template <class T>
std::vector<T> ReadList(std::string_view key) {
  std::vector<T> out;
  const std::string text = engine::KeyValueStore::GetString(key);
  // A bad entry still takes its place as 0, so later items keep their index: "4|x|6|" gives 4, 0,
  // 6.
  for (std::string_view entry : Entries(text)) out.push_back(ParseNumber<T>(entry));
  return out;
}

// Copies a view into an owned string, which the result needs because the stored text is gone once
// the reader returns.
std::string Text(std::string_view s) { return std::string(s); }

}  // namespace

std::int32_t UtilsTableData::ParseInt(std::string_view text) { return ParseNumber<std::int32_t>(text); }
std::int64_t UtilsTableData::ParseLong(std::string_view text) { return ParseNumber<std::int64_t>(text); }

// Writes the text unchanged; the caller must already have ended every entry with its separator, or
// the last one is lost on reading.
void UtilsTableData::Store(std::string_view key, const std::string& text) { engine::KeyValueStore::SetString(key, text); }

std::map<std::string, std::string> UtilsTableData::GetStringStringDatasFromCache(std::string_view key) {
  // A repeated key (never written by SaveDatas) is logged; the later entry is kept.
  std::map<std::string, std::string> out;
  const std::string text = engine::KeyValueStore::GetString(key);
  for (std::string_view entry : Entries(text)) {
    std::string_view k, v;
    if (!SplitPair(entry, k, v)) continue;
    // The new value is already in place when added is false; the flag only decides whether to log.
    auto [it, added] = out.insert_or_assign(std::string(k), std::string(v));
    if (!added) engine::log::Error("UtilsTableData: repeated key \"" + it->first + "\" in stored map " + Text(key));
  }
  return out;
}

std::map<std::int32_t, std::int32_t> UtilsTableData::GetIntIntDatasFromCache(std::string_view key) {
  return ReadMap<std::int32_t, std::int32_t>(key, ParseInt, ParseInt);
}

std::map<std::int32_t, std::string> UtilsTableData::GetIntStringDatasFromCache(std::string_view key) {
  // Only the key is parsed; the value stays text, with its white space kept.
  return ReadMap<std::int32_t, std::string>(key, ParseInt, Text);
}

std::map<std::int32_t, std::int64_t> UtilsTableData::GetIntLongDatasFromCache(std::string_view key) {
  // Keys are limited to 32 bits while values may use 64: a value of 3000000000 is kept, but the
  // same number as a key becomes 0.
  return ReadMap<std::int32_t, std::int64_t>(key, ParseInt, ParseLong);
}

std::vector<std::int32_t> UtilsTableData::GetIntListFromCache(std::string_view key) {
  return ReadList<std::int32_t>(key);
}

std::vector<std::int64_t> UtilsTableData::GetLongListFromCache(std::string_view key) {
  return ReadList<std::int64_t>(key);
}
