/*
 * Writes a failed handler's event name and error text to the log.
 */
#include "frame/events/EventBus.h"

#include "platform/log/Log.h"

void LogEventHandlerError(const std::string& name, const char* what) {
  engine::log::Error("event \"" + name + "\" handler failed: " + what);
}
