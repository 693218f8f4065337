#pragma once
#include <string_view>

#include <nlohmann/json.hpp>

namespace standin {

using Json = nlohmann::ordered_json;

// Deepest nesting a request body or stored text may have; nothing the client sends nests more than ten levels.
inline constexpr int kMaxJsonDepth = 256;

// The stand-in's one JSON entry: a discarded value (is_discarded()) on malformed text or nesting past
// kMaxJsonDepth, so that nothing walking a parsed value recurses without bound. Never throws.
Json ParseJson(std::string_view text);

}  // namespace standin
