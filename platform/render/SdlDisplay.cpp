#include "platform/render/SdlDisplay.h"

#include <map>

#include <SDL.h>
#include <SDL_image.h>

#include "platform/log/Log.h"
#include "platform/render/Painter.h"
#include "platform/scene/Engine.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Screen.h"

namespace engine {

namespace {

class SdlDisplay : public Display {
 public:
  ~SdlDisplay() override {
    offscreenPainter_.reset();
    if (offscreenRenderer_) SDL_DestroyRenderer(offscreenRenderer_);
    if (offscreen_) SDL_FreeSurface(offscreen_);
    painter_.reset();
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
    videoStarted_ = true;
    window_ = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    if (!window_) {
      log::Error(std::string("display: cannot open a window: ") + SDL_GetError());
      return false;
    }
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) {
      log::Error(std::string("display: no renderer: ") + SDL_GetError());
      return false;
    }
    SDL_GetRendererOutputSize(renderer_, &width_, &height_);
    Screen::SetSize(width_, height_);
    painter_ = std::make_unique<Painter>(renderer_);
    SDL_StartTextInput();
    return true;
  }

  void PumpEvents(Engine& engine) override {
    if (!videoStarted_) return;
    EventSystem& es = EventSystem::Current();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT: engine.Quit(); break;
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.SetFocus(true);
          else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.SetFocus(false);
          else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && renderer_) {
            SDL_GetRendererOutputSize(renderer_, &width_, &height_);
            Screen::SetSize(width_, height_);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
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
            es.Scroll(FromWindow(x, y), {e.wheel.preciseX * 20.f, e.wheel.preciseY * 20.f});
          }
          break;
        case SDL_FINGERDOWN: es.PointerDown(FingerId(e.tfinger.fingerId, true), FromTouch(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERMOTION: es.PointerMove(FingerId(e.tfinger.fingerId, false), FromTouch(e.tfinger.x, e.tfinger.y)); break;
        case SDL_FINGERUP:
          es.PointerUp(FingerId(e.tfinger.fingerId, false), FromTouch(e.tfinger.x, e.tfinger.y));
          fingers_.erase(e.tfinger.fingerId);
          break;
        case SDL_TEXTINPUT: es.TextInput(e.text.text); break;
        case SDL_KEYDOWN:
          if (e.key.keysym.sym == SDLK_BACKSPACE) es.Key(8);
          else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) es.Key(13);
          else if (e.key.keysym.sym == SDLK_ESCAPE) es.Key(27);
          else if (e.key.keysym.sym >= 32 && e.key.keysym.sym < 127) es.Key(static_cast<int>(e.key.keysym.sym));
          break;
        default: break;
      }
    }
  }

  void Present(Engine& engine) override {
    if (!painter_) return;
    painter_->DrawFrame(engine.world(), width_, height_);
    SDL_RenderPresent(renderer_);
  }

  bool Screenshot(Engine& engine, const std::string& path, std::string& error) override {
    SDL_Surface* shot = nullptr;
    if (painter_) {
      painter_->DrawFrame(engine.world(), width_, height_);
      shot = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_RGBA32);
      if (shot && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) != 0) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        SDL_FreeSurface(shot);
        return false;
      }
    } else {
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
    if (shot != offscreen_) SDL_FreeSurface(shot);
    return ok;
  }

 private:
  Vec2 FromWindow(int x, int y) const {
    int ww = width_, wh = height_;
    if (window_) SDL_GetWindowSize(window_, &ww, &wh);
    float sx = ww > 0 ? static_cast<float>(width_) / ww : 1, sy = wh > 0 ? static_cast<float>(height_) / wh : 1;
    return {x * sx, height_ - y * sy};
  }
  Vec2 FromTouch(float x, float y) const { return {x * width_, height_ - y * height_}; }
  int FingerId(SDL_FingerID id, bool down) {
    auto it = fingers_.find(id);
    if (it != fingers_.end()) return it->second;
    if (!down && fingers_.empty()) return 0;
    int next = 0;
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
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<Painter> painter_;
  SDL_Surface* offscreen_ = nullptr;
  SDL_Renderer* offscreenRenderer_ = nullptr;
  std::unique_ptr<Painter> offscreenPainter_;
  std::map<SDL_FingerID, int> fingers_;
};

}  // namespace

std::unique_ptr<Display> CreateSdlDisplay() { return std::make_unique<SdlDisplay>(); }

}  // namespace engine
