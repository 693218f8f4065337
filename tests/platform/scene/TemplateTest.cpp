/*
 * Builds object trees from JSON templates and checks names, rects, components, references and hook
 * order. The fixture registers a factory for the "Label" type, which the template then names. A
 * ReferenceCollector on the page maps keys to child paths or resource names, and Label's Awake
 * looks up a key there to show that references were resolved before hooks ran.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/Engine.h"
#include "platform/scene/ReferenceCollector.h"
#include "platform/scene/Template.h"

using namespace engine;
using nlohmann::json;

namespace {

struct Label : Component {
  std::string text;
  bool sawRefsInAwake = false;
  void Awake() override {
    auto* rc = gameObject()->GetComponentInParent<ReferenceCollector>(true);
    sawRefsInAwake = rc && rc->GetObject("title") != nullptr;
  }
};

class TemplateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Template::RegisterComponent("Label", [](GameObject& o, const json& f) -> Component* {
      auto* l = o.AddComponent<Label>();
      l->text = f.value("text", "");
      return l;
    });
  }
  Engine engine;
};

}  // namespace

TEST_F(TemplateTest, BuildsTreeWithRectsComponentsAndReferences) {
  // Includes entries the build has to tolerate: "missing" names a path that does not exist, and
  // "Odd" lists an unregistered type and a bare number instead of an object.
  json t = json::parse(R"({
    "name": "Page",
    "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
    "components": [{"type": "ReferenceCollector", "refs": {"title": "Top/Title", "icon": {"resource": "ui/icon"},
                                                           "missing": "Nope"}}],
    "children": [
      {"name": "Top", "rect": {"anchor": [0.5, 1], "pivot": [0.5, 1], "size": [200, 50]},
       "children": [{"name": "Title", "components": [{"type": "Label", "text": "Hello"}]}]},
      {"name": "Hidden", "active": false, "children": [{"name": "Deep"}]},
      {"name": "Odd", "components": [{"type": "NoSuchThing"}, 5]}
    ]})");
  auto* root = GameObject::Create("Canvas");
  root->transform().SetSizeDelta({720, 1280});
  GameObject* page = Template::Instantiate(t, root);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->name(), "Page(Clone)");
  auto* rc = page->GetComponent<ReferenceCollector>();
  ASSERT_NE(rc, nullptr);
  GameObject* title = rc->GetObject("title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->GetComponent<Label>()->text, "Hello");
  EXPECT_TRUE(title->GetComponent<Label>()->sawRefsInAwake) << "Awake runs after the references resolve";
  EXPECT_EQ(rc->Get<Label>("title"), title->GetComponent<Label>());
  EXPECT_EQ(rc->GetResource("icon"), "ui/icon");
  EXPECT_EQ(rc->GetObject("missing"), nullptr);
  EXPECT_FALSE(page->Find("Hidden")->activeSelf());
  // Top is anchored at the top centre of a 720x1280 page.
  GameObject* top = page->Find("Top");
  EXPECT_EQ(top->transform().size(), (Vec2{200, 50}));
  // The page stretches over its 720x1280 parent and is centred on its own origin, so its top edge
  // is at y = 1280 / 2 = 640. Top's pivot is its own top centre, which lands exactly on that
  // anchor.
  EXPECT_EQ(top->transform().localPosition(), (Vec3{0, 640, 0}));
}

TEST_F(TemplateTest, MissingOrMalformedTemplateIsNullNotFatal) {
  EXPECT_EQ(Template::Instantiate("no/such/template"), nullptr);
  // Valid JSON of the wrong kind, an array instead of an object, also gives null.
  EXPECT_EQ(Template::Instantiate(json::array(), nullptr), nullptr);
  EXPECT_EQ(Template::Instantiate("../etc/passwd"), nullptr);
}
