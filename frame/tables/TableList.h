#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/json/Json.h"

// Strict column readers of the table rows: a value of the wrong JSON type fails the whole table.
// Absent or null members keep the column's default.
bool ReadTableColumn(const engine::json::Json& row, const char* name, std::int32_t& out, std::string& error);
bool ReadTableColumn(const engine::json::Json& row, const char* name, double& out, std::string& error);
bool ReadTableColumn(const engine::json::Json& row, const char* name, std::string& out, std::string& error);

// Loads the text resource "tablecs/<name>"; nullopt when it is missing.
std::optional<std::string> ReadTableText(const std::string& name);
void LogTableError(const std::string& table, const std::string& error);
void LogTableIndex(const std::string& table, int index, size_t count);

#define TABLE_READ_COLUMN_(f) \
  if (!::ReadTableColumn(j, #f, r.f, error)) return false;

// Declares a table row's columns (in order): strict reading for the table loader, plus the JSON record
// mapping used by JsonHelper.
#define TABLE_COLUMNS(Row, ...)                                                                     \
  PELLORY_JSON_RECORD(Row, __VA_ARGS__)                                                             \
  [[maybe_unused]] inline bool ReadTableRow(const ::engine::json::Json& j, Row& r, std::string& error) { \
    NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(TABLE_READ_COLUMN_, __VA_ARGS__))                      \
    return true;                                                                                    \
  }

// The list record of a configuration table: the rows of "tablecs/<List::kTableName>" as a JSON object
// {"list": [{row}, ...]}, loaded on first use through the resource cache and kept for the run.
//
// A missing or empty resource, or a text without "list", gives a table with no rows (kept). Malformed text, or a
// value that does not fit its column, is logged and gives an empty table for this use; nothing is kept, so the
// next use reads again. A row index outside the rows is logged and reads the column defaults.
template <class List, class Row>
class TableList {
 public:
  std::optional<std::vector<Row>> list;  // absent when the text had no "list"
  std::optional<engine::json::Json> data;

  // The table singleton.
  static const List& inst() {
    if (loaded()) return *loaded();
    std::optional<std::string> text = ReadTableText(List::kTableName);
    if (!text || text->empty()) {
      loaded() = List{};
      return *loaded();
    }
    List table;
    std::string error;
    if (!Parse(*text, table, error)) {
      LogTableError(List::kTableName, error);
      static List failed;
      failed = List{};
      return failed;
    }
    loaded() = std::move(table);
    return *loaded();
  }

  // Reads a table text; false with `error` set when it is malformed or a value does not fit its column.
  static bool Parse(const std::string& text, List& out, std::string& error) {
    auto j = engine::json::Parse(text, &error);
    if (!j) return false;
    if (!j->is_object()) {
      error = "the table text is not a JSON object";
      return false;
    }
    out = List{};
    auto it = j->find("list");
    if (it == j->end() || it->is_null()) return true;
    if (!it->is_array()) {
      error = "\"list\" is not an array";
      return false;
    }
    std::vector<Row> rows;
    rows.reserve(it->size());
    for (const auto& item : *it) {
      if (!item.is_object()) {
        error = "row " + std::to_string(rows.size()) + " is not an object";
        return false;
      }
      Row row{};
      if (!ReadTableRow(item, row, error)) {
        error = "row " + std::to_string(rows.size()) + ": " + error;
        return false;
      }
      rows.push_back(std::move(row));
    }
    out.list = std::move(rows);
    return true;
  }

  // Forgets the singleton (tests; the program never reloads a table).
  static void Unload() { loaded().reset(); }

  // The element count of `data` when set, else the number of rows.
  std::int32_t DataCount() const {
    if (data) return static_cast<std::int32_t>(data->is_array() || data->is_object() ? data->size() : 0);
    return list ? static_cast<std::int32_t>(list->size()) : 0;
  }
  void Init(engine::json::Json jsonData) { data = std::move(jsonData); }

  // Row `index`, or a default row (logged) when out of range.
  const Row& RowAt(int index) const {
    const size_t count = list ? list->size() : 0;
    if (index >= 0 && static_cast<size_t>(index) < count) return (*list)[static_cast<size_t>(index)];
    LogTableIndex(List::kTableName, index, count);
    static const Row empty{};
    return empty;
  }

 private:
  static std::optional<List>& loaded() {
    static std::optional<List> l;
    return l;
  }
};
