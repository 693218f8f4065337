/*
 * Gives the goal of a level by row position through TableList, which loads the rows on first use
 * and answers an index outside them with zeros.
 */
#pragma once
#include <cstdint>
#include <string>

#include "frame/tables/TableList.h"

// Level goals per row.
struct TableLevel {
  std::int32_t Id = 0;
  std::int32_t Goal = 0;

  bool operator==(const TableLevel&) const = default;
};
TABLE_COLUMNS(TableLevel, Id, Goal)

// The table "tablecs/TableLevel".
class TableLevelList : public TableList<TableLevelList, TableLevel> {
 public:
  static constexpr const char* kTableName = "TableLevel";

  std::int32_t Id(int index) const { return RowAt(index).Id; }
  std::int32_t Goal(int index) const { return RowAt(index).Goal; }
};
