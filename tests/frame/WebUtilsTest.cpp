/*
 * Runs the picture and file loading code against a real HTTP server on the loopback address and a
 * temporary data folder. A load may be answered from decoded pictures in memory, from the download
 * cache on disk, or by a request, and the server's hit counts together with the files on disk tell
 * which one it was. Downloads finish only while the engine is stepped, so the tests start a load
 * and then call StepUntil. The caches and the decoder are process-wide, which is why the fixture
 * resets them around each test.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include "frame/resources/ImageDecoder.h"
#include "frame/resources/LoadUtils.h"
#include "frame/resources/PathTools.h"
#include "frame/resources/ResourcesComponent.h"
#include "frame/resources/WebUtils.h"
#include "platform/net/HttpClient.h"
#include "platform/scene/Engine.h"
#include "platform/settings/Paths.h"
#include "platform/settings/ServicesModule.h"
#include "platform/settings/Settings.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Graphic.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Test pictures are "PIC:<w>x<h>"; anything else does not decode.
std::shared_ptr<Texture2D> DecodeTestPicture(const std::string& bytes) {
  // sscanf must fill both numbers, so "PIC:garbage" and an HTML page both give null.
  int w = 0, h = 0;
  if (std::sscanf(bytes.c_str(), "PIC:%dx%d", &w, &h) != 2 || w <= 0 || h <= 0) return nullptr;
  return std::make_shared<Texture2D>(w, h);
}

// Serves on its own thread for the lifetime of the object. Handlers are tried in the order they
// were added, so the two faulty paths come before the catch-all, and only requests that reach the
// catch-all are counted.
class LoopbackServer {
 public:
  LoopbackServer() {
    server.Get("/cut.png", [](const httplib::Request&, httplib::Response& rs) {
      // Promises 1000 bytes, sends a few and drops the connection.
      rs.set_content_provider(1000, "image/png", [](size_t offset, size_t, httplib::DataSink& sink) {
        if (offset == 0) sink.write("PIC:4x4", 7);
        // Returning false on the second call makes httplib abort the response, leaving the client
        // with 7 of the promised 1000 bytes.
        return offset == 0;
      });
    });
    server.Get("/bad.png", [](const httplib::Request&, httplib::Response& rs) {
      rs.set_content("<html>not found</html>", "text/html");
    });
    server.Get(R"(/(.*))", [this](const httplib::Request& rq, httplib::Response& rs) {
      {
        // Handlers run on the server's threads while the test reads the counts, so both sides take
        // the lock.
        std::lock_guard lock(mutex);
        ++hits[rq.path];
      }
      rs.set_content("PIC:8x6", "image/png");
    });
    server.set_keep_alive_max_count(1);  // no idle connection holds up stop()
    // Binding before the thread starts means the port is known by the time Url is first used; the
    // system picks a free one.
    port = server.bind_to_any_port("127.0.0.1");
    thread = std::thread([this] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~LoopbackServer() {
    // stop() makes listen_after_bind return; joining first would wait forever.
    server.stop();
    thread.join();
  }
  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex);
    return hits[path];
  }

  httplib::Server server;
  int port = 0;
  std::thread thread;
  std::mutex mutex;
  std::map<std::string, int> hits;
};

// Steps the engine until done() holds, or gives up after ten seconds and returns false. The
// condition is tested first, so one that already holds costs no frame. Waiting for network
// activity between frames keeps the loop from spinning.
bool StepUntil(Engine& e, const std::function<bool()>& done) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    HttpClient::Default().WaitForActivity(5);
    e.StepFrames(1);
  }
  return true;
}

// Every file under dir, relative to it.
std::vector<std::string> FilesUnder(const fs::path& dir) {
  std::vector<std::string> out;
  std::error_code ec;
  // With the error_code form a missing folder gives the end iterator at once, so the result is an
  // empty list instead of an exception.
  for (auto it = fs::recursive_directory_iterator(dir, ec); it != fs::recursive_directory_iterator(); ++it)
    if (it->is_regular_file()) out.push_back(fs::relative(it->path(), dir).string());
  // Directory order is unspecified; sorting makes the lists comparable.
  std::sort(out.begin(), out.end());
  return out;
}

// Gives each test a fresh data folder, an empty store and the test decoder. The destructor body
// runs before the members are destroyed, so pending requests are cancelled while the server is
// still up.
class WebUtilsTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running at the same time out of each other's folder. Tests
  // within one process reuse the name, so leftovers are removed first.
  WebUtilsTest() : dataDir(fs::temp_directory_path() / ("pellory-web-" + std::to_string(::getpid()))) {
    fs::remove_all(dataDir);
    fs::create_directories(dataDir / "data");
    EXPECT_TRUE(Paths::SetPersistentDataPath((dataDir / "data").string()));
    Settings::Reset();
    KeyValueStore::OpenInMemory();
    ImageDecoder::Set(DecodeTestPicture);
    LoadUtils::ClearMemory();
  }
  ~WebUtilsTest() override {
    HttpClient::Default().CancelAll();
    KeyValueStore::Close();
    ImageDecoder::Set(nullptr);
    LoadUtils::ClearMemory();
    fs::remove_all(dataDir);
  }

  // One run of the app: a fresh engine (the downloader and the images die with it) and an empty memory cache.
  struct Run {
    Run() {
      InstallServices(engine);
      // Clearing the memory cache is what makes a second Run act like a restart: whatever it shows
      // without a request must come from disk.
      LoadUtils::ClearMemory();
    }
    Image* NewImage() { return GameObject::Create("img")->AddComponent<Image>(); }
    Engine engine;
  };

  // SetImage of url on a new image; true when finish ran, with the image's sprite in `sprite`.
  bool Show(Run& run, const std::string& url, SpritePtr* sprite = nullptr) {
    Image* image = run.NewImage();
    // The image could be destroyed while frames are stepped; the Ref is tested before the sprite
    // is read, where the raw pointer could dangle.
    Ref<Image> ref(image);
    bool finished = false;
    LoadUtils::SetImage(url, image, "", [&] { finished = true; });
    bool ok = StepUntil(run.engine, [&] { return finished; });
    if (sprite) *sprite = ref ? ref->sprite() : nullptr;
    return ok;
  }

  fs::path cacheDir() const { return dataDir / "data" / "WebCache"; }

  LoopbackServer server;
  fs::path dataDir;
};

}  // namespace

TEST(PathToolsTest, HashAndSuffix) {
  // The exact values matter because the hash names the cached files. A different hash would leave
  // existing caches unfound.
  EXPECT_EQ(PathTools::Hash("ab.png"), -59028780);
  EXPECT_EQ(PathTools::Hash("a"), 372029373);
  EXPECT_EQ(PathTools::Hash(""), 371857150);
  EXPECT_EQ(PathTools::Hash("é"), PathTools::Hash(std::string("\xC3\xA9")));  // one UTF-16 unit, not two bytes
  EXPECT_NE(PathTools::Hash("é"), PathTools::Hash("\xC3"));
  const std::pair<const char*, const char*> suffixes[] = {
      {"http://h/a.JPG", "JPG"},   {"http://h/a.png?v=2", "png"},  {"http://h/a.mp3png", "png"},
      {"http://h/x.ogg", "ogg"},   {"http://h.com/pic", "com/pic"}, {"http://h/a.", ""},
  };
  // The suffix is what follows the last dot, without the query. With no dot in the file name, the
  // dot of the host is taken, giving "com/pic". "mp3png" is cut down to "png".
  for (auto [url, suffix] : suffixes) EXPECT_EQ(PathTools::GetSuffix(url), suffix) << url;
  EXPECT_EQ(PathTools::GetFileName("a.b/c.png"), "c");
}

TEST_F(WebUtilsTest, CacheMissThenHitAcrossARestart) {
  const std::string url = server.Url("/icons/coin.png");
  const std::string file = PathTools::GetSavePath(url);
  ASSERT_FALSE(file.empty());
  // The layout is WebCache/<suffix>/<hash of the whole URL>.<suffix>.
  EXPECT_EQ(fs::path(file), cacheDir() / "png" / (std::to_string(PathTools::Hash(url)) + ".png"));
  {
    Run run;
    SpritePtr sprite;
    ASSERT_TRUE(Show(run, url, &sprite));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->width(), 8);
    EXPECT_TRUE(WebUtils::isExists(url));
    // Listing the whole cache also shows that no temporary file stayed beside the finished one.
    EXPECT_EQ(FilesUnder(cacheDir()), std::vector<std::string>{"png/" + fs::path(file).filename().string()});
    // The memory cache answers at once, without a request.
    Image* again = run.NewImage();
    bool finished = false;
    LoadUtils::SetImage(url, again, "", [&] { finished = true; });
    EXPECT_TRUE(finished);
    // The very same sprite is handed out, not a second decode of the same picture.
    EXPECT_EQ(again->sprite(), sprite);
  }
  EXPECT_EQ(server.Hits("/icons/coin.png"), 1);
  // Taken between the two runs, so the comparison at the end shows that a cache hit does not
  // rewrite the file.
  auto written = fs::last_write_time(file);
  {
    Run run;  // a new run reads the cached file and writes nothing
    SpritePtr sprite;
    ASSERT_TRUE(Show(run, url, &sprite));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->texture->height(), 6);
  }
  EXPECT_EQ(server.Hits("/icons/coin.png"), 1);
  EXPECT_EQ(fs::last_write_time(file), written);
}

// A data folder whose path holds a space, "#", "%xx" or "?" still reads its cache back: one download, then hits.
TEST_F(WebUtilsTest, CacheHitsInAFolderWithASpaceAHashOrAPercent) {
  for (const char* folder : {"d 4", "d#2", "d%202", "a b#c%41?d"}) {
    const fs::path data = dataDir / folder / "data";
    ASSERT_TRUE(Paths::SetPersistentDataPath(data.string())) << folder;
    // The server counts by path and lives through all the folders, so each folder needs a path of
    // its own for its count to be 1.
    const std::string path = std::string("/") + folder[0] + "-" + std::to_string(PathTools::Hash(folder)) + ".png";
    const std::string url = server.Url(path);
    EXPECT_EQ(PathTools::GetLoadPath(url).rfind("file:///", 0), 0u) << folder;
    // The first round downloads and the second, with its memory cache cleared by Run, has to read
    // the file.
    for (int runs = 0; runs < 2; ++runs) {
      Run run;
      SpritePtr sprite;
      ASSERT_TRUE(Show(run, url, &sprite)) << folder;
      EXPECT_NE(sprite, nullptr) << folder << " run " << runs;
    }
    EXPECT_EQ(server.Hits(path), 1) << folder << ": the second run reads the cached file";
    EXPECT_TRUE(WebUtils::isExists(url)) << folder;
  }
  EXPECT_TRUE(Paths::SetPersistentDataPath((dataDir / "data").string()));
}

TEST_F(WebUtilsTest, OneDownloadForImagesWaitingOnTheSameUrl) {
  Run run;
  const std::string url = server.Url("/banner.png");
  Image* a = run.NewImage();
  Image* b = run.NewImage();
  Image* gone = run.NewImage();
  // Each finish hears the end of the one download, in the order asked, with both pictures set by then.
  std::vector<std::string> finished;
  // The text records what was visible when the callback ran. "first set" requires b's sprite too,
  // so all pictures are assigned before the first finish is called.
  LoadUtils::SetImage(url, a, "", [&] { finished.push_back(a->sprite() && b->sprite() ? "first set" : "first"); });
  LoadUtils::SetImage(url, b, "", [&] { finished.push_back(b->sprite() ? "second set" : "second"); });
  LoadUtils::SetImage(url, gone, "", nullptr);
  // Destroyed while its download is pending: the result must skip this image and still reach the
  // other two.
  GameObject::Destroy(gone->gameObject());
  EXPECT_TRUE(finished.empty()) << "a caller joining the download waits for the picture";
  ASSERT_TRUE(StepUntil(run.engine, [&] { return finished.size() == 2; }));
  EXPECT_EQ(finished, (std::vector<std::string>{"first set", "second set"}));
  EXPECT_NE(a->sprite(), nullptr);
  EXPECT_EQ(a->sprite(), b->sprite());
  EXPECT_EQ(server.Hits("/banner.png"), 1);
  EXPECT_FALSE(LoadUtils::IsLoading(url));

  // Fetching ahead of time without an image fills both caches.
  const std::string ahead = server.Url("/popup.png");
  bool done = false;
  // A null image is allowed; the picture is fetched and kept, and finish still runs.
  LoadUtils::SetImage(ahead, nullptr, "", [&] { done = true; });
  ASSERT_TRUE(StepUntil(run.engine, [&] { return done; }));
  EXPECT_TRUE(LoadUtils::IsCached(ahead));
  EXPECT_TRUE(WebUtils::isExists(ahead));
}

TEST_F(WebUtilsTest, UrlsWhoseSuffixIsNoPlainNameAreShownButNeverCached) {
  Run run;
  const std::string urls[] = {
      server.Url("/noext"),                    // suffix "1:<port>/noext" holds "/"
      server.Url("/a/..%2F..%2F..%2Fescape"),  // suffix holds "/" and the path ".."
      server.Url("/dir.x/../../up"),           // ".." segments in the suffix
      server.Url("/trailing."),                // empty suffix
  };
  for (const std::string& url : urls) {
    // An empty save path is how PathTools refuses a URL. The suffix becomes a folder name, so one
    // holding "/" or ".." could point outside the cache.
    EXPECT_EQ(PathTools::GetSavePath(url), "") << url;
    SpritePtr sprite;
    ASSERT_TRUE(Show(run, url, &sprite)) << url;
    EXPECT_NE(sprite, nullptr) << url;
    EXPECT_FALSE(WebUtils::isExists(url)) << url;
  }
  // Searches from dataDir, two levels above WebCache, so a file that climbed out through ".."
  // would be found as well.
  EXPECT_TRUE(FilesUnder(dataDir).empty()) << "nothing written anywhere, inside or outside the cache";
  std::error_code ec;
  EXPECT_FALSE(fs::exists(cacheDir(), ec) && !fs::is_empty(cacheDir(), ec));
}

TEST_F(WebUtilsTest, FailedPartialOrUndecodableDownloadsAreNotCached) {
  Run run;
  // The first body breaks off early; the second arrives whole but is no picture. Both must end the
  // same way.
  for (const char* path : {"/cut.png", "/bad.png"}) {
    const std::string url = server.Url(path);
    Image* image = run.NewImage();
    bool finished = false;
    LoadUtils::SetImage(url, image, "", [&] { finished = true; });
    ASSERT_TRUE(StepUntil(run.engine, [&] { return finished; })) << path;  // finish still runs
    EXPECT_EQ(image->sprite(), nullptr) << path;
    EXPECT_FALSE(LoadUtils::IsCached(url)) << path;
    EXPECT_FALSE(LoadUtils::IsLoading(url)) << path;
    EXPECT_FALSE(WebUtils::isExists(url)) << path;
  }
  EXPECT_TRUE(FilesUnder(cacheDir()).empty()) << "no partial or temporary file is left";

  // An unreachable host: the action gets nothing, the next call tries again.
  bool called = false;
  // Starts out non-null, so the null at the end can only have come from the callback.
  std::shared_ptr<SpriteAsset> result = std::make_shared<SpriteAsset>("x", nullptr);
  WebUtils::Load<SpriteAsset>("http://127.0.0.1:1/x.png", [&](std::shared_ptr<SpriteAsset> r) {
    called = true;
    result = r;
  });
  ASSERT_TRUE(StepUntil(run.engine, [&] { return called; }));
  EXPECT_EQ(result, nullptr);
}

TEST_F(WebUtilsTest, CachedFileThatNoLongerDecodesIsFetchedAgain) {
  const std::string url = server.Url("/avatar.png");
  const std::string file = PathTools::GetSavePath(url);
  // An ofstream creates no folders, so this relies on WebCache/png being there once GetSavePath
  // has run; the assert below would catch it otherwise.
  std::ofstream(file, std::ios::binary) << "PIC:garbage";  // a damaged cache file
  ASSERT_TRUE(WebUtils::isExists(url));
  Run run;
  SpritePtr sprite;
  ASSERT_TRUE(Show(run, url, &sprite));
  ASSERT_NE(sprite, nullptr);
  // One request shows that the damaged file was tried and given up, and the content read below
  // shows that the fresh download replaced it.
  EXPECT_EQ(server.Hits("/avatar.png"), 1);
  std::ifstream in(file, std::ios::binary);
  std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(content, "PIC:8x6");
}

TEST_F(WebUtilsTest, EmptyUrlAndTextFiles) {
  Run run;
  bool called = false;
  // The callback runs inside Load, with null, so no frame is stepped before the check.
  WebUtils::Load<TextureAsset>("", [&](std::shared_ptr<TextureAsset> r) { called = r == nullptr; });
  EXPECT_TRUE(called);

  std::string text;
  std::vector<float> progress;
  // The URL has no suffix of its own, so the caller supplies one, and the file is later found
  // under the URL with ".txt" appended.
  WebUtils::LoadFile(server.Url("/notes"), ".txt", [&](const std::string& t) { text = t; },
                     [&](float p) { progress.push_back(p); });
  ASSERT_TRUE(StepUntil(run.engine, [&] { return !text.empty(); }));
  EXPECT_EQ(text, "PIC:8x6");
  ASSERT_FALSE(progress.empty());
  EXPECT_FLOAT_EQ(progress.back(), 1.f);
  EXPECT_TRUE(WebUtils::isExists(server.Url("/notes") + ".txt"));
}

TEST_F(WebUtilsTest, ResourceLoadByUrlCachesTheTextureUnderTheUrl) {
  Run run;
  auto* rc = GameObject::Create("Global")->AddComponent<ResourcesComponent>();
  std::shared_ptr<TextureAsset> got;
  rc->WWWLoadAsyn<TextureAsset>(server.Url("/tex.png"), nullptr, [&](std::shared_ptr<TextureAsset> t) { got = t; });
  ASSERT_TRUE(StepUntil(run.engine, [&] { return got != nullptr; }));
  EXPECT_EQ(got->texture->width(), 8);
  // Load finds the texture by its URL and returns the same object, with no frame stepped in
  // between.
  EXPECT_EQ(rc->Load<TextureAsset>(server.Url("/tex.png")), got);

  bool called = false;
  rc->WWWLoadAsyn<TextureAsset>(server.Url("/bad.png"), nullptr, [&](std::shared_ptr<TextureAsset>) { called = true; });
  // A callback that must not come cannot be waited for, so this steps a bounded 20 rounds and
  // stops early only if it does come.
  for (int i = 0; i < 20 && !called; ++i) HttpClient::Default().WaitForActivity(5), run.engine.StepFrames(1);
  EXPECT_FALSE(called);  // not a picture: nothing is called or cached
  EXPECT_FALSE(rc->cache().Contains(server.Url("/bad.png")));
}

// A thousand cards of one picture fetch and decode it once and share what was decoded; while anyone holds it a later
// ask is given it at once, and once nobody does the next ask decodes again from the download cache.
TEST_F(WebUtilsTest, OneUrlIsDecodedOnceForEveryoneWhoAsks) {
  int decodes = 0;
  // Counts the decodes and wraps the still picture as an animation of one frame. Bytes that do not
  // decode give null, as in the still decoder.
  ImageDecoder::SetAnimation([&](const std::string& bytes) -> std::shared_ptr<AnimatedPicture> {
    ++decodes;
    auto still = DecodeTestPicture(bytes);
    if (!still) return nullptr;
    auto picture = std::make_shared<AnimatedPicture>();
    picture->frames.push_back(still);
    picture->delaysMs.push_back(0);
    return picture;
  });
  Run run;
  const std::string url = server.Url("/card.gif");
  // Sized in advance and not grown later, so the reference each callback keeps to its slot stays
  // valid until the answers arrive.
  std::vector<std::shared_ptr<AnimationAsset>> got(1000);
  int answered = 0;
  for (auto& slot : got)
    WebUtils::Load<AnimationAsset>(url, [&](std::shared_ptr<AnimationAsset> a) { slot = a, ++answered; });
  ASSERT_TRUE(StepUntil(run.engine, [&] { return answered == 1000; }));
  EXPECT_EQ(server.Hits("/card.gif"), 1);
  EXPECT_EQ(decodes, 1);
  ASSERT_NE(got[0], nullptr);
  for (const auto& a : got) EXPECT_EQ(a, got[0]);

  std::shared_ptr<AnimationAsset> later;
  WebUtils::Load<AnimationAsset>(url, [&](std::shared_ptr<AnimationAsset> a) { later = a; });
  EXPECT_EQ(later, got[0]) << "given at once while held";
  // A picture of another kind of the same URL is its own.
  std::shared_ptr<TextureAsset> texture;
  // Sharing goes by URL and asset type together. The texture is made apart from the animation,
  // does not add to decodes, and still causes no second request.
  WebUtils::Load<TextureAsset>(url, [&](std::shared_ptr<TextureAsset> t) { texture = t; });
  ASSERT_TRUE(StepUntil(run.engine, [&] { return texture != nullptr; }));

  // Drops the last holders of the animation. The texture is still held, but being of another type
  // it does not keep the animation alive.
  got.clear(), later.reset();
  std::shared_ptr<AnimationAsset> again;
  WebUtils::Load<AnimationAsset>(url, [&](std::shared_ptr<AnimationAsset> a) { again = a; });
  ASSERT_TRUE(StepUntil(run.engine, [&] { return again != nullptr; }));
  EXPECT_EQ(decodes, 2);
  EXPECT_EQ(server.Hits("/card.gif"), 1) << "read from the download cache";
  // The decoder refers to the local counter and the fixture resets only the still decoder, so it
  // has to be removed before this test returns.
  ImageDecoder::SetAnimation(nullptr);
}
