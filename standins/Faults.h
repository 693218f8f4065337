#pragma once
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "standins/JsonText.h"
#include "standins/ReplyMutator.h"

namespace standin {


// One injected fault on a path. Faults with a delay, a wrong-typed field or a lost reply let the request run; the
// others answer in its place and change nothing.
struct Fault {
  int id = 0;
  std::string path;            // exact request path, service prefix included
  std::string method;          // "" = any
  int count = 1;               // remaining uses; 0 or less = until cleared
  int delayMs = 0;             // wait before answering
  int timeoutMs = 0;           // hold the connection this long, then drop it (past the client's time-out)
  int httpStatus = 0;          // answer with this status and the error envelope
  std::optional<int> code;     // answer HTTP 200 with this non-zero code and msg
  std::optional<std::string> msg;  // given, even empty, it replaces the status fault's default text
  bool malformedJson = false;  // answer a cut-off JSON text
  bool lostReply = false;      // run the request, then answer as a time-out (HTTP 504, after `timeoutMs` if set)
  std::optional<std::string> wrongTypeField;  // dotted path into the reply ("data.coin"); "" = first data member
  std::optional<Mutation> mutation;  // the reply changed by the seeded mutator (ReplyMutator.h)
  std::uint64_t seed = 1;

  // Reads a fault from its control form; nullopt with `error` set on a bad form.
  static std::optional<Fault> FromJson(const Json& j, std::string* error);
  Json ToJson() const;
};

// Faults by path, used up in the order they were added.
class FaultTable {
 public:
  int Add(Fault f);
  // The first fault for the request, with its use counted; nullopt when none applies.
  std::optional<Fault> Take(const std::string& method, const std::string& path);
  Json List() const;
  void Clear() { faults_.clear(); }

 private:
  std::vector<Fault> faults_;
  int nextId_ = 1;
};

// Replaces the value at a dotted path ("data.list.0.id") with a value of another JSON type. An empty path picks the
// first member of "data" (or "data" itself when it is no object). False when the path names nothing.
bool MakeWrongType(Json& reply, const std::string& path);

struct RecordedRequest {
  std::int64_t seq = 0;
  std::string method, path, query, body;
  Json headers = Json::object();
  Json ToJson() const;
};

// The requests the system sent, in arrival order, bounded in entries and in bytes (the oldest go first).
class RequestLog {
 public:
  explicit RequestLog(size_t limit = 5000, size_t byteLimit = 32u << 20) : limit_(limit), byteLimit_(byteLimit) {}
  void Add(RecordedRequest r);
  // Entries with seq > since, optionally only those of one path.
  Json List(std::int64_t since, const std::string& path) const;
  // Forgets every entry and gives the memory they held back to the system.
  void Clear();
  size_t bytes() const { return bytes_; }

 private:
  static size_t SizeOf(const RecordedRequest& r);
  size_t limit_, byteLimit_;
  size_t bytes_ = 0;
  std::int64_t nextSeq_ = 1;
  std::deque<RecordedRequest> entries_;
};

}  // namespace standin
