/*
 * Records calls in order and answers them from two tables keyed by the method name alone, whatever
 * the class or arguments. CallStatic sends no message itself: a test takes the callback id with
 * IdOf and completes the call through Reply.
 */
#include "platform/android/ScriptedLayer.h"

namespace engine::android {

CallResult ScriptedLayer::CallStatic(const std::string& className, const std::string& method,
                                     const std::vector<Arg>& args) {
  calls_.push_back(Call{className, method, args});
  // A set error wins over a set result. With neither, the call succeeds without a value.
  if (auto e = errors_.find(method); e != errors_.end()) return CallResult{false, e->second, {}};
  if (auto r = results_.find(method); r != results_.end()) return CallResult{true, "", r->second};
  return CallResult{};
}

std::vector<ScriptedLayer::Call> ScriptedLayer::CallsOf(const std::string& method) const {
  std::vector<Call> out;
  for (const auto& c : calls_)
    if (c.method == method) out.push_back(c);
  return out;
}

std::string ScriptedLayer::IdOf(const std::string& method, size_t n) const {
  auto calls = CallsOf(method);
  // `n` counts from 0. An id that isn't text also reads as empty.
  if (n >= calls.size() || calls[n].args.empty()) return {};
  return ArgText(calls[n].args, calls[n].args.size() - 1);
}

void ScriptedLayer::Reply(const std::string& id, const std::string& reply) {
  SendMessage("SDKGaming", "SDKCallBack", id + "|" + reply);
}

}  // namespace engine::android
