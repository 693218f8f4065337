/*
 * Generates the Data accessors by expanding DataKeys.inc, the list the header also expands, so one
 * entry there yields both declaration and definition. The rate pair is written by hand because its
 * number is stored as text.
 */
#include "frame/data/Data.h"

#include <charconv>
#include <cstdio>

#include "platform/log/Log.h"
#include "platform/store/KeyValueStore.h"

using engine::KeyValueStore;

#define PELLORY_DATA_INT(name, key, fallback) \
  int Data::name() { return KeyValueStore::GetInt(key, fallback); } \
  void Data::Set##name(int value) { KeyValueStore::SetInt(key, value); }
#define PELLORY_DATA_TEXT(name, key, fallback) \
  std::string Data::name() { return KeyValueStore::GetString(key, fallback); } \
  void Data::Set##name(const std::string& value) { KeyValueStore::SetString(key, value); }
#include "frame/data/DataKeys.inc"
#undef PELLORY_DATA_INT
#undef PELLORY_DATA_TEXT

double Data::rate() {
  std::string text = KeyValueStore::GetString("rate", "");
  if (text.empty()) return 1.0;
  for (char& c : text)
    if (c == ',') c = '.';  // a value written in a comma-decimal culture
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing stops at the first unusable character, so the end is checked too: "1.5x" is refused
  // although 1.5 was read.
  if (ec != std::errc() || end != text.data() + text.size()) {
    engine::log::Warning("Data: stored rate \"" + text + "\" is not a number; using 1");
    return 1.0;
  }
  return value;
}

void Data::Setrate(double value) {
  char buf[64];
  // to_chars writes a decimal point in any locale and no terminating null, hence the length taken
  // from end.
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  if (ec != std::errc()) return;
  KeyValueStore::SetString("rate", std::string(buf, end));
}
