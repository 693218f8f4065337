/*
 * Describes a guide script as typed rows, each pairing trigger columns with handle columns, and
 * reads them by row position through TableList. Nothing here interprets the type codes or values;
 * they are handed on as stored.
 */
#pragma once
#include <cstdint>
#include <string>

#include "frame/tables/TableList.h"

// One step of the table-driven guide script per row.
struct TableGuide {
  std::int32_t id = 0;
  std::int32_t trigger_type = 0;
  std::int32_t handle_type = 0;
  // The value columns are text: a bare JSON number such as 5 fails the load, "5" passes.
  std::string trigger_value1;
  std::string trigger_value2;
  std::string handle_value1;
  std::string handle_value2;
  // A number, not a JSON boolean: true or false here would fail the load.
  std::int32_t can_skip = 0;
  std::int32_t step_id = 0;
  std::int32_t breakBack = 0;

  bool operator==(const TableGuide&) const = default;
};
TABLE_COLUMNS(TableGuide, id, trigger_type, handle_type, trigger_value1, trigger_value2, handle_value1, handle_value2, can_skip, step_id, breakBack)

// The table "tablecs/TableGuide".
class TableGuideList : public TableList<TableGuideList, TableGuide> {
 public:
  static constexpr const char* kTableName = "TableGuide";

  // Takes a row position; no search by id takes place.
  std::int32_t id(int index) const { return RowAt(index).id; }
  std::int32_t trigger_type(int index) const { return RowAt(index).trigger_type; }
  std::int32_t handle_type(int index) const { return RowAt(index).handle_type; }
  std::string trigger_value1(int index) const { return RowAt(index).trigger_value1; }
  std::string trigger_value2(int index) const { return RowAt(index).trigger_value2; }
  std::string handle_value1(int index) const { return RowAt(index).handle_value1; }
  std::string handle_value2(int index) const { return RowAt(index).handle_value2; }
  std::int32_t can_skip(int index) const { return RowAt(index).can_skip; }
  std::int32_t step_id(int index) const { return RowAt(index).step_id; }
  std::int32_t breakBack(int index) const { return RowAt(index).breakBack; }
};
