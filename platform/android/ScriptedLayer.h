#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/android/AndroidBridge.h"

namespace engine::android {

// A test Android layer: records every call and lets the test answer each one (late, twice or never).
class ScriptedLayer : public Layer {
 public:
  struct Call {
    std::string className;
    std::string method;
    std::vector<Arg> args;
  };

  CallResult CallStatic(const std::string& className, const std::string& method,
                        const std::vector<Arg>& args) override;

  // Typed result of a method, or an error raised inside the call.
  void SetResult(const std::string& method, Value value) { results_[method] = std::move(value); }
  void SetError(const std::string& method, std::string error) { errors_[method] = std::move(error); }

  const std::vector<Call>& calls() const { return calls_; }
  // Calls of one method, in order.
  std::vector<Call> CallsOf(const std::string& method) const;
  // The callback id of the n-th call of `method` (its last text argument); empty when there is none.
  std::string IdOf(const std::string& method, size_t n = 0) const;
  // Sends "id|reply" to SDKGaming for the next frame, as the real layer does.
  void Reply(const std::string& id, const std::string& reply);
  void Clear() { calls_.clear(); }

 private:
  std::vector<Call> calls_;
  std::map<std::string, Value> results_;
  std::map<std::string, std::string> errors_;
};

}  // namespace engine::android
