#pragma once
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include <SDL.h>

#include "platform/render/Damage.h"
#include "platform/scene/Math.h"
#include "platform/ui/Canvas.h"

namespace engine {

class World;
struct Sprite;
class Texture2D;
class Image;
class Text;
class GameObject;
class Graphic;

// Draws the UI of a world through one SDL renderer, canvases in sorting order. Keeps that renderer's
// textures (rasterised art, uploaded pixels, text lines) and drops the ones unused for a while.
// It remembers what it drew, so that later frames can redraw only what changed: the target must keep its
// pixels between frames (a window surface, a target texture).
class Painter {
 public:
  explicit Painter(SDL_Renderer* renderer);
  ~Painter();
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // Clears and draws a whole frame of `width` x `height` pixels (the screen size the canvases use).
  void DrawFrame(World& world, int width, int height);
  // Redraws what changed since the last frame drawn: nothing at all when no change was signalled or none shows,
  // else each damaged region, cleared and clipped, with the items that meet it. The first frame, a new size and
  // ChangeSignal::MarkAll draw the whole frame. True when anything was drawn (the frame needs presenting).
  bool DrawChanges(World& world, int width, int height);
  // The regions the last DrawChanges redrew (empty when it drew nothing).
  const std::vector<PixelRect>& lastDamage() const { return damage_; }
  // Whether the last DrawChanges took the last list as it was, only some items' looks described again (no
  // layout, no text measured).
  bool lastLookedOnly() const { return lookedOnly_; }
  size_t cachedTextures() const { return sprites_.size() + texts_.size() + uploads_.size(); }
  // Drops the textures of everything not drawn since the last whole frame (pages that have gone), and the text
  // lines.
  void ReleaseUnused();

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int ascent = 0;  // a text line's: its font's ascent in pixels
    std::uint64_t lastUsed = 0;
    std::uint64_t version = 0;
    std::weak_ptr<Texture2D> source;
  };
  // Lays out the world and lists what a frame shows (items_), with what each item looks like and where it reaches.
  void Collect(World& world, std::vector<DrawnItem>& drawn);
  // The last list again, with the items whose looks alone changed described anew; false when that cannot do.
  bool DescribeTouched(DamageList& damage);
  DrawnItem Describe(const DrawItem& item);
  void Draw(const DrawItem& item);
  void DrawImage(const Image& image, const Affine& m, Color color);
  void DrawText(const Text& text, const Affine& m, Color multiplier);
  // One textured (or plain, when texture is null) quad: a local rect mapped by `m`, with a uv rect (y up).
  void Quad(const Affine& m, Rect local, SDL_Texture* texture, Rect uv, Color color);
  void Fan(const Affine& m, Rect local, SDL_Texture* texture, Vec2 centre, const std::vector<Vec2>& rim, Color color);
  // Draws triangles cut to the target and split small first: SDL's software rasteriser crashes on large triangles
  // (a large rotated picture).
  void Geometry(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices, const std::vector<int>& indices);
  // Packed art with `grey` comes as a greyscale copy (the "_Grayscale" material property).
  Cached* SpriteTexture(const Sprite& sprite, int pixelWidth, int pixelHeight, bool grey = false);
  Cached* TextTexture(int face, int size, bool bold, bool italic, const std::string& utf8);
  void DrewWhole();
  void Evict(std::uint64_t usedBefore);

  SDL_Renderer* renderer_;
  int width_ = 0, height_ = 0;
  std::uint64_t frame_ = 0;
  // What is on the target: the items of the last frame drawn, and the change generations it saw.
  std::vector<DrawnItem> drawn_;
  std::vector<DrawItem> items_;                             // the list drawn_ describes
  std::unordered_map<const GameObject*, size_t> itemOf_;   // an object's item in that list
  struct TextReach {
    std::uint64_t digest = 0;
    Rect reach;
    TextLayout layout;
  };
  // Each listed text's layout and where it reaches, as of the digest of what decides them.
  std::unordered_map<const Graphic*, TextReach> textReach_;
  bool haveDrawn_ = false;
  bool lookedOnly_ = false;
  std::uint64_t wholeFrame_ = 0;  // the last frame drawn whole
  std::uint64_t drawnGeneration_ = 0, drawnFullGeneration_ = 0, drawnStructure_ = 0;
  std::vector<PixelRect> damage_;
  PixelRect region_;  // the region being redrawn; empty while drawing a whole frame
  std::map<std::tuple<std::string, int, int>, Cached> sprites_;
  std::map<const Texture2D*, Cached> uploads_;
  std::map<std::tuple<int, int, int, std::string>, Cached> texts_;
};

}  // namespace engine
