/*
 * Parses JSON with a callback that caps nesting.
 */
#include "standins/JsonText.h"

namespace standin {

Json ParseJson(std::string_view text) {
  bool tooDeep = false;
  auto bound = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
    // The outermost container has depth 0, so 256 levels pass and the 257th fails.
    if ((event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start) &&
        depth >= kMaxJsonDepth)
      tooDeep = true;
    return !tooDeep;
  };
  Json j = Json::parse(text.begin(), text.end(), bound, false);
  return tooDeep ? Json(Json::value_t::discarded) : j;
}

}  // namespace standin
