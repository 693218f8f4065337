#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Sprite.h"

// Puts pictures named by URL (or by packed sprite name) into image elements. A URL is downloaded at most once
// per run (memory cache) and once per install (download cache); callers asking for a URL that is on its way wait
// for that one download.
class LoadUtils {
 public:
  // url: an "http..." address, or a packed sprite name (cut at its first ".") under the folder `befor`.
  // image may be null (then the call only fills the caches). finish runs when the picture is set or failed, for
  // a caller joining a URL on its way too (at the end of that download, after its image got the picture).
  static void SetImage(const std::string& url, engine::Image* image, const std::string& befor = "",
                       std::function<void()> finish = nullptr);

  // Sets on image each sprite named `name` of the packed sprite folder at url (the last one wins); logs when
  // the folder holds no sprites.
  static void SetChildImage(engine::Image* image, const std::string& url, const std::string& name);

  static bool IsCached(const std::string& key) { return cacheImage().count(key) != 0; }
  static bool IsLoading(const std::string& url) { return loadingImage().count(url) != 0; }
  // Forgets the memory cache (tests; the program keeps it for the run).
  static void ClearMemory() { cacheImage().clear(); }

 private:
  static std::map<std::string, engine::SpritePtr>& cacheImage();
  // One caller waiting for a download: its image (when it gave one) and its finish.
  struct Waiting {
    engine::Ref<engine::Image> image;
    std::function<void()> finish;
  };
  static std::map<std::string, std::vector<Waiting>>& loadingImage();
};
