/*
 * Resolves a picture name through the memory cache, then a download for names beginning with
 * "http", otherwise the packed sprites. Callers wanting the same URL gather in loadingImage and
 * are all served by one reply.
 */
#include "frame/resources/LoadUtils.h"

#include "frame/resources/ResourcesComponent.h"
#include "frame/resources/WebUtils.h"
#include "platform/log/Log.h"

std::map<std::string, engine::SpritePtr>& LoadUtils::cacheImage() {
  static std::map<std::string, engine::SpritePtr> m;
  return m;
}

std::map<std::string, std::vector<LoadUtils::Waiting>>& LoadUtils::loadingImage() {
  static std::map<std::string, std::vector<Waiting>> m;
  return m;
}

void LoadUtils::SetImage(const std::string& url, engine::Image* image, const std::string& befor,
                         std::function<void()> finish) {
  if (auto it = cacheImage().find(url); it != cacheImage().end()) {
    if (image) image->SetSprite(it->second);
    if (finish) finish();
    return;
  }
  if (url.rfind("http", 0) == 0) {
    // The image is kept as a handle, since it may be destroyed during the download; the reply
    // tests it before use.
    Waiting waiting{engine::Ref<engine::Image>(image), std::move(finish)};
    if (auto pending = loadingImage().find(url); pending != loadingImage().end()) {
      pending->second.push_back(std::move(waiting));
      return;
    }
    // Registered before Load is called, so even an immediate reply finds its caller.
    loadingImage()[url].push_back(std::move(waiting));
    WebUtils::Load<SpriteAsset>(url, [url](std::shared_ptr<SpriteAsset> asset) {
      std::vector<Waiting> callers;
      if (auto it = loadingImage().find(url); it != loadingImage().end()) {
        // The list is taken out and its entry erased before any finish runs, so a finish may call
        // SetImage for this URL again; after a failed download that starts a new one.
        callers = std::move(it->second);
        loadingImage().erase(it);
      }
      if (asset && asset->sprite) {
        cacheImage()[url] = asset->sprite;
        for (Waiting& w : callers)
          if (w.image) w.image->SetSprite(asset->sprite);
      }
      // Every caller hears the end, in the order they asked, each after all images got the picture.
      for (Waiting& w : callers)
        if (w.finish) w.finish();
    });
    return;
  }
  // "coin.png" with befor "ui" gives "ui/coin"; a name without a dot is kept whole, as find then
  // returns npos.
  std::string name = url.substr(0, url.find('.'));
  std::string path = befor + "/" + name;
  auto asset = ResourcesComponent::Instance()->Load<SpriteAsset>(path);
  if (asset && asset->sprite && image) {
    cacheImage()[path] = asset->sprite;
    image->SetSprite(asset->sprite);
  }
  // On this path finish runs before SetImage returns, also when the sprite is missing.
  if (finish) finish();
}

void LoadUtils::SetChildImage(engine::Image* image, const std::string& url, const std::string& name) {
  std::vector<std::string> names = engine::Sprites::AtlasNames(url);
  if (names.empty()) {
    engine::log::Error("SetChildImage url error:" + url);
    return;
  }
  for (const std::string& n : names) {
    if (n != name || !image) continue;
    // A sprite that cannot be made leaves the image's present picture in place.
    if (auto sprite = engine::Sprites::FromAtlas(url, n)) image->SetSprite(sprite);
  }
}
