/*
 * Runs the resource loaders against a temporary assets folder and counts the file reads per path
 * to tell a cache hit from a fresh load. The caches differ in how they treat a miss:
 * ResourcesComponent looks again on the next call, while SpriteAtlasManager and TemplateCache
 * remember it. Tests therefore often write a file after a failed load and ask again. Asynchronous
 * loads finish only as the engine steps frames, whereas LoadUtils calls back before it returns.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "frame/resources/ETUtils.h"
#include "frame/resources/LoadUtils.h"
#include "frame/resources/PackedResources.h"
#include "frame/resources/ReferenceCollectorAssets.h"
#include "frame/resources/ResourcesComponent.h"
#include "frame/resources/ResourcesManager.h"
#include "frame/resources/SpriteAtlasManager.h"
#include "frame/resources/TemplateCache.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Template.h"
#include "platform/scene/World.h"
#include "platform/ui/Graphic.h"
#include "tests/frame/TempAssetsRoot.h"

using namespace engine;

namespace {

const char* kSvg = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"></svg>)";

class ResourcesComponentTest : public ::testing::Test {
 protected:
  ResourcesComponentTest() : root("resources") {
    root.Write("tablecs/GameConfig.json", R"({"list":[]})");
    root.Write("Texture/Bubble_L/bubble3.svg", kSvg);
    root.Write("Texture/Other/bubble3.svg", kSvg);
    root.Write("icon.svg", kSvg);
    // Btn refers to a child object and Art to a packed resource, which gives the reference table
    // test one entry of either sort.
    root.Write("UI/UIMask.json", R"({"name":"UIMask","children":[{"name":"Btn"}],
      "components":[{"type":"ReferenceCollector","refs":{"Btn":"Btn","Art":{"resource":"icon"}}}]})");
    root.Write("Prefab/Coin.json", R"({"name":"Coin","components":[{"type":"SpriteRenderer","sprite":"icon"}]})");
    Template::ClearCache();
    // Paths arrive without their extension, so the file tablecs/GameConfig.json is counted under
    // "tablecs/GameConfig".
    PackedResources::SetReadObserver([this](const std::string& p) { ++reads[p]; });
    global = GameObject::Create("Global");
    rc = global->AddComponent<ResourcesComponent>();
  }
  // The observer captures this, so it has to go before reads is destroyed. The template caches are
  // static and would carry entries into the next test.
  ~ResourcesComponentTest() override {
    PackedResources::SetReadObserver(nullptr);
    Template::ClearCache();
    TemplateCache::Clear();
  }
  TempAssetsRoot root;
  Engine engine;
  std::map<std::string, int> reads;
  GameObject* global = nullptr;
  ResourcesComponent* rc = nullptr;
};

}  // namespace

TEST_F(ResourcesComponentTest, EachPathIsReadOncePerRun) {
  ASSERT_EQ(ResourcesComponent::Instance(), rc);
  auto text = rc->GetAsset<TextAsset>("tablecs", "GameConfig");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, R"({"list":[]})");
  // Folder plus name and the joined path lead to the same cache entry, so the two calls cost one
  // read.
  EXPECT_EQ(rc->Load<TextAsset>("tablecs/GameConfig"), text);
  EXPECT_EQ(reads["tablecs/GameConfig"], 1);

  // Cached as another kind: nothing, and the entry stays.
  EXPECT_EQ(rc->Load<SpriteAsset>("tablecs/GameConfig"), nullptr);
  EXPECT_EQ(rc->Load<TextAsset>("tablecs/GameConfig"), text);
  EXPECT_EQ(reads["tablecs/GameConfig"], 1);

  EXPECT_EQ(rc->Load(""), nullptr);
  // Neither the empty path nor the request for the wrong kind added an entry.
  EXPECT_EQ(rc->cache().size(), 1u);

  // A missing asset is not remembered: once it exists, the next call finds it.
  EXPECT_EQ(rc->Load<TextAsset>("tablecs/Late"), nullptr);
  root.Write("tablecs/Late.txt", "x");
  EXPECT_NE(rc->Load<TextAsset>("tablecs/Late"), nullptr);

  // A destroyed asset is read again; so is everything after ClearCache.
  text->Destroy();
  // The test still holds text, so the new asset cannot reuse its address and comparing the
  // pointers is meaningful.
  auto fresh = rc->Load<TextAsset>("tablecs/GameConfig");
  EXPECT_NE(fresh, text);
  EXPECT_EQ(reads["tablecs/GameConfig"], 2);
  rc->ClearCache();
  rc->Load<TextAsset>("tablecs/GameConfig");
  EXPECT_EQ(reads["tablecs/GameConfig"], 3);

  // Untyped loads take the kind the files hold.
  EXPECT_NE(std::dynamic_pointer_cast<TemplateAsset>(rc->GetAsset("UI", "UIMask")), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<SpriteAsset>(ETUtils::LoadAsset("Texture/Bubble_L", "bubble3")), nullptr);
  EXPECT_EQ(rc->Load<TextAsset>("../outside"), nullptr);
}

TEST_F(ResourcesComponentTest, LoadGameObjectGivesThePackedViewTemplate) {
  root.Write("views/Panel.json", R"({"name":"Panel","children":[{"name":"Ok"}]})");
  auto view = ETUtils::LoadGameObject("views", "Panel");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->tree->value("name", ""), "Panel");
  EXPECT_EQ(ETUtils::LoadGameObject("views", "Panel"), view) << "cached";
  EXPECT_EQ(ETUtils::LoadGameObject("views", "NoSuchView"), nullptr);
}

TEST_F(ResourcesComponentTest, InstanceIsMadeOnGlobalWhenGone) {
  // From here on rc may only be compared as an address, not dereferenced.
  GameObject::Destroy(rc);
  ResourcesComponent* made = ResourcesComponent::Instance();
  ASSERT_NE(made, nullptr);
  EXPECT_NE(made, rc);
  EXPECT_EQ(made->gameObject(), global);
}

TEST_F(ResourcesComponentTest, AtlasSpritesAreKeptByNameAlone) {
  auto* atlas = GameObject::Create("Init")->AddComponent<SpriteAtlasManager>();
  ASSERT_EQ(SpriteAtlasManager::Instance(), atlas);
  SpritePtr s = atlas->GetSprite("bubble3", "Bubble_L");
  ASSERT_NE(s, nullptr);
  // The name alone is the key, so asking for the folder Other returns the sprite already loaded
  // from Bubble_L, although Other has a file of that name.
  EXPECT_EQ(atlas->GetSprite("bubble3", "Other"), s);
  EXPECT_EQ(reads["Texture/Bubble_L/bubble3"], 1);
  // Uses count because operator[] would insert the missing path.
  EXPECT_EQ(reads.count("Texture/Other/bubble3"), 0u);
  EXPECT_NE(rc->Load<SpriteAsset>("Texture/Bubble_L/bubble3"), nullptr);  // cached there too
  EXPECT_EQ(atlas->GetSprite("bubble9", "Bubble_L"), nullptr);
  root.Write("Texture/Bubble_L/bubble9.svg", kSvg);
  EXPECT_EQ(atlas->GetSprite("bubble9", "Bubble_L"), nullptr);  // a miss is remembered for the run
}

TEST_F(ResourcesComponentTest, AsynchronousLoadReportsProgressThenCaches) {
  std::vector<float> progress;
  std::shared_ptr<SpriteAsset> got;
  // The callbacks run during StepFrames and write to these locals, which must therefore outlive
  // the load.
  rc->LoadAsyn<SpriteAsset>("icon", [&](float p) { progress.push_back(p); },
                            [&](std::shared_ptr<SpriteAsset> a) { got = a; });
  EXPECT_EQ(got, nullptr);
  engine.StepFrames(2);
  ASSERT_NE(got, nullptr);
  // The exact comparison allows a single progress report, at 0; completion is signalled by the
  // second callback alone.
  EXPECT_EQ(progress, std::vector<float>{0.f});
  EXPECT_EQ(rc->Load<SpriteAsset>("icon"), got);

  bool called = false;
  // A null progress callback is accepted. When the asset is missing the completion callback does
  // not run, so a caller cannot wait on it to learn of a failure.
  rc->LoadAsyn<SpriteAsset>("missing", nullptr, [&](std::shared_ptr<SpriteAsset>) { called = true; });
  engine.StepFrames(2);
  EXPECT_FALSE(called);
  EXPECT_FALSE(rc->cache().Contains("missing"));
}

TEST_F(ResourcesComponentTest, ReferenceTablesTemplatesAndPackedImages) {
  auto mask = rc->Load<TemplateAsset>("UI/UIMask");
  ASSERT_NE(mask, nullptr);
  GameObject* window = mask->Instantiate();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->name(), "UIMask(Clone)");
  auto* refs = window->GetComponent<ReferenceCollector>();
  ASSERT_NE(refs, nullptr);
  EXPECT_EQ(refs->GetObject("Btn"), window->FindChild("Btn"));
  // The entry exists but holds a GameObject, and the typed getter returns null instead of
  // searching that object for an Image.
  EXPECT_EQ(refs->Get<Image>("Btn"), nullptr);  // an object of another kind
  EXPECT_NE(GetReferencedAsset<SpriteAsset>(*refs, "Art"), nullptr);
  EXPECT_EQ(GetReferencedAsset<TextAsset>(*refs, "Art"), nullptr);
  EXPECT_EQ(GetReferencedAsset(*refs, "Nope"), nullptr);

  EXPECT_EQ(TemplateCache::Load("Prefab/None"), nullptr);
  root.Write("Prefab/None.json", R"({"name":"None","children":[]})");
  EXPECT_EQ(TemplateCache::Load("Prefab/None"), nullptr);  // remembered as missing
  EXPECT_EQ(TemplateCache::New("Prefab/None"), nullptr);
  EXPECT_NE(TemplateCache::New("Prefab/Coin"), nullptr);

  auto* manager = GameObject::Create("M")->AddComponent<ResourcesManager>();
  EXPECT_EQ(ResourcesManager::Instance(), manager);
  // Coin is a template, not an image; its SpriteRenderer entry names the sprite "icon".
  EXPECT_NE(manager->LoadSprite("Prefab/Coin"), nullptr);
  EXPECT_EQ(manager->LoadSprite("Prefab/Missing"), nullptr);

  // A packed name is cut at its first "." and looked up under the prefix: "icon.png" with "" is "/icon".
  Image* image = GameObject::Create("img")->AddComponent<Image>();
  bool finished = false;
  LoadUtils::SetImage("icon.png", image, "", [&] { finished = true; });
  // No frame has been stepped, so the callback ran inside SetImage.
  EXPECT_TRUE(finished);
  EXPECT_NE(image->sprite(), nullptr);
  EXPECT_TRUE(LoadUtils::IsCached("/icon"));
  finished = false;
  Image* other = GameObject::Create("img2")->AddComponent<Image>();
  // Unlike LoadAsyn, the callback also runs when nothing is found, and the image keeps its null
  // sprite.
  LoadUtils::SetImage("nothing.png", other, "", [&] { finished = true; });
  EXPECT_TRUE(finished);
  EXPECT_EQ(other->sprite(), nullptr);
  LoadUtils::SetChildImage(other, "Texture/Bubble_L", "bubble3");
  EXPECT_NE(other->sprite(), nullptr);
  // The fixture does not clear this cache, so the test that fills it has to.
  LoadUtils::ClearMemory();
}
