#pragma once
#include <SDL.h>

namespace engine {

// A few Xlib calls for an SDL window on X11, reached through the Xlib that SDL has already loaded (the program does
// not link Xlib itself).
namespace xlib {
// Whether the window's X server offers the extension; `fallback` when that cannot be asked (not X11).
bool HasExtension(SDL_Window* window, const char* name, bool fallback);
// The file descriptor of the window's X connection, or -1 (not X11).
int ConnectionFd(SDL_Window* window);
// Makes a lost X connection end the program with status 1 (Xlib's own way) and skip SDL's clean-up at exit, which
// would wait on the dead connection for ever.
void WatchConnection();
// SDL_Quit, unless the X connection was lost; the program registers it with atexit.
void QuitSdl();
}  // namespace xlib

}  // namespace engine
