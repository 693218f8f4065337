/*
 * Turns encoded pictures into RGBA Texture2D objects on the CPU. The two decoders that take bytes
 * have MayDecode check the declared size before SDL_image sees the data, while the packed-art
 * loader starts from a path and brings the result to an exact size. The successful paths go
 * through ToTexture, which consumes the surface it is given. Failure is a null pointer throughout,
 * so callers test the result and catch nothing.
 */
#include "platform/render/PictureDecoder.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/log/Log.h"
#include "platform/render/PictureHeader.h"
#include "platform/scene/Assets.h"

namespace engine {

namespace {

// Takes ownership of the surface, freeing it even when conversion fails, and accepts null so that
// a decoder's result can be passed straight in.
std::shared_ptr<Texture2D> ToTexture(SDL_Surface* loaded) {
  if (!loaded) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return nullptr;
  auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
  auto& px = tex->pixels();
  SDL_LockSurface(rgba);
  // Rows are copied one at a time because a surface's pitch may be wider than its width times 4
  // bytes, while the texture's rows are packed tightly.
  for (int y = 0; y < rgba->h; ++y)
    std::memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(rgba->w) * 4);
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  tex->Apply();
  return tex;
}

// Whether the bytes may be decoded: a format read here whose declared size is within the bounds. Logs why not.
bool MayDecode(const std::string& bytes) {
  std::string refusal = PictureRefusal(bytes);
  if (refusal.empty()) return true;
  log::Error("picture refused (" + std::to_string(bytes.size()) + " bytes): " + refusal);
  return false;
}

}  // namespace

std::shared_ptr<Texture2D> DecodePicture(const std::string& bytes) {
  if (bytes.empty() || !MayDecode(bytes)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // The 1 hands the stream to SDL_image, which closes it whether or not decoding succeeds.
  return ToTexture(IMG_Load_RW(rw, 1));
}

std::shared_ptr<AnimatedPicture> DecodeAnimation(const std::string& bytes) {
  if (bytes.empty() || !MayDecode(bytes)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // This call closes the stream even when it fails, which is why the still-picture path opens a
  // second one over the same bytes.
  IMG_Animation* anim = IMG_LoadAnimation_RW(rw, 1);
  if (!anim) {
    // Not an animation SDL_image knows: a still picture is one frame that stays.
    SDL_RWops* again = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    auto still = again ? ToTexture(IMG_Load_RW(again, 1)) : nullptr;
    if (!still) return nullptr;
    auto picture = std::make_shared<AnimatedPicture>();
    picture->frames.push_back(std::move(still));
    picture->delaysMs.push_back(0);
    return picture;
  }
  auto picture = std::make_shared<AnimatedPicture>();
  for (int i = 0; i < anim->count; ++i) {
    // ToTexture frees its surface; the animation owns its frames, so each is duplicated first.
    auto frame = ToTexture(SDL_DuplicateSurface(anim->frames[i]));
    // A frame that fails to convert is dropped together with its delay, so frames and delaysMs
    // keep matching indices.
    if (!frame) continue;
    picture->frames.push_back(std::move(frame));
    picture->delaysMs.push_back(anim->delays ? anim->delays[i] : 0);
  }
  IMG_FreeAnimation(anim);
  if (picture->frames.empty()) return nullptr;
  return picture;
}

std::shared_ptr<Texture2D> LoadPicturePixels(const std::string& path, int width, int height) {
  if (width <= 0 || height <= 0) {
    log::Error("picture " + path + ": no size to read it at");
    return nullptr;
  }
  std::optional<std::string> full;
  // The SVG wins when both files exist; the bare path is the last resort.
  for (const char* ext : {".svg", ".png"})
    if (!full) full = Assets::FullPath(path + ext);
  if (!full) full = Assets::FullPath(path);
  if (!full) {
    log::Error("picture " + path + " is not packed");
    return nullptr;
  }
  bool svg = full->size() > 4 && full->compare(full->size() - 4, 4, ".svg") == 0;
  SDL_Surface* loaded = nullptr;
  if (svg) {
    if (SDL_RWops* rw = SDL_RWFromFile(full->c_str(), "rb")) {
      loaded = IMG_LoadSizedSVG_RW(rw, width, height);
      // The sized SVG loader leaves its stream open, unlike the calls above that pass 1, so it is
      // closed here.
      SDL_RWclose(rw);
    }
  } else {
    loaded = IMG_Load(full->c_str());
    if (loaded && (loaded->w != width || loaded->h != height)) {
      SDL_Surface* src = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
      SDL_Surface* sized = src ? SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32) : nullptr;
      if (sized) {
        // Without this the source's alpha would be blended into the blank target instead of being
        // copied as it is.
        SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_NONE);
        SDL_BlitScaled(src, nullptr, sized, nullptr);
      }
      if (src) SDL_FreeSurface(src);
      SDL_FreeSurface(loaded);
      // When conversion or allocation failed this is null, and the error below reports it.
      loaded = sized;
    }
  }
  if (!loaded) {
    log::Error("cannot read picture " + path + ": " + IMG_GetError());
    return nullptr;
  }
  auto tex = ToTexture(loaded);
  // an SVG may come out a pixel off its asked size; the caller's texel grid is the asked one
  if (tex && (tex->width() != width || tex->height() != height)) {
    // Nearest-texel resampling: with 100 columns asked and 99 received, column 99 reads 99 * 99 /
    // 100 = 98, the last one there is.
    auto exact = std::make_shared<Texture2D>(width, height);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        exact->SetPixel(x, y, tex->GetPixel(std::min(x * tex->width() / width, tex->width() - 1),
                                            std::min(y * tex->height() / height, tex->height() - 1)));
    exact->Apply();
    return exact;
  }
  return tex;
}

}  // namespace engine
