#include "platform/json/JsonParse.h"

namespace engine {

namespace {

// nlohmann's parser keeps its own stack on the heap; the callback refuses any container opened at the bound, and
// the whole document with it.
template <class J>
std::optional<J> ParseBounded(std::string_view text, std::string* error) {
  bool tooDeep = false;
  auto bound = [&tooDeep](int depth, typename J::parse_event_t event, J&) {
    if ((event == J::parse_event_t::object_start || event == J::parse_event_t::array_start) &&
        depth >= kJsonMaxDepth)
      tooDeep = true;
    return !tooDeep;
  };
  J j = J::parse(text.begin(), text.end(), bound, false);
  if (tooDeep || j.is_discarded()) {
    if (error)
      *error = tooDeep ? "JSON text nested deeper than " + std::to_string(kJsonMaxDepth) + " levels"
                       : "malformed JSON text";
    return std::nullopt;
  }
  return j;
}

}  // namespace

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error) {
  return ParseBounded<nlohmann::ordered_json>(text, error);
}

std::optional<nlohmann::json> ParsePlainJson(std::string_view text, std::string* error) {
  return ParseBounded<nlohmann::json>(text, error);
}

}  // namespace engine
