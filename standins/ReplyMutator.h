#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "standins/JsonText.h"

namespace standin {

// Hostile changes to a JSON reply, one per call, chosen by a seed so that a run can be repeated: the fault
// surface's "mutation" faults and the program's own fuzz tests use the same ones.
enum class Mutation {
  Deep,        // the reply's data nested inside kDeepLevels arrays (about 32 KB of brackets)
  SwapType,    // one member's value of another JSON type
  Drop,        // one member removed
  HugeNumber,  // one number (or any member) replaced by a huge, negative or fractional one
  HugeString,  // one text (or any member) replaced by a long text with markup and digits
  Bytes,       // the text damaged: cut short, a 0xFF byte, or trailing junk
};
inline constexpr int kMutationCount = 6;
inline constexpr int kDeepLevels = 16000;

// "deep", "swap", "drop", "huge_number", "huge_string", "bytes"; nullopt for another name.
std::optional<Mutation> MutationByName(std::string_view name);
const char* MutationName(Mutation m);

// The reply body changed by m; the seed picks the member (a body that is not JSON is damaged as Bytes).
std::string MutateReply(const std::string& body, Mutation m, std::uint64_t seed);

}  // namespace standin
