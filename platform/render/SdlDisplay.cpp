/*
 * Runs the engine's window on SDL: input events flow through Pump to Handle and on to the engine,
 * and Present paints the world back out. Open builds window, renderer and painter in that order;
 * headless it makes none of them, and only Screenshot draws, on a surface of its own. width_ and
 * height_, the output size in pixels, tie drawing, pointer positions and Screen together.
 * ChangeSignal::MarkAll is how an event here asks the next Present for a whole redraw.
 */
#include "platform/render/SdlDisplay.h"

#include <cstdlib>

#include <chrono>
#include <cmath>
#include <map>
#include <thread>

#include <SDL.h>
#include <SDL_image.h>
#include <poll.h>

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/render/Painter.h"
#include "platform/render/RendererChoice.h"
#include "platform/render/XlibLink.h"
#include "platform/scene/ChangeSignal.h"
#include "platform/scene/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace engine {

namespace {

// A non-null painter_ means there is a window with a renderer; videoStarted_ means SDL's events
// may be polled. Headless, both stay unset.
class SdlDisplay : public Display {
 public:
  // Releases in the reverse order of Open: painters before the renderers they draw with, renderers
  // before the surface or window they draw into. Each member is checked on its own, so an Open
  // that stopped halfway is cleaned up here too.
  ~SdlDisplay() override {
    offscreenPainter_.reset();
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    painter_.reset();
    if (target_) SDL_DestroyTexture(target_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  }

  bool Open(const DisplayOptions& o) override {
    options_ = o;
    width_ = o.width > 0 ? o.width : 720;
    height_ = o.height > 0 ? o.height : 1280;
    // Headless, the screen keeps the size it was given (a device profile, a test); screenshots are of that size.
    if (o.headless) return true;
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");  // a mouse stays a mouse; fingers come as touch events
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "1");  // touch also sends mouse events, which are skipped below
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
      log::Error(std::string("display: SDL video failed: ") + SDL_GetError());
      return false;
    }
    // Set only after the subsystems started, so that the destructor's SDL_QuitSubSystem pairs with
    // a start that succeeded.
    videoStarted_ = true;
    // A function-local static runs once per process, so opening several displays registers the
    // exit handler a single time.
    static const bool quitAtExit = std::atexit(xlib::QuitSdl) == 0;  // SDL's own state goes at exit
    (void)quitAtExit;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
      log::Error(std::string("display: cannot open a window: ") + SDL_GetError());
      return false;
    }
    // Stays -1 when the window is not on X11; WaitEvents then falls back to SDL's own wait.
    xfd_ = xlib::ConnectionFd(window_);
    // Has to follow the start of SDL's video, because the handler is looked up in an Xlib that is
    // already loaded.
    xlib::WatchConnection();
    renderer_ = CreateChosenRenderer(window_, o.driver);
    if (!renderer_) {
      log::Error(std::string("display: no renderer: ") + SDL_GetError());
      return false;
    }
    SDL_RendererInfo info;
    // Asked of the renderer that was really made, not of the setting, since Present and Screenshot
    // choose their drawing path by it.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
    // From here on the size is the renderer's real output in pixels, which may differ from the
    // size asked for.
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    Screen::SetSize(width_, height_);
    painter_ = std::make_unique<Painter>(renderer_);
    SDL_StartTextInput();
    return true;
  }

  void PumpEvents(Engine& engine) override { Pump(engine); }

  // Looks for a quit request alone and leaves the other events in SDL's queue unhandled. The flush
  // drops every queued quit, so several close clicks make one Quit.
  void PumpQuit(Engine& engine) override {
    if (!videoStarted_) return;
    SDL_PumpEvents();
    if (SDL_HasEvent(SDL_QUIT)) {
      SDL_FlushEvent(SDL_QUIT);
      engine.Quit();
    }
  }

  // Returns whether any event was handled. With untilEvent the wait ends at the first one; without
  // it, events are handled as they come and the wait still lasts its full time, unless the engine
  // is asked to quit.
  bool WaitEvents(Engine& engine, double seconds, bool untilEvent) override {
    using clock = std::chrono::steady_clock;
    auto until = clock::now() + std::chrono::duration_cast<clock::duration>(std::chrono::duration<double>(seconds));
    if (!videoStarted_) {
      std::this_thread::sleep_until(until);
      return false;
    }
    // What came during the frame; this also empties Xlib's queue, so that the X connection tells of the next.
    bool handled = Pump(engine) > 0;
    // whole milliseconds, rounded up: the wait ends at or just after `until`, every event on the way handled
    for (;;) {
      double left = std::chrono::duration<double, std::milli>(until - clock::now()).count();
      if (left <= 0 || engine.quitRequested() || (untilEvent && handled)) break;
      // Rounding up keeps the last fraction from becoming a zero timeout that would spin: 0.3 ms
      // left waits 1 ms, 16.1 ms waits 17.
      int timeout = static_cast<int>(std::ceil(left));
      if (xfd_ >= 0) {
        pollfd p{xfd_, POLLIN, 0};
        if (poll(&p, 1, timeout) != 0) handled |= Pump(engine) > 0;  // an event, or a signal (SDL makes it quit)
        continue;
      }
      SDL_Event e;
      // This call has already taken the event off the queue, so it is handled by itself before
      // Pump drains the rest.
      if (SDL_WaitEventTimeout(&e, timeout)) {
        Handle(engine, e);
        Pump(engine);
        handled = true;
      }
    }
    return handled;
  }

  // Returns whether a new frame reached the window; the frame loop takes false as a quiet frame.
  bool Present(Engine& engine) override {
    if (!painter_) return false;
    bool drawn;
    if (software_) {
      // the window surface keeps its pixels: redraw the damage and send only that to the window
      drawn = painter_->DrawChanges(engine.world(), width_, height_);
      if (!drawn) return false;
      // SDL batches draw calls; the flush puts them into the window surface before its rectangles
      // are sent.
      SDL_RenderFlush(renderer_);
      std::vector<SDL_Rect> rects;
      for (const PixelRect& r : painter_->lastDamage()) rects.push_back({r.x, r.y, r.w, r.h});
      SDL_UpdateWindowSurfaceRects(window_, rects.data(), static_cast<int>(rects.size()));
      return true;
    }
    // a GPU back buffer is undefined after presenting: the frame lives in a target texture, copied out whole
    if (!Target()) {
      // With no texture to keep the last frame, each frame is drawn whole, so it is skipped only
      // when neither the change generation nor the size has moved since the last one shown.
      if (ChangeSignal::generation() == shownGeneration_ && width_ == shownWidth_ && height_ == shownHeight_) return false;
      painter_->DrawFrame(engine.world(), width_, height_);
      shownGeneration_ = ChangeSignal::generation(), shownWidth_ = width_, shownHeight_ = height_;
      SDL_RenderPresent(renderer_);
      return true;
    }
    SDL_SetRenderTarget(renderer_, target_);
    drawn = painter_->DrawChanges(engine.world(), width_, height_);
    // Back to the window before the copy below, and also when nothing was drawn, so that the
    // texture never stays the target.
    SDL_SetRenderTarget(renderer_, nullptr);
    if (!drawn) return false;
    SDL_RenderCopy(renderer_, target_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return true;
  }

  bool ShowedLooksOnly() const override { return painter_ && painter_->lastLookedOnly(); }

  void ReleaseUnused() override {
    if (painter_) painter_->ReleaseUnused();
  }

  bool Screenshot(Engine& engine, const std::string& path, std::string& error) override {
    SDL_Surface* shot = nullptr;
    if (painter_) {
      // On a GPU the shot is drawn into the same texture Present uses, and nothing is presented
      // here.
      SDL_Texture* target = software_ ? nullptr : Target();
      if (target) SDL_SetRenderTarget(renderer_, target);
      painter_->DrawFrame(engine.world(), width_, height_);
      shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
      // Reads from the current render target, so it must come before the target is reset.
      bool read = shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
      if (target) SDL_SetRenderTarget(renderer_, nullptr);
      if (shot && !read) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(shot);
        return false;
      }
    } else {
      // The offscreen surface is kept between shots and rebuilt when the screen size changes.
      if (!offscreen_ || offscreen_->w != Screen::width() || offscreen_->h != Screen::height()) {
        offscreenPainter_.reset();
        if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
        if (offscreen_) SDL_FreeSurface(offscreen_);
        // ARGB8888: the software renderer's fast blending paths are for this format
        offscreen_ = SDL_CreateRGBSurfaceWithFormat(0, Screen::width(), Screen::height(), 32, SDL_PIXELFORMAT_ARGB8888);
        offscreenRenderer_ = offscreen_ ? SDL_CreateSoftwareRenderer(offscreen_) : nullptr;
        if (!offscreenRenderer_) {
          error = std::string("cannot draw offscreen: ") + SDL_GetError();
          return false;
        }
        offscreenPainter_ = std::make_unique<Painter>(offscreenRenderer_);
      }
      offscreenPainter_->DrawFrame(engine.world(), offscreen_->w, offscreen_->h);
      SDL_RenderFlush(offscreenRenderer_);
      shot = offscreen_;
    }
    if (!shot) {
      error = std::string("no frame: ") + SDL_GetError();
      return false;
    }
    bool ok = IMG_SavePNG(shot, path.c_str()) == 0;
    if (!ok) error = "cannot write " + path + ": " + IMG_GetError();
    // The offscreen surface belongs to the display and serves the next shot; a windowed shot is a
    // copy made for this call.
    if (shot != offscreen_) SDL_FreeSurface(shot);
    return ok;
  }

 private:
  // Handles every pending event; how many there were.
  int Pump(Engine& engine) {
    if (!videoStarted_) return 0;
    int n = 0;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(engine, e), ++n;
    return n;
  }

  // Turns one SDL event into engine input; whatever uncovers or refocuses the window redraws it whole.
  void Handle(Engine& engine, const SDL_Event& e) {
    EventSystem& es = EventSystem::Current();
    switch (e.type) {
      case SDL_QUIT: engine.Quit(); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          // Through the device, like the Android layer's focus changes, so that its listeners hear them too.
          case SDL_WINDOWEVENT_FOCUS_GAINED: Device::NotifyFocus(true), ChangeSignal::MarkAll(); break;
          case SDL_WINDOWEVENT_FOCUS_LOST: Device::NotifyFocus(false), ChangeSignal::MarkAll(); break;
          case SDL_WINDOWEVENT_EXPOSED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_RESTORED: ChangeSignal::MarkAll(); break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            if (renderer_) {
              // Only the sizes change here; Target notices the mismatch at its next use and makes
              // a new texture.
              SDL_GetRendererOutputSize(renderer_, &width_, &height_);
              Screen::SetSize(width_, height_);
              ChangeSignal::MarkAll();
            }
            break;
          default: break;
        }
        break;
      case SDL_MOUSEBUTTONDOWN:
        // The mouse is pointer -1 and fingers count from 0, so they cannot collide. Mouse events
        // that SDL makes from touches are skipped, or one tap would press twice.
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) es.PointerDown(-1, FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT) es.PointerUp(-1, FromWindow(e.button.x, e.button.y));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) es.PointerMove(-1, FromWindow(e.motion.x, e.motion.y));
        break;
      case SDL_MOUSEWHEEL:
        if (e.wheel.which != SDL_TOUCH_MOUSEID) {
          int x, y;
          SDL_GetMouseState(&x, &y);
          // One whole wheel notch scrolls 20 units; a fine step of 0.25 scrolls 5.
          es.Scroll(FromWindow(x, y), {e.wheel.preciseX * 20.f, e.wheel.preciseY * 20.f});
        }
        break;
      case SDL_FINGERDOWN: es.PointerDown(FingerId(e.tfinger.fingerId, true), FromTouch(e.tfinger.x, e.tfinger.y)); break;
      case SDL_FINGERMOTION: es.PointerMove(FingerId(e.tfinger.fingerId, false), FromTouch(e.tfinger.x, e.tfinger.y)); break;
      case SDL_FINGERUP:
        es.PointerUp(FingerId(e.tfinger.fingerId, false), FromTouch(e.tfinger.x, e.tfinger.y));
        // Erased after PointerUp, which still needs the number; the next finger down may then
        // reuse it.
        fingers_.erase(e.tfinger.fingerId);
        break;
      case SDL_TEXTINPUT: es.TextInput(e.text.text); break;
      case SDL_KEYDOWN:
        // Keys go on as character codes, both Enter keys as 13. Printable ones use the unshifted
        // key symbol, so A gives 97 with or without Shift; the typed text itself comes by
        // SDL_TEXTINPUT.
        if (e.key.keysym.sym == SDLK_BACKSPACE) es.Key(8);
        else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) es.Key(13);
        else if (e.key.keysym.sym == SDLK_ESCAPE) es.Key(27);
        else if (e.key.keysym.sym >= 32 && e.key.keysym.sym < 127) es.Key(static_cast<int>(e.key.keysym.sym));
        break;
      default: break;
    }
  }

  // The texture a GPU renderer draws the frame into, at the output size (nullptr when it cannot have one).
  SDL_Texture* Target() {
    // A null result is remembered as well, so a failed creation is not tried again until the size
    // changes.
    if (targetWidth_ == width_ && targetHeight_ == height_) return target_;
    if (target_) SDL_DestroyTexture(target_);
    target_ = SDL_RenderTargetSupported(renderer_)
                  ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_)
                  : nullptr;
    targetWidth_ = width_, targetHeight_ = height_;
    if (target_) ChangeSignal::MarkAll();  // a new texture holds no frame yet
    return target_;
  }

  // Scales window units to output pixels and flips y, as the engine counts it from the bottom. In
  // a 450 x 800 window with 900 x 1600 output, (100, 200) becomes (200, 1200).
  Vec2 FromWindow(int x, int y) const {
    int ww = width_, wh = height_;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(width_) / ww : 1, sy = wh > 0 ? static_cast<float>(height_) / wh : 1;
    return {x * sx, height_ - y * sy};
  }
  // SDL gives touches as fractions of the window: at 450 x 800, (0.5, 0.25) becomes (225, 600).
  Vec2 FromTouch(float x, float y) const { return {x * width_, height_ - y * height_}; }
  // Maps SDL's arbitrary finger ids to small pointer numbers that hold while the finger is down. A
  // move or release of an unknown finger while none is down counts as 0 and is not recorded.
  int FingerId(SDL_FingerID id, bool down) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!down && fingers_.empty()) return 0;
    int next = 0;
    // Finds the lowest free number: with 0 and 2 in use, 0 is taken and 1 is chosen. The break
    // skips the increment, so next stays on the free one.
    for (bool taken = true; taken; ++next) {
      taken = false;
      for (auto& [k, v] : fingers_) taken |= v == next;
      if (!taken) break;
    }
    fingers_[id] = next;
    return next;
  }

  DisplayOptions options_;
  int width_ = 720, height_ = 1280;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  int xfd_ = -1;  // the X connection, waited on between frames
  SDL_Renderer* renderer_ = nullptr;
  bool software_ = false;
  SDL_Texture* target_ = nullptr;
  int targetWidth_ = 0, targetHeight_ = 0;
  // The generation and size last shown, used only when there is no target texture.
  std::uint64_t shownGeneration_ = 0;
  int shownWidth_ = 0, shownHeight_ = 0;
  std::unique_ptr<Painter> painter_;
  SDL_Surface* offscreen_ = nullptr;
  SDL_Renderer* offscreenRenderer_ = nullptr;
  std::unique_ptr<Painter> offscreenPainter_;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace

std::unique_ptr<Display> CreateSdlDisplay() { return std::make_unique<SdlDisplay>(); }

}  // namespace engine
