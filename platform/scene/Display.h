#pragma once
#include <memory>
#include <string>

namespace engine {

class Engine;

struct DisplayOptions {
  int width = 720;   // window size in pixels
  int height = 1280;
  std::string title = "Pellory";
  bool headless = false;  // no window: frames are drawn offscreen only when a screenshot is asked for
};

// Where frames are shown and input comes from (a window, or nothing when headless).
class Display {
 public:
  virtual ~Display() = default;
  virtual bool Open(const DisplayOptions& options) = 0;
  // Turns pending window and input events into engine input (pointer events, focus, quit).
  virtual void PumpEvents(Engine& engine) = 0;
  // Draws the current frame (a no-op headless).
  virtual void Present(Engine& engine) = 0;
  // Renders the current frame and writes it as PNG; works headless too.
  virtual bool Screenshot(Engine& engine, const std::string& path, std::string& error) = 0;
};

}  // namespace engine
