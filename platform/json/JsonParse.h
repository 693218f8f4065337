#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The one entry for JSON text from outside the program (replies, the Android layer's answers, tables, templates,
// saved state, scripts and the stand-in's answers). A document nested deeper than kJsonMaxDepth is refused like
// malformed text, so that whatever walks a parsed value recursively (copies, dumps, masks) stays within a bounded
// depth; a list longer than 1000 items keeps its first 1000 (logged), as no page shows more. Kept apart from Json.h for files that name nlohmann's value `json` in this namespace.

namespace engine {

// Deepest nesting accepted; nothing this program reads nests more than ten levels.
inline constexpr int kJsonMaxDepth = 256;

// nullopt (and `error` set when given) on malformed text or nesting past kJsonMaxDepth. Never throws.
std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error = nullptr);
// The same for code that keeps nlohmann's unordered values.
std::optional<nlohmann::json> ParsePlainJson(std::string_view text, std::string* error = nullptr);

}  // namespace engine
