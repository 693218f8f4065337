/*
 * Exercises the scene graph through an engine stepped by hand: hook order, deferred destruction,
 * lookup, reparenting and per-frame dispatch. A Probe writes its hook calls as "tag:hook" strings
 * into the vector g_log points at, and tests compare that log after a known number of frames,
 * which checks both the order of calls and the absence of others. The fixture sets the pointer
 * before a test and clears it afterwards. The teardown test manages the pointer itself, because it
 * has to end the engine's life inside the test body.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

using namespace engine;

namespace {

// Null makes Probe::Log do nothing. TearDown clears it before the fixture's engine is destroyed,
// so probes that die with that engine write no entries.
std::vector<std::string>* g_log = nullptr;

class Probe : public Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  int updates = 0;

 protected:
  void Awake() override { Log("Awake"); }
  void OnEnable() override { Log("OnEnable"); }
  void Start() override { Log("Start"); }
  void Update() override {
    ++updates;
    // Logging just the first Update keeps the expected logs independent of how many frames run;
    // the counter serves tests that need the number.
    if (updates == 1) Log("Update");
  }
  void OnDisable() override { Log("OnDisable"); }
  void OnDestroy() override { Log("OnDestroy"); }

 private:
  void Log(const char* what) {
    if (g_log) g_log->push_back(tag_ + ":" + what);
  }
  std::string tag_;
};

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log = &log; }
  void TearDown() override { g_log = nullptr; }
  // Declared before the engine, so it is destroyed after it.
  std::vector<std::string> log;
  Engine engine;
};

using Log = std::vector<std::string>;

}  // namespace

TEST_F(SceneTest, AddRunsAwakeAndEnableAtOnceStartBeforeFirstUpdate) {
  auto* o = GameObject::Create("A");
  o->AddComponent<Probe>("p");
  EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable"}));
  engine.StepFrames(1);
  EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "p:Start", "p:Update"}));
}

TEST_F(SceneTest, InactiveObjectDefersAwakeUntilActivated) {
  auto* parent = GameObject::Create("P");
  parent->SetActive(false);
  auto* child = GameObject::Create("C", parent);
  auto* p = child->AddComponent<Probe>("c");
  engine.StepFrames(2);
  EXPECT_TRUE(log.empty());
  // The child itself was never deactivated; it is inactive in the hierarchy because its parent is.
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(log, (Log{"c:Awake", "c:OnEnable"}));
  engine.StepFrames(1);
  EXPECT_EQ(p->updates, 1);
  parent->SetActive(false);
  EXPECT_EQ(log.back(), "c:OnDisable");
  engine.StepFrames(3);
  EXPECT_EQ(p->updates, 1);
}

TEST_F(SceneTest, DisabledComponentStartsOnlyWhenEnabled) {
  auto* o = GameObject::Create("A");
  auto* p = o->AddComponent<Probe>("p");
  p->SetEnabled(false);
  engine.StepFrames(2);
  // The component was enabled and disabled before any frame ran, so Start is still owed. Enabling
  // it again logs a second OnEnable, and Start follows in the next frame just before Update.
  EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "p:OnDisable"}));
  p->SetEnabled(true);
  engine.StepFrames(1);
  EXPECT_EQ(log, (Log{"p:Awake", "p:OnEnable", "p:OnDisable", "p:OnEnable", "p:Start", "p:Update"}));
}

TEST_F(SceneTest, DestroyIsDeferredButWeakHandlesReadAbsentAtOnce) {
  auto* root = GameObject::Create("Root");
  auto* child = GameObject::Create("Child", root);
  child->AddComponent<Probe>("c");
  Ref<GameObject> ref(child);
  Ref<Probe> probe(child->GetComponent<Probe>());
  engine.StepFrames(1);
  log.clear();
  root->Destroy();
  // Destroying the root empties the handles to its child and to the child's component at once,
  // although their hooks have yet to run.
  EXPECT_FALSE(ref);
  EXPECT_FALSE(probe);
  EXPECT_EQ(engine.world().Find("Root"), nullptr);
  EXPECT_TRUE(log.empty()) << "hooks wait for the end of the frame";
  engine.StepFrames(1);
  EXPECT_EQ(log, (Log{"c:OnDisable", "c:OnDestroy"}));
}

TEST_F(SceneTest, DestroyedComponentGetsNoMoreUpdates) {
  auto* o = GameObject::Create("A");
  auto* p = o->AddComponent<Probe>("p");
  engine.StepFrames(1);
  GameObject::Destroy(p);
  EXPECT_EQ(o->GetComponent<Probe>(), nullptr);
  engine.StepFrames(2);
  EXPECT_EQ(log.back(), "p:OnDestroy");
}

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
  struct Spawner : Component {
    bool done = false;
    void Update() override {
      // The comma puts both actions under the if. Setting done ensures that later frames spawn no
      // second probe.
      if (!done) done = true, GameObject::Create("New")->AddComponent<Probe>("n");
    }
  };
  GameObject::Create("S")->AddComponent<Spawner>();
  engine.StepFrames(1);
  // Awake and OnEnable ran inside the spawner's Update, but the new probe did not join the frame
  // already in progress.
  EXPECT_EQ(log, (Log{"n:Awake", "n:OnEnable"}));
  engine.StepFrames(1);
  EXPECT_EQ(log, (Log{"n:Awake", "n:OnEnable", "n:Start", "n:Update"}));
}

TEST_F(SceneTest, FindByNameAndPathAndSceneChange) {
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a);
  auto* c = GameObject::Create("C", b);
  auto* keep = GameObject::Create("Keep");
  keep->DontDestroyOnLoad();
  EXPECT_EQ(engine.world().Find("A/B/C"), c);
  EXPECT_EQ(engine.world().Find("C"), c);
  EXPECT_EQ(a->Find("B/C"), c);
  EXPECT_EQ(c->Path(), "A/B/C");
  b->SetActive(false);
  // B is inactive, which hides its child C from the default search; passing true includes inactive
  // objects.
  EXPECT_EQ(engine.world().Find("C"), nullptr);
  EXPECT_EQ(engine.world().Find("C", true), c);
  engine.world().LoadScene();
  engine.StepFrames(1);
  // A goes with the old scene and takes B and C with it, leaving Keep as the sole root. This has
  // to be an ASSERT, because the next line indexes the list.
  ASSERT_EQ(engine.world().roots().size(), 1u);
  EXPECT_EQ(engine.world().roots()[0].get(), keep);
}

TEST_F(SceneTest, ComponentsByTypeInParentAndChildren) {
  struct Marker : Component {};
  auto* a = GameObject::Create("A");
  auto* b = GameObject::Create("B", a);
  auto* m = a->AddComponent<Marker>();
  EXPECT_EQ(b->GetComponentInParent<Marker>(), m);
  EXPECT_EQ(a->GetOrAddComponent<Marker>(), m) << "add-or-reuse";
  auto* deep = b->AddComponent<Marker>();
  b->SetActive(false);
  // b is inactive, so the default search counts just the marker on a; with true it counts both.
  EXPECT_EQ(a->GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(a->GetComponentsInChildren<Marker>(true).size(), 2u);
  // The search begins at the object itself, so b's own marker is found before the one on a.
  // Passing true lets it match although b is inactive.
  EXPECT_EQ(b->GetComponentInParent<Marker>(true), deep);
}

TEST_F(SceneTest, SiblingOrderAndReparenting) {
  auto* p = GameObject::Create("P");
  auto* a = GameObject::Create("a", p);
  auto* b = GameObject::Create("b", p);
  a->SetAsLastSibling();
  // The children began as a, b; moving a to the end leaves b at index 0.
  EXPECT_EQ(p->child(0), b);
  EXPECT_EQ(p->child(1), a);
  auto* q = GameObject::Create("Q");
  q->transform().SetLocalPosition({10, 0, 0});
  b->transform().SetLocalPosition({1, 2, 0});
  b->SetParent(q, true);
  EXPECT_EQ(b->transform().position(), (Vec3{1, 2, 0}));
  // The world position is kept, so the local one becomes the difference from the new parent: 1 -
  // 10 = -9 in x, with y unchanged because Q sits at y = 0.
  EXPECT_EQ(b->transform().localPosition(), (Vec3{-9, 2, 0}));
  q->SetParent(b);  // would be a cycle: refused
  EXPECT_EQ(q->parent(), nullptr);
}

// Moved under a parent that turns with the wheel, a label keeps its place, its angle and its size on screen; moved
// without keeping its place, it keeps its local values.
TEST_F(SceneTest, ReparentingInPlaceKeepsTheWorldAngleAndScale) {
  // Adds the local z angles up the parent chain. That sum equals the world angle here because
  // every turn in this test is about z alone.
  auto rotationZ = [](const GameObject* o) {
    float z = 0;
    for (const Transform* t = &o->transform(); t; t = t->parent()) z += t->localEulerAngles().z;
    return z;
  };
  auto* wheel = GameObject::Create("Wheel");
  wheel->transform().SetLocalEulerAngles({0, 0, 90});
  auto* segment = GameObject::Create("Segment", wheel);
  segment->transform().SetLocalEulerAngles({0, 0, 45});
  segment->transform().SetLocalScale({2, 2, 1});
  auto* label = GameObject::Create("Label", segment);
  label->transform().SetLocalPosition({10, 0, 0});
  auto* texts = GameObject::Create("Texts", wheel);
  texts->transform().SetLocalEulerAngles({0, 0, -30});
  const Vec3 place = label->transform().position();
  label->SetParent(texts, true);
  // Before the move the angles are 90 + 45 = 135. The new parents give 90 - 30 = 60, so the label
  // needs a local angle of 75 to stay at 135.
  EXPECT_NEAR(rotationZ(label), 135, 1e-4);
  EXPECT_NEAR(label->transform().localEulerAngles().z, 75, 1e-4);
  // The label took its scale of 2 from the segment. Its new parents are unscaled, so the factor
  // has to move into the label's own local scale.
  EXPECT_NEAR(label->transform().lossyScale().x, 2, 1e-5);
  EXPECT_NEAR(label->transform().position().x, place.x, 1e-3);
  EXPECT_NEAR(label->transform().position().y, place.y, 1e-3);
  // A turn of the shared parent turns the label with it: it reads the way the segment does.
  wheel->transform().SetLocalEulerAngles({0, 0, 270});
  // The wheel went from 90 to 270: the label is now at 270 - 30 + 75 = 315 and the segment at 270
  // + 45 = 315.
  EXPECT_NEAR(rotationZ(label) - rotationZ(segment), 0, 1e-4);
  label->SetParent(segment, false);
  EXPECT_NEAR(label->transform().localEulerAngles().z, 75, 1e-4);
}

TEST_F(SceneTest, FocusAndPauseReachActiveComponents) {
  struct Focus : Component {
    // Focus is recorded as 0 or 1 and pause as 10 or 11, so one vector shows the order in which
    // both hooks were called.
    std::vector<int> seen;
    void OnApplicationFocus(bool f) override { seen.push_back(f ? 1 : 0); }
    void OnApplicationPause(bool p) override { seen.push_back(p ? 11 : 10); }
  };
  auto* f = GameObject::Create("F")->AddComponent<Focus>();
  engine.StepFrames(1);
  engine.SetFocus(false);
  engine.SetPaused(true);
  engine.SetFocus(true);
  EXPECT_EQ(f->seen, (std::vector<int>{0, 11, 1}));
}

TEST_F(SceneTest, PerFrameHooksKeepRunningForTheirComponentsWhileOthersLeaveAndTheListCompacts) {
  struct Late : Component {
    int n = 0;
    void LateUpdate() override { ++n; }
  };
  struct Fixed : Component {
    int n = 0;
    void FixedUpdate() override { ++n; }
  };
  struct Plain : Component {};
  std::vector<GameObject*> plain;
  // These 200 components override no per-frame hook and are added first, so the three under test
  // sit behind them and have to survive their removal.
  for (int i = 0; i < 200; ++i) {
    plain.push_back(GameObject::Create("plain"));
    plain.back()->AddComponent<Plain>();
  }
  auto* p = GameObject::Create("P")->AddComponent<Probe>("p");
  auto* late = GameObject::Create("L")->AddComponent<Late>();
  auto* fixed = GameObject::Create("F")->AddComponent<Fixed>();
  engine.StepFrames(3);
  EXPECT_EQ(p->updates, 3);
  EXPECT_EQ(late->n, 3);
  // The number of fixed steps in three frames is measured rather than assumed; the next three
  // frames must add exactly as many.
  const int fixedSteps = fixed->n;
  EXPECT_GT(fixedSteps, 0);
  // most of the list goes: it is compacted, and the survivors keep their hooks
  for (GameObject* o : plain) o->Destroy();
  engine.StepFrames(3);
  EXPECT_EQ(p->updates, 6);
  EXPECT_EQ(late->n, 6);
  EXPECT_EQ(fixed->n, 2 * fixedSteps);
  // The 200 plain components are gone; the probe, Late and Fixed remain.
  EXPECT_EQ(engine.world().componentCount(), 3u);
}

TEST(EngineTeardown, RunsDestroyHooksWhileTheEngineIsCurrent) {
  std::vector<std::string> log;
  g_log = &log;
  struct Listener : Component {
    // Points at a flag outside the engine's scope, because the component no longer exists when the
    // result is read.
    bool* sawEngine;
    void OnDestroy() override { *sawEngine = Engine::TryCurrent() != nullptr; }
  };
  bool sawEngine = false;
  {
    Engine engine;
    GameObject::Create("A")->AddComponent<Probe>("a");
    GameObject::Create("B")->AddComponent<Listener>()->sawEngine = &sawEngine;
    engine.StepFrames(1);
    // Drops the start-up entries, so the log holds just what the engine's destructor causes.
    log.clear();
  }
  EXPECT_EQ(log, (Log{"a:OnDisable", "a:OnDestroy"}));
  EXPECT_TRUE(sawEngine);
  // The vector is local to this test, so the global pointer must not outlive it.
  g_log = nullptr;
}
