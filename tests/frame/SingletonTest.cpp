/*
 * Checks ways of reaching one shared object: a plain object, a component made on demand, and a
 * component that must already be in the scene, plus a worker component. The scene tests each build
 * an Engine first, because their objects live in its world.
 */
#include <gtest/gtest.h>

#include "frame/pools/SingerMonoObject.h"
#include "frame/pools/SingerObject.h"
#include "frame/pools/Singleton.h"
#include "frame/pools/ThreadComponent.h"
#include "platform/scene/Engine.h"

using namespace engine;

namespace {

struct Counter : SingerObject<Counter> {
  int n = 0;
};
struct AudioHub : SingerMonoObject<AudioHub> {};
struct NetHub : SingerMonoObject<NetHub> {};
struct Board : Singleton<Board> {};

}  // namespace

TEST(SingerObjectTest, SameInstanceEveryTime) {
  Counter::Instance().n = 4;
  EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
  EXPECT_EQ(Counter::Instance().n, 4);
}

TEST(SingerMonoObjectTest, SharesOneGameManagerAndReplacesDestroyedInstance) {
  Engine engine;
  AudioHub* audio = AudioHub::Instance();
  NetHub* net = NetHub::Instance();
  GameObject* gm = World::Current().Find("GameManager");
  ASSERT_NE(gm, nullptr);
  EXPECT_EQ(audio->gameObject(), gm);
  EXPECT_EQ(net->gameObject(), gm);
  EXPECT_EQ(World::Current().roots().size(), 1u);
  EXPECT_EQ(AudioHub::Instance(), audio);

  // No frame is stepped after this Destroy, so the next Instance() has to pass over the destroyed
  // component at once and add a new one to the same GameManager.
  GameObject::Destroy(audio);
  AudioHub* again = AudioHub::Instance();
  EXPECT_NE(again, nullptr);
  EXPECT_NE(again, audio);
  EXPECT_EQ(again->gameObject(), gm);
}

TEST(SingletonTest, DuplicateDestroysItselfAndInstanceSurvivesIt) {
  Engine engine;
  Board* first = GameObject::Create("A")->AddComponent<Board>();
  EXPECT_EQ(Board::Instance(), first);
  Board* second = GameObject::Create("B")->AddComponent<Board>();
  // AddComponent still returns the duplicate, already marked dead; its destroy follows in the next
  // frame and must leave first registered.
  EXPECT_FALSE(second->IsAlive());
  engine.StepFrames(1);  // the duplicate's destroy runs
  EXPECT_EQ(Board::Instance(), first);

  GameObject::Destroy(first);
  engine.StepFrames(1);
  EXPECT_EQ(Board::Instance(), nullptr);  // none left: logged
  Board* third = GameObject::Create("C")->AddComponent<Board>();
  EXPECT_EQ(Board::Instance(), third);
}

TEST(ThreadComponentTest, PreparedWorkerRunsOnStart) {
  Engine engine;
  auto* t = GameObject::Create("T")->AddComponent<ThreadComponent>();
  ASSERT_NE(t->Instance(), nullptr);
  // Asking twice must give the same worker, not start a second one.
  EXPECT_EQ(t->Instance(), t->Instance());
  engine.StepFrames(1);
  GameObject::Destroy(t->gameObject());
  engine.StepFrames(1);  // joined on destroy
  SUCCEED();
}
