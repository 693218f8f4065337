#pragma once
#include <cstdint>

#include "platform/json/Json.h"

// One entry of a weighted-choice text: kind, chance and amount.
struct TableValue {
  std::int32_t Type = 0;
  float Chance = 0;
  std::int32_t Value = 0;

  TableValue() = default;
  TableValue(std::int32_t type, float chance, std::int32_t value) : Type(type), Chance(chance), Value(value) {}
  bool operator==(const TableValue&) const = default;
};
PELLORY_JSON_RECORD(TableValue, Type, Chance, Value)
