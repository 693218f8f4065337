/*
 * Reads one column of a row from the typed rows or, when set, from the JSON in data, where gaps
 * give empty text.
 */
#include "frame/language/LanguageList.h"

std::string LanguageList::Column(int index, const char* name, std::string Language::*field) const {
  if (!data) return RowAt(index).*field;
  const auto& d = *data;
  if (!d.is_array() || index < 0 || static_cast<size_t>(index) >= d.size()) {
    LogTableIndex(kTableName, index, d.is_array() ? d.size() : 0);
    return "";
  }
  const auto& element = d[static_cast<size_t>(index)];
  if (!element.is_object()) return "";
  auto it = element.find(name);
  if (it == element.end() || it->is_null()) return "";
  // A value that is not a string is returned as its JSON text, so the number 5 gives "5".
  return it->is_string() ? it->get<std::string>() : it->dump();
}
