#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

// The Android layer behind the SDK's call-by-name contract: static methods of one bridge class called by name,
// and messages sent back to a named scene object on the main thread between frames.
namespace engine::android {

// The current activity, passed where a method needs it.
struct Activity {
  bool operator==(const Activity&) const = default;
};

using Arg = std::variant<std::string, std::int32_t, std::int64_t, bool, std::vector<std::string>, Activity>;
// monostate: no result (void, or an absent text).
using Value = std::variant<std::monostate, bool, std::int32_t, float, std::string>;

struct CallResult {
  bool ok = true;
  std::string error;  // set when !ok: the layer raised an error inside the call
  Value value;
};

class Layer {
 public:
  virtual ~Layer() = default;
  virtual CallResult CallStatic(const std::string& className, const std::string& method,
                                const std::vector<Arg>& args) = 0;
};

// The layer in use; none means every call fails with "no Android layer".
void SetLayer(std::shared_ptr<Layer> layer);
std::shared_ptr<Layer> GetLayer();
CallResult CallStatic(const std::string& className, const std::string& method, const std::vector<Arg>& args);
Activity CurrentActivity();

// Message receivers by object name ("SDKGaming"); a receiver gets (method, text).
using Receiver = std::function<void(const std::string& method, const std::string& text)>;
void SetReceiver(const std::string& objectName, Receiver receiver);
void RemoveReceiver(const std::string& objectName);
// Posts a message for the next frame; a message for a missing receiver is logged and dropped.
void SendMessage(const std::string& objectName, const std::string& method, const std::string& text);
// Delivers now (the message loop of the stand-in posts through this).
void Deliver(const std::string& objectName, const std::string& method, const std::string& text);

// Typed argument readers for layer implementations; a missing or wrong-typed argument reads as the default.
std::string ArgText(const std::vector<Arg>& args, size_t i);
std::int64_t ArgInt(const std::vector<Arg>& args, size_t i);
bool ArgBool(const std::vector<Arg>& args, size_t i);
std::vector<std::string> ArgList(const std::vector<Arg>& args, size_t i);

}  // namespace engine::android
