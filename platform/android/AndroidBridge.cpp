/*
 * Passes calls by name to the installed layer and carries its messages back to receivers
 * registered by object name. The layer and the receiver table are process-wide and have no lock of
 * their own. SendMessage goes through the engine's queue and Deliver looks the receiver up only
 * when the message runs, so a receiver set or removed in between still counts.
 */
#include "platform/android/AndroidBridge.h"

#include <map>

#include "platform/log/Log.h"
#include "platform/scene/Engine.h"

namespace engine::android {

namespace {
// A function-local static is built on first use, so other static initialisers can reach it in any
// order.
std::shared_ptr<Layer>& LayerRef() {
  static std::shared_ptr<Layer> layer;
  return layer;
}
std::map<std::string, Receiver>& Receivers() {
  static std::map<std::string, Receiver> receivers;
  return receivers;
}
}  // namespace

void SetLayer(std::shared_ptr<Layer> layer) { LayerRef() = std::move(layer); }
std::shared_ptr<Layer> GetLayer() { return LayerRef(); }

CallResult CallStatic(const std::string& className, const std::string& method, const std::vector<Arg>& args) {
  // This copy keeps the layer alive until the call returns, even if the call itself installs
  // another one.
  auto layer = LayerRef();
  if (!layer) return CallResult{false, "no Android layer", {}};
  return layer->CallStatic(className, method, args);
}

Activity CurrentActivity() { return Activity{}; }

// A second receiver under the same name replaces the first.
void SetReceiver(const std::string& objectName, Receiver receiver) { Receivers()[objectName] = std::move(receiver); }
void RemoveReceiver(const std::string& objectName) { Receivers().erase(objectName); }

void Deliver(const std::string& objectName, const std::string& method, const std::string& text) {
  auto it = Receivers().find(objectName);
  if (it == Receivers().end()) {
    log::Warning("Android message for missing object " + objectName + "." + method);
    return;
  }
  Receiver receiver = it->second;  // the receiver may replace itself
  receiver(method, text);
}

void SendMessage(const std::string& objectName, const std::string& method, const std::string& text) {
  Engine* engine = Engine::TryCurrent();
  if (!engine) {
    log::Warning("Android message without a running engine: " + objectName + "." + method);
    return;
  }
  // The strings are captured by value, since the task runs after the caller's arguments may be
  // gone.
  engine->Post([objectName, method, text] { Deliver(objectName, method, text); });
}

std::string ArgText(const std::vector<Arg>& args, size_t i) {
  if (i < args.size())
    if (auto* s = std::get_if<std::string>(&args[i])) return *s;
  return {};
}
// Reads both integer widths. A number passed as text is a wrong type here, so "5" reads as 0.
std::int64_t ArgInt(const std::vector<Arg>& args, size_t i) {
  if (i >= args.size()) return 0;
  if (auto* v = std::get_if<std::int32_t>(&args[i])) return *v;
  if (auto* v = std::get_if<std::int64_t>(&args[i])) return *v;
  return 0;
}
bool ArgBool(const std::vector<Arg>& args, size_t i) {
  if (i < args.size())
    if (auto* b = std::get_if<bool>(&args[i])) return *b;
  return false;
}
std::vector<std::string> ArgList(const std::vector<Arg>& args, size_t i) {
  if (i < args.size())
    if (auto* l = std::get_if<std::vector<std::string>>(&args[i])) return *l;
  return {};
}

}  // namespace engine::android
