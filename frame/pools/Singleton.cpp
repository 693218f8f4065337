/*
 * Builds the log lines of the singleton template, so its header needs neither the ABI nor the log
 * include.
 */
#include "frame/pools/Singleton.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/log/Log.h"

std::string SingletonTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  // When demangling fails the raw type name is logged instead.
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

void LogSingletonMissing(const std::type_info& type) {
  engine::log::Error("Singleton: no " + SingletonTypeName(type) + " in the scene");
}

void LogSingletonDestroyed(const std::type_info& type) {
  engine::log::Error("Singleton: " + SingletonTypeName(type) + " destroyed");
}
