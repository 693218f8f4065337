#pragma once

namespace engine {

// The screen size in pixels that canvases scale to. Set by the window when there is one; tests and device
// profiles set it to pose as any phone. Defaults to 720 x 1280.
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int width, int height);
};

}  // namespace engine
