#pragma once
#include <cstdint>
#include <string>

#include "frame/tables/TableList.h"

// One level layout per row; id equals the row's position, config is the layout's JSON text.
struct TableGameConfig {
  std::int32_t id = 0;
  std::int32_t Level = 0;
  std::string config;

  bool operator==(const TableGameConfig&) const = default;
};
TABLE_COLUMNS(TableGameConfig, id, Level, config)

// The table "tablecs/TableGameConfig".
class TableGameConfigList : public TableList<TableGameConfigList, TableGameConfig> {
 public:
  static constexpr const char* kTableName = "TableGameConfig";

  std::int32_t id(int index) const { return RowAt(index).id; }
  std::int32_t Level(int index) const { return RowAt(index).Level; }
  std::string config(int index) const { return RowAt(index).config; }
};
