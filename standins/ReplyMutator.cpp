/*
 * Turns a reply body into one broken variant, decided wholly by the body, the mutation and the
 * seed, since each call builds its own generator. The body is parsed first; text that does not
 * parse, or has no member to pick, is damaged as raw bytes. Deep nesting is spliced into the
 * serialized text, while the other mutations list the members of the tree, pick one by the seed,
 * edit it in place and serialize the tree again.
 */
#include "standins/ReplyMutator.h"

#include <random>
#include <vector>

namespace standin {

namespace {

// Indexed by the enum's value in both directions, so the order must match Mutation.
constexpr const char* kNames[kMutationCount] = {"deep", "swap", "drop", "huge_number", "huge_string", "bytes"};

// A member of the reply: its parent container and its place there.
struct Slot {
  // Not owned: points into the parsed tree, so a slot holds only until that tree is restructured.
  Json* parent;
  std::string key;  // object member name; "" for an array element
  size_t index = 0;
  Json& value() const { return parent->is_object() ? (*parent)[key] : (*parent)[index]; }
};

std::vector<Slot> Slots(Json& root) {
  std::vector<Slot> slots;
  // An explicit stack instead of recursion, so a deeply nested reply cannot exhaust the call
  // stack. The root has no parent and gets no slot.
  std::vector<Json*> stack{&root};
  while (!stack.empty()) {
    Json* j = stack.back();
    stack.pop_back();
    if (j->is_object()) {
      for (auto it = j->begin(); it != j->end(); ++it) {
        slots.push_back({j, it.key(), 0});
        stack.push_back(&it.value());
      }
    } else if (j->is_array()) {
      for (size_t i = 0; i < j->size(); ++i) {
        slots.push_back({j, "", i});
        stack.push_back(&(*j)[i]);
      }
    }
  }
  return slots;
}

std::string Damaged(const std::string& body, std::mt19937_64& rng) {
  switch (rng() % 3) {
    // The length kept is 0 to size - 1, so a non-empty body loses at least one byte; the empty
    // check avoids a modulo by zero.
    case 0: return body.substr(0, body.empty() ? 0 : rng() % body.size());
    case 1: {
      std::string out = body;
      out.insert(body.empty() ? 0 : rng() % body.size(), 1, '\xFF');
      return out;
    }
    default: return body + "}]junk";
  }
}

Json OtherType(const Json& v, std::mt19937_64& rng) {
  // Never the same type as before.
  const Json choices[] = {Json(12345), Json("not a number"), Json(true), Json::array({1, 2}),
                          Json{{"wrong", true}}, Json(nullptr), Json(1.5)};
  for (;;) {
    const Json& c = choices[rng() % std::size(choices)];
    // A parsed 12345 is unsigned but Json(12345) is signed: their types differ, yet both are
    // numbers, hence the second test.
    if (c.type() != v.type() && !(c.is_number() && v.is_number())) return c;
  }
}

}  // namespace

std::optional<Mutation> MutationByName(std::string_view name) {
  for (int i = 0; i < kMutationCount; ++i)
    if (name == kNames[i]) return static_cast<Mutation>(i);
  return std::nullopt;
}

const char* MutationName(Mutation m) { return kNames[static_cast<int>(m)]; }

std::string MutateReply(const std::string& body, Mutation m, std::uint64_t seed) {
  std::mt19937_64 rng(seed);
  Json reply = ParseJson(body);
  if (reply.is_discarded() || m == Mutation::Bytes) return Damaged(body, rng);
  if (m == Mutation::Deep) {
    Json data = reply.is_object() && reply.contains("data") ? reply["data"] : Json::object();
    std::string nested = std::string(kDeepLevels, '[') + data.dump() + std::string(kDeepLevels, ']');
    if (!reply.is_object()) return nested;
    reply["data"] = "\x01";  // stands for the nested text
    std::string text = reply.dump();
    size_t at = text.find("\"\\u0001\"");
    return at == std::string::npos ? text : text.replace(at, 8, nested);
  }
  std::vector<Slot> slots = Slots(reply);
  // Members of the data first: the envelope's code and msg are the transport's, not the page's.
  std::vector<Slot> inData;
  // Only the root's own code and msg are skipped; the same keys deeper down stay eligible, as does
  // data itself.
  for (const Slot& s : slots)
    if (!(s.parent == &reply && (s.key == "code" || s.key == "msg"))) inData.push_back(s);
  if (inData.empty()) return Damaged(body, rng);
  const Slot& slot = inData[rng() % inData.size()];
  Json& value = slot.value();
  switch (m) {
    case Mutation::SwapType: value = OtherType(value, rng); break;
    case Mutation::Drop:
      if (slot.parent->is_object())
        slot.parent->erase(slot.key);
      else
        slot.parent->erase(slot.index);
      break;
    case Mutation::HugeNumber: {
      const Json numbers[] = {Json(1.8e19), Json(-1), Json(1e308), Json(-2147483648LL), Json(9223372036854775807LL),
                              Json(0.001), Json(4294967296LL)};
      value = numbers[rng() % std::size(numbers)];
      break;
    }
    case Mutation::HugeString: {
      std::string s = "<size=500><color=#FF0000>{0,-2147483648}</color></size> 4111 1111 1111 1111 ";
      while (s.size() < 4096) s += s;
      value = s;
      break;
    }
    default: break;
  }
  // Invalid UTF-8 in a string becomes U+FFFD here, where the default handler would throw.
  return reply.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace standin
