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
  // The renderer: "auto" (a GPU renderer where there is a GPU, else SDL's software renderer without any OpenGL),
  // "software", or an SDL render driver name ("opengl", "opengles2", ...).
  std::string driver = "auto";
};

// Where frames are shown and input comes from (a window, or nothing when headless).
class Display {
 public:
  virtual ~Display() = default;
  virtual bool Open(const DisplayOptions& options) = 0;
  // Turns pending window and input events into engine input (pointer events, focus, quit).
  virtual void PumpEvents(Engine& engine) = 0;
  // Takes only a pending quit (the window's close button) and asks the engine to quit; other events stay queued.
  virtual void PumpQuit(Engine&) {}
  // Draws what changed in the current frame and shows it; a frame that changed nothing is neither drawn nor
  // shown (a no-op headless).
  virtual bool Present(Engine& engine) = 0;  // true when a frame was shown
  // Whether the last frame shown only redrew the looks of a few things (a glow, a moving line: nothing laid out
  // or measured); a program whose frames are all such is at rest for what it keeps.
  virtual bool ShowedLooksOnly() const { return false; }
  // Sleeps `seconds` (to the next whole millisecond), waking for window and input events, which are handled as
  // they come, and those pending when it ends (a plain sleep without a window). Returns early when the engine is
  // asked to quit, and with `untilEvent` after the first events handled. True when any event was handled.
  virtual bool WaitEvents(Engine& engine, double seconds, bool untilEvent) = 0;
  // Drops what drawing keeps that the picture on screen no longer uses (for a program at rest).
  virtual void ReleaseUnused() {}
  // Renders the current frame and writes it as PNG; works headless too.
  virtual bool Screenshot(Engine& engine, const std::string& path, std::string& error) = 0;
};

}  // namespace engine
