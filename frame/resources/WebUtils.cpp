/*
 * Downloads assets and text by URL, trying the disk cache first and filling it after a good
 * download. Load goes through Start, which answers from a live shared asset, joins a load under
 * way or starts LoadRes; Finish then records the result and calls those waiting. LoadFile runs
 * LoadText by itself, with no joining or sharing. The maps of pending loads and shared assets are
 * static, so they outlast the component running the routines; they have no lock, so Start and
 * Finish must run on one thread.
 */
#include "frame/resources/WebUtils.h"

#include <filesystem>
#include <fstream>

#include "frame/resources/ImageDecoder.h"
#include "frame/resources/PathTools.h"
#include "platform/log/Log.h"
#include "platform/scene/GameObject.h"

namespace {

bool StartsWithHttp(const std::string& s) { return s.rfind("http", 0) == 0; }

std::string ErrorText(const engine::HttpResponse& r) {
  // A transfer failure brings its own text; otherwise the status is shown, as in "HTTP 404".
  return r.networkError() ? r.error : "HTTP " + std::to_string(r.status);
}

void LogFailure(const char* routine, const engine::HttpResponse& r, const std::string& address) {
  engine::log::Error(std::string("WebUtils.") + routine + " error: " + ErrorText(r) + "  url:" + address);
}

// Writes bytes under a temporary name beside path, then renames it into place: a reader sees the whole file or
// none.
void WriteCacheFile(const std::string& path, const std::string& bytes) {
  if (path.empty()) return;
  // The counter gives each write in this process its own temporary name, such as "x.png.part-1"
  // and then "x.png.part-2".
  static unsigned serial = 0;
  std::string temp = path + ".part-" + std::to_string(++serial);
  std::error_code ec;
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a failed open, write or flush all show up in
    // the stream state.
    out.close();
    if (!out) {
      std::filesystem::remove(temp, ec);
      engine::log::Warning("WebUtils: cannot write the cache file " + path);
      return;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) {
    std::filesystem::remove(temp, ec);
    engine::log::Warning("WebUtils: cannot move the cache file into place: " + path);
  }
}

void DropCacheFile(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove(path, ec);
}

// The downloaded bytes as an asset of the kind, or nullptr when they do not decode.
std::shared_ptr<Asset> Decode(const std::string& address, const std::string& bytes, WebUtils::Kind kind) {
  if (kind == WebUtils::Kind::Audio) {
    // Sound is not decoded here: a non-empty body is enough to count as a clip.
    if (bytes.empty()) return nullptr;
    auto clip = std::make_shared<AudioClipAsset>(address, "");
    clip->bytes = bytes;
    clip->type = PathTools::GetSuffix(address).find("ogg") != std::string::npos ? "ogg" : "mpeg";
    return clip;
  }
  if (kind == WebUtils::Kind::Animation) {
    auto picture = ImageDecoder::DecodeAnimation(bytes);
    if (!picture) return nullptr;
    std::vector<engine::SpritePtr> frames;
    // Frames are named by index, so the first frame of address "u" is "u#0".
    for (size_t i = 0; i < picture->frames.size(); ++i)
      frames.push_back(engine::Sprite::FromTexture(picture->frames[i], address + "#" + std::to_string(i)));
    return std::make_shared<AnimationAsset>(address, std::move(frames), std::move(picture->delaysMs));
  }
  auto texture = ImageDecoder::Decode(bytes);
  if (!texture) return nullptr;
  if (kind == WebUtils::Kind::Texture) return std::make_shared<TextureAsset>(address, texture);
  return std::make_shared<SpriteAsset>(address, engine::Sprite::FromTexture(texture, address));
}

}  // namespace

WebUtils* WebUtils::Instance() {
  if (WebUtils* w = instance_.get()) return w;
  WebUtils* w = engine::GameObject::Create("GameObject")->AddComponent<WebUtils>();
  instance_ = engine::Ref<WebUtils>(w);
  return w;
}

