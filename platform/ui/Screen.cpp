/*
 * Holds one process-wide screen size; SetSize drops a non-positive or unchanged size and otherwise
 * marks everything as changed.
 */
#include "platform/ui/Screen.h"

#include "platform/scene/ChangeSignal.h"

namespace engine {

namespace {
int g_width = 720, g_height = 1280;
}

int Screen::width() { return g_width; }
int Screen::height() { return g_height; }
void Screen::SetSize(int w, int h) {
  if (w <= 0 || h <= 0 || (w == g_width && h == g_height)) return;
  g_width = w, g_height = h;
  ChangeSignal::MarkAll();
}

}  // namespace engine
