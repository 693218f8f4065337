#include "platform/render/XlibLink.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

namespace engine::xlib {

namespace {

// The window's X display, or nullptr.
void* DisplayOf(SDL_Window* window) {
  SDL_SysWMinfo info;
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

}  // namespace

bool HasExtension(SDL_Window* window, const char* name, bool fallback) {
  void* display = DisplayOf(window);
  auto query = reinterpret_cast<int (*)(void*, const char*, int*, int*, int*)>(Symbol("XQueryExtension"));
  if (!display || !query) return fallback;
  int op, event, error;
  return query(display, name, &op, &event, &error) != 0;
}

int ConnectionFd(SDL_Window* window) {
  void* display = DisplayOf(window);
  auto fd = reinterpret_cast<int (*)(void*)>(Symbol("XConnectionNumber"));
  return display && fd ? fd(display) : -1;
}

}  // namespace engine::xlib