bool WebUtils::isExists(const std::string& url) {
  // GetSavePath creates the suffix folder, so even this query can touch the disk.
  std::string path = PathTools::GetSavePath(url);
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::map<WebUtils::Key, WebUtils::Pending>& WebUtils::Waiting() {
  static std::map<Key, Pending> waiting;
  return waiting;
}

std::map<WebUtils::Key, std::weak_ptr<Asset>>& WebUtils::Shared() {
  static std::map<Key, std::weak_ptr<Asset>> shared;
  return shared;
}

void WebUtils::Start(const std::string& url, Kind kind, Done done) {
  if (url.empty()) {
    if (done) done(nullptr);
    engine::log::Error("WebUtils error: url is null!");
    return;
  }
  // The kind is part of the key: one URL wanted as sprite and as texture makes two loads and two
  // assets.
  Key key{url, kind};
  if (auto it = Shared().find(key); it != Shared().end()) {
    if (auto asset = it->second.lock()) {
      // Here, as for an empty URL, done runs before Start returns, so callers must be ready for
      // the result inside their own call.
      if (done) done(asset);
      return;
    }
    // The asset has died since it was recorded, because the map holds it only weakly.
    Shared().erase(it);
  }
  Pending& pending = Waiting()[key];
  if (!pending.runner) pending.waiting.clear();  // its downloader went with its engine: those waiting went too
  pending.waiting.push_back(std::move(done));
  // A live runner means the load is already under way, and its Finish will call the entry just
  // added.
  if (pending.runner) return;
  WebUtils* w = Instance();
  // The runner is set before the routine starts, and pending is not used afterwards, since Finish
  // erases the entry it refers to.
  pending.runner = engine::Ref<WebUtils>(w);
  w->StartRoutine(w->LoadRes(url, kind, [key](std::shared_ptr<Asset> asset) { Finish(key, asset); }));
}

void WebUtils::Finish(const Key& key, const std::shared_ptr<Asset>& asset) {
  auto it = Waiting().find(key);
  if (it == Waiting().end()) return;
  // The list is moved out and the entry erased before any callback runs. A callback may ask for
  // the same URL again, which would otherwise change the list while it is being walked.
  std::vector<Done> waiting = std::move(it->second.waiting);
  Waiting().erase(it);
  if (asset) {
    // Sweeping dead entries on each successful load keeps the map from growing with every URL ever
    // fetched. Storing before the callbacks lets a nested request get this same asset.
    std::erase_if(Shared(), [](const auto& entry) { return entry.second.expired(); });
    Shared()[key] = asset;
  }
  for (auto& done : waiting)
    if (done) done(asset);
}

engine::Routine WebUtils::LoadRes(std::string url, Kind kind, Done done) {
  // A cached file is read first; one that no longer decodes is dropped and the URL fetched again.
  if (isExists(url)) {
    std::string address = PathTools::GetLoadPath(url);
    // The cached file is read through the same client as a download, by its local URL, so the
    // routine can wait for it in the same way.
    engine::HttpResponse cached = co_await engine::HttpClient::Default().Get(address);
    if (cached.ok()) {
      // Decoding under url rather than address gives the asset the same name whether it came from
      // disk or network.
      if (auto asset = Decode(url, cached.body, kind)) {
        if (done) done(asset);
        co_return;
      }
    }
    engine::log::Warning("WebUtils: the cached file of " + url + " is unreadable; fetching it again");
    // Reached when the cached file could not be read or did not decode. Removing it first means a
    // failed download below leaves no bad file for the next run.
    DropCacheFile(PathTools::GetSavePath(url));
  }
  engine::HttpResponse reply = co_await engine::HttpClient::Default().Get(url);
  if (!reply.ok()) {
    if (done) done(nullptr);
    LogFailure("LoadRes", reply, url);
    co_return;
  }
  std::shared_ptr<Asset> asset = Decode(url, reply.body, kind);
  // Callers get the asset before the file is written, so a failed write costs only another
  // download later.
  if (done) done(asset);
  if (!asset) {
    engine::log::Error("WebUtils.LoadRes error: the download does not decode  url:" + url);
    co_return;
  }
  // Only addresses starting with "http" are saved, so local files are not copied into the cache. A
  // URL that cannot be cached gives an empty path, which WriteCacheFile ignores.
  if (StartsWithHttp(url)) WriteCacheFile(PathTools::GetSavePath(url), reply.body);
}

void WebUtils::LoadFile(const std::string& url, const std::string& suffix,
                        std::function<void(const std::string&)> endAction, std::function<void(float)> proAction) {
  if ((url + suffix).empty()) {
    engine::log::Error("WebUtils error: url is null!");
    return;
  }
  WebUtils* w = Instance();
  w->StartRoutine(w->LoadText(url, suffix, std::move(endAction), std::move(proAction)));
}

engine::Routine WebUtils::LoadText(std::string url, std::string suffix,
                                   std::function<void(const std::string&)> endAction,
                                   std::function<void(float)> proAction) {
  // The suffix affects only the cache name: url "cfg" with suffix ".txt" is stored as "cfg.txt",
  // while a download still requests "cfg".
  const std::string key = url + suffix;
  const bool cached = isExists(key);
  engine::HttpRequest request;
  request.url = cached ? PathTools::GetLoadPath(key) : url;
  request.onProgress = [proAction](double p) {
    if (proAction) proAction(static_cast<float>(p));
  };
  // Copied for the error line, because request is moved into Send.
  const std::string address = request.url;
  engine::HttpResponse reply = co_await engine::HttpClient::Default().Send(std::move(request));
  if (!reply.ok()) {
    LogFailure("LoadFile", reply, address);
    co_return;
  }
  // Ends progress at 1 on success, whatever the client last reported.
  if (proAction) proAction(1.f);
  if (endAction) endAction(reply.body);
  // Text read from the cache is not written back.
  if (!cached && StartsWithHttp(url)) WriteCacheFile(PathTools::GetSavePath(key), reply.body);
}
