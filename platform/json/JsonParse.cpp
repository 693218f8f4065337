#include "platform/json/JsonParse.h"

#include <algorithm>
#include <vector>

#include "platform/log/Log.h"

namespace engine {

namespace {

// No page shows more rows of one list than a player can scroll through: a longer list from outside (an offer-wall
// reply of 20,000 cards) would cost its time and memory for nothing, and keeps its first items only.
constexpr size_t kMaxListItems = 1000;

// Cuts every array of the document past kMaxListItems, without recursion; one warning for the document.
template <class J>
void CutLongLists(J& document) {
  std::vector<J*> open{&document};
  size_t longest = 0;
  while (!open.empty()) {
    J* j = open.back();
    open.pop_back();
    if (j->is_array() && j->size() > kMaxListItems) {
      longest = std::max(longest, j->size());
      j->erase(j->begin() + static_cast<std::ptrdiff_t>(kMaxListItems), j->end());
    }
    if (j->is_structured())
      for (auto& e : *j)
        if (e.is_structured()) open.push_back(&e);
  }
  if (longest > 0)
    log::Warning("JSON: a list of " + std::to_string(longest) + " items is cut at " + std::to_string(kMaxListItems));
}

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
  CutLongLists(j);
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
