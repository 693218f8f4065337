/*
 * Exposes a table of whole-number box columns by row position, counted from 0 and unrelated to the
 * Id column, with loading and range checks left to TableList.
 */
#pragma once
#include <cstdint>
#include <string>

#include "frame/tables/TableList.h"

// Box contents per row.
struct TableBox {
  std::int32_t Id = 0;
  std::int32_t Box1 = 0;
  std::int32_t Box2 = 0;
  std::int32_t Box3 = 0;
  std::int32_t Box4 = 0;

  bool operator==(const TableBox&) const = default;
};
// A column absent from a row stays 0, while one holding text rejects the whole table.
TABLE_COLUMNS(TableBox, Id, Box1, Box2, Box3, Box4)

// The table "tablecs/TableBox".
class TableBoxList : public TableList<TableBoxList, TableBox> {
 public:
  static constexpr const char* kTableName = "TableBox";

  std::int32_t Id(int index) const { return RowAt(index).Id; }
  std::int32_t Box1(int index) const { return RowAt(index).Box1; }
  std::int32_t Box2(int index) const { return RowAt(index).Box2; }
  std::int32_t Box3(int index) const { return RowAt(index).Box3; }
  std::int32_t Box4(int index) const { return RowAt(index).Box4; }
};
