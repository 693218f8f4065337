/*
 * Looks Xlib functions up by name in the library SDL has loaded; each caller casts the address to
 * the function's signature and checks it for null. WatchConnection installs the handler that sets
 * g_connectionLost, and QuitSdl reads that flag at exit.
 */
#include "platform/render/XlibLink.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdlib>

#include "platform/log/Log.h"

namespace engine::xlib {

namespace {

// The window's X display, or nullptr.
void* DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL checks this version to learn the struct's layout, so it must be filled in before the
  // query.
  SDL_VERSION(&info.version);
  if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
  return info.info.x11.display;
}

void* Symbol(const char* name) {
  void* lib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  if (!lib) return nullptr;
  void* fn = dlsym(lib, name);
  dlclose(lib);  // only drops the count this call took: SDL keeps the library loaded
  return fn;
}

std::atomic<bool> g_connectionLost{false};

int OnConnectionLost(void*) {
  // Set before std::exit, which runs the atexit handlers and with them QuitSdl.
  g_connectionLost = true;
  log::Error("display: the connection to the X server was lost");
  std::exit(1);
}

}  // namespace

void WatchConnection() {
  using Handler = int (*)(void*);
  auto set = reinterpret_cast<Handler (*)(Handler)>(Symbol("XSetIOErrorHandler"));
  if (set) set(OnConnectionLost);
}

void QuitSdl() {
  if (!g_connectionLost) SDL_Quit();
}

bool HasExtension(SDL_Window* window, const char* name, bool fallback) {
  void* display = DisplayOf(window);
  auto query = reinterpret_cast<int (*)(void*, const char*, int*, int*, int*)>(Symbol("XQueryExtension"));
  if (!display || !query) return fallback;
  // Xlib writes its codes through these pointers, so they are passed although only the result
  // counts.
  int op, event, error;
  return query(display, name, &op, &event, &error) != 0;
}

int ConnectionFd(SDL_Window* window) {
  void* display = DisplayOf(window);
  auto fd = reinterpret_cast<int (*)(void*)>(Symbol("XConnectionNumber"));
  return display && fd ? fd(display) : -1;
}

}  // namespace engine::xlib
