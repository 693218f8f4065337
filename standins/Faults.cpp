/*
 * Holds the faults to inject into replies and a bounded log of the requests received.
 * Fault::FromJson checks a control form before FaultTable stores it; Take then hands out the first
 * match for a request and uses it up. MakeWrongType alters a reply in place to a value of another
 * type. RequestLog numbers its entries and drops the oldest when a limit is passed. The table and
 * the log share no state, and neither does any locking of its own.
 */
#include "standins/Faults.h"

#include <malloc.h>

#include <algorithm>

namespace standin {
namespace {

// A missing key succeeds and leaves out at its default; a present key of the wrong type fails.
// error must not be null here.
bool ReadInt(const Json& j, const char* key, int& out, std::string* error) {
  if (!j.contains(key)) return true;
  if (!j[key].is_number_integer()) {
    *error = std::string(key) + " must be an integer";
    return false;
  }
  out = j[key].get<int>();
  return true;
}

}  // namespace

std::optional<Fault> Fault::FromJson(const Json& j, std::string* error) {
  std::string ignored;
  // Lets the code below write the message without testing for null.
  if (!error) error = &ignored;
  if (!j.is_object() || !j.contains("path") || !j["path"].is_string() || j["path"].get<std::string>().empty()) {
    *error = "a fault needs a path";
    return std::nullopt;
  }
  Fault f;
  f.path = j["path"].get<std::string>();
  if (j.contains("method")) {
    if (!j["method"].is_string()) {
      *error = "method must be a text";
      return std::nullopt;
    }
    f.method = j["method"].get<std::string>();
  }
  int code = 0;
  if (!ReadInt(j, "count", f.count, error) || !ReadInt(j, "delay_ms", f.delayMs, error) ||
      !ReadInt(j, "http_status", f.httpStatus, error) || !ReadInt(j, "code", code, error))
    return std::nullopt;
  // Tested by presence, so an explicit 0 is refused while a missing code leaves f.code unset.
  if (j.contains("code")) {
    if (code == 0) {
      *error = "code must be non-zero";
      return std::nullopt;
    }
    f.code = code;
  }
  // A msg that is not a text is kept as its JSON text, so 12 becomes "12".
  if (j.contains("msg")) f.msg = j["msg"].is_string() ? j["msg"].get<std::string>() : j["msg"].dump();
  if (j.contains("timeout")) {
    const Json& t = j["timeout"];
    if (t.is_boolean()) {
      f.timeoutMs = t.get<bool>() ? 25000 : 0;
    } else if (t.is_number_integer()) {
      f.timeoutMs = t.get<int>();
    } else {
      *error = "timeout must be true/false or milliseconds";
      return std::nullopt;
    }
  }
  // Out-of-range times are clamped, not refused: 60000 becomes 40000 and -5 becomes 0. This comes
  // before the check for an empty fault, so a form whose only effect is a delay of -5 is rejected.
  f.timeoutMs = std::clamp(f.timeoutMs, 0, 40000);
  f.delayMs = std::clamp(f.delayMs, 0, 40000);
  // Here and for lost_reply, a value that is not a boolean counts as false and raises no error.
  if (j.contains("malformed_json")) f.malformedJson = j["malformed_json"].is_boolean() && j["malformed_json"].get<bool>();
  if (j.contains("lost_reply")) f.lostReply = j["lost_reply"].is_boolean() && j["lost_reply"].get<bool>();
  if (j.contains("wrong_type_field")) {
    // true stores an empty path, meaning the first data member; false or another type leaves the
    // field unset.
    const Json& w = j["wrong_type_field"];
    if (w.is_string()) f.wrongTypeField = w.get<std::string>();
    else if (w.is_boolean() && w.get<bool>()) f.wrongTypeField = "";
  }
  if (j.contains("mutation")) {
    f.mutation = j["mutation"].is_string() ? MutationByName(j["mutation"].get<std::string>()) : std::nullopt;
    if (!f.mutation) {
      *error = "mutation must be deep, swap, drop, huge_number, huge_string or bytes";
      return std::nullopt;
    }
  }
  if (j.contains("seed")) {
    if (!j["seed"].is_number_unsigned()) {
      *error = "seed must be a whole number";
      return std::nullopt;
    }
    f.seed = j["seed"].get<std::uint64_t>();
  }
  if (f.httpStatus != 0 && (f.httpStatus < 100 || f.httpStatus > 599)) {
    *error = "http_status must be 100..599";
    return std::nullopt;
  }
  // The optional fields are tested for presence, so an empty wrongTypeField still counts as an
  // effect. msg, count and seed do not count on their own.
  if (!f.delayMs && !f.timeoutMs && !f.httpStatus && !f.code && !f.malformedJson && !f.wrongTypeField &&
      !f.lostReply && !f.mutation) {
    *error = "the fault does nothing";
    return std::nullopt;
  }
  return f;
}

Json Fault::ToJson() const {
  Json j = {{"id", id}, {"path", path}, {"method", method}, {"count", count}};
  if (delayMs) j["delay_ms"] = delayMs;
  if (timeoutMs) j["timeout"] = timeoutMs;
  if (httpStatus) j["http_status"] = httpStatus;
  // With a code, msg is written even when unset, as an empty text; without one, it appears only if
  // it was given.
  if (code) {
    j["code"] = *code;
    j["msg"] = msg.value_or("");
  } else if (msg) {
    j["msg"] = *msg;
  }
  if (malformedJson) j["malformed_json"] = true;
  if (lostReply) j["lost_reply"] = true;
  if (wrongTypeField) j["wrong_type_field"] = *wrongTypeField;
  if (mutation) {
    j["mutation"] = MutationName(*mutation);
    j["seed"] = seed;
  }
  return j;
}

int FaultTable::Add(Fault f) {
  // The table's number replaces any id already in f. Clear does not reset the counter, so ids are
  // not reused.
  f.id = nextId_++;
  faults_.push_back(f);
  return f.id;
}

std::optional<Fault> FaultTable::Take(const std::string& method, const std::string& path) {
  for (auto it = faults_.begin(); it != faults_.end(); ++it) {
    if (it->path != path || (!it->method.empty() && it->method != method)) continue;
    // Copied before the count drops, since erase destroys the stored fault. A fault with count 2
    // is returned with 2, then with 1, and is then removed; a count of 0 or less is never lowered.
    Fault f = *it;
    if (it->count > 0 && --it->count == 0) faults_.erase(it);
    return f;
  }
  return std::nullopt;
}

Json FaultTable::List() const {
  Json out = Json::array();
  for (const Fault& f : faults_) out.push_back(f.ToJson());
  return out;
}

bool MakeWrongType(Json& reply, const std::string& path) {
  Json* node = &reply;
  if (path.empty()) {
    if (!reply.contains("data")) return false;
    node = &reply["data"];
    if (node->is_object() && !node->empty()) node = &node->begin().value();
  } else {
    size_t start = 0;
    // <= lets a path ending in a dot yield a last, empty part, which is looked up as a key like
    // the others.
    while (start <= path.size()) {
      size_t dot = path.find('.', start);
      std::string part = path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
      // contains comes first because [] would add a missing key to the reply. Objects are matched
      // by key, so "0" is an index only when the node is an array.
      if (node->is_object() && node->contains(part)) {
        node = &(*node)[part];
      } else if (node->is_array() && !part.empty() && std::all_of(part.begin(), part.end(), ::isdigit) &&
                 std::stoul(part) < node->size()) {
        node = &(*node)[std::stoul(part)];
      } else {
        return false;
      }
      if (dot == std::string::npos) break;
      start = dot + 1;
    }
  }
  // Each branch picks a different JSON type, so 5 becomes a text and an object becomes an array;
  // null falls through to 0.
  if (node->is_string()) *node = 12345;
  else if (node->is_number()) *node = "not a number";
  else if (node->is_boolean()) *node = "yes";
  else if (node->is_object()) *node = Json::array({1, 2});
  else if (node->is_array()) *node = Json{{"wrong", true}};
  else *node = 0;
  return true;
}

Json RecordedRequest::ToJson() const {
  return {{"seq", seq}, {"method", method}, {"path", path}, {"query", query}, {"headers", headers}, {"body", body}};
}

// Counts text lengths only, not container overhead. Add and eviction must both use it, so that
// bytes_ returns to what it was once an entry leaves.
size_t RequestLog::SizeOf(const RecordedRequest& r) {
  size_t n = r.method.size() + r.path.size() + r.query.size() + r.body.size();
  for (const auto& [k, v] : r.headers.items()) n += k.size() + (v.is_string() ? v.get_ref<const std::string&>().size() : 0);
  return n;
}

void RequestLog::Add(RecordedRequest r) {
  r.seq = nextSeq_++;
  // Measured before the move below empties r.
  bytes_ += SizeOf(r);
  entries_.push_back(std::move(r));
  // The byte limit always spares the newest entry, even one larger than the limit. With a limit of
  // 100, adding 70 bytes to a stored 60 drops the older entry and leaves 70.
  while (entries_.size() > limit_ || (bytes_ > byteLimit_ && entries_.size() > 1)) {
    bytes_ -= SizeOf(entries_.front());
    entries_.pop_front();
  }
}

void RequestLog::Clear() {
  // Swapping with an empty deque releases its storage, which clear() may keep. nextSeq_ carries
  // on, so a since value held by a caller stays valid.
  std::deque<RecordedRequest>().swap(entries_);
  bytes_ = 0;
  malloc_trim(0);
}

Json RequestLog::List(std::int64_t since, const std::string& path) const {
  Json out = Json::array();
  for (const RecordedRequest& r : entries_)
    if (r.seq > since && (path.empty() || r.path == path)) out.push_back(r.ToJson());
  return out;
}

}  // namespace standin
