/*
 * Maps the ad placement table to typed records and reads each column by row position, counted from
 * 0. TableList loads the rows on the first inst() call and handles positions outside them.
 */
#pragma once
#include <cstdint>
#include <string>

#include "frame/tables/TableList.h"

// Ad placements per row.
struct AdsTable {
  std::int32_t Index = 0;
  std::string ID;
  std::string TypeString;
  std::string Name;
  std::int32_t TypeInt = 0;
  std::string EntranceId;

  bool operator==(const AdsTable&) const = default;
};
// Each name is also the JSON member name, so renaming a field here changes what the loader looks
// for.
TABLE_COLUMNS(AdsTable, Index, ID, TypeString, Name, TypeInt, EntranceId)

// The table "tablecs/AdsTable".
class AdsTableList : public TableList<AdsTableList, AdsTable> {
 public:
  static constexpr const char* kTableName = "AdsTable";

  std::int32_t Index(int index) const { return RowAt(index).Index; }
  std::string ID(int index) const { return RowAt(index).ID; }
  std::string TypeString(int index) const { return RowAt(index).TypeString; }
  std::string Name(int index) const { return RowAt(index).Name; }
  std::int32_t TypeInt(int index) const { return RowAt(index).TypeInt; }
  std::string EntranceId(int index) const { return RowAt(index).EntranceId; }
};
