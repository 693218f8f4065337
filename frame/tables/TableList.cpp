/*
 * Does the non-template work behind TableList: fetching a table's text, converting single JSON
 * members to column types and logging failures. The ReadTableColumn overloads share one contract:
 * true means out was set or left at its default, false means error was filled and the table must
 * be dropped. ReadTableRow calls them column by column and stops at the first false.
 */
#include "frame/tables/TableList.h"

#include <cmath>
#include <limits>

#include "frame/resources/ResourcesComponent.h"
#include "platform/log/Log.h"

namespace {

// The member `name` of row, or nullptr when absent or null.
const engine::json::Json* Member(const engine::json::Json& row, const char* name) {
  // Treating null like an absent member lets a row leave a column blank without failing the load.
  auto it = row.find(name);
  return it == row.end() || it->is_null() ? nullptr : &*it;
}

std::string Mismatch(const char* name, const engine::json::Json& v, const char* expected) {
  return std::string("column \"") + name + "\" holds " + v.type_name() + ", expected " + expected;
}

}  // namespace

bool ReadTableColumn(const engine::json::Json& row, const char* name, std::int32_t& out, std::string& error) {
  const auto* v = Member(row, name);
  if (!v) return true;
  if (v->is_number_integer()) {
    // Unsigned values are compared as 64-bit unsigned, since one above the signed 64-bit limit
    // would turn negative in a signed read and could pass. 3000000000 is refused here.
    if (v->is_number_unsigned() ? v->get<std::uint64_t>() > std::numeric_limits<std::int32_t>::max()
                                : v->get<std::int64_t>() < std::numeric_limits<std::int32_t>::min() ||
                                      v->get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
      error = std::string("column \"") + name + "\" is out of the 32-bit range";
      return false;
    }
    out = static_cast<std::int32_t>(v->get<std::int64_t>());
    return true;
  }
  if (v->is_number_float()) {
    double d = v->get<double>();
    // Accepts whole values written as floats: 5.0 gives 5, while 2.5 or 3e9 falls through to the
    // mismatch error. The range test precedes the cast because casting an out-of-range double is
    // undefined.
    if (d == std::floor(d) && d >= std::numeric_limits<std::int32_t>::min() &&
        d <= std::numeric_limits<std::int32_t>::max()) {
      out = static_cast<std::int32_t>(d);
      return true;
    }
  }
  error = Mismatch(name, *v, "a whole number");
  return false;
}

bool ReadTableColumn(const engine::json::Json& row, const char* name, double& out, std::string& error) {
  const auto* v = Member(row, name);
  if (!v) return true;
  if (!v->is_number()) {
    error = Mismatch(name, *v, "a number");
    return false;
  }
  out = v->get<double>();
  return true;
}

bool ReadTableColumn(const engine::json::Json& row, const char* name, std::string& out, std::string& error) {
  const auto* v = Member(row, name);
  if (!v) return true;
  if (!v->is_string()) {
    error = Mismatch(name, *v, "text");
    return false;
  }
  out = v->get<std::string>();
  return true;
}

std::optional<std::string> ReadTableText(const std::string& name) {
  auto asset = ResourcesComponent::Instance()->GetAsset<TextAsset>("tablecs", name);
  if (!asset) return std::nullopt;
  return asset->text;
}

void LogTableError(const std::string& table, const std::string& error) {
  engine::log::Error("table " + table + " cannot be read: " + error);
}

void LogTableIndex(const std::string& table, int index, size_t count) {
  engine::log::Error("table " + table + ": row " + std::to_string(index) + " is out of range (" +
                     std::to_string(count) + " rows)");
}
