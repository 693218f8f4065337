/*
 * Pins down when coroutine routines, scheduled callbacks and posted messages run, relative to
 * frames, to one another and to the life of their host. Tests start the work, step the engine a
 * known number of frames and compare the strings logged. The lambdas that create coroutines are
 * kept in named locals while the engine is stepped: a coroutine lambda's captures live in the
 * lambda object, not in the coroutine frame, so a temporary lambda would leave them dangling after
 * the first suspension.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/Engine.h"

using namespace engine;

namespace {

struct Host : Component {};

class RoutineTest : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::string> log;
  // Declared after engine, so the engine already exists when this initialiser creates the object.
  Host* host = GameObject::Create("Host")->AddComponent<Host>();
};

}  // namespace

TEST_F(RoutineTest, WaitSecondsResumesInFirstFrameAtOrAfterTheTime) {
  auto r = [&]() -> Routine {
    log.push_back("start");
    co_await WaitSeconds(0.1);  // 4.5 frames of 1/45 s -> resumes in frame 5
    log.push_back("after " + std::to_string(Time::frameCount()));
  };
  host->StartRoutine(r());
  EXPECT_EQ(log, (std::vector<std::string>{"start"})) << "a routine runs at once up to its first wait";
  // Four frames reach 4/45 = 0.089 s, short of 0.1; the fifth reaches 0.111 s.
  engine.StepFrames(4);
  EXPECT_EQ(log.size(), 1u);
  engine.StepFrames(1);
  EXPECT_EQ(log.back(), "after 5");
}

TEST_F(RoutineTest, SameMomentEntriesRunInSchedulingOrderAcrossDelaysAndRoutines) {
  auto& s = engine.scheduler();
  s.After(0.2, [&] { log.push_back("delay1"); });
  auto r = [&](std::string tag) -> Routine {
    co_await WaitSeconds(0.2);
    log.push_back(tag);
  };
  host->StartRoutine(r("routine1"));
  s.After(0.2, [&] { log.push_back("delay2"); });
  host->StartRoutine(r("routine2"));
  s.After(0.1, [&] { log.push_back("earlier"); });
  // The 0.1 s entry runs first although it was scheduled last. The four 0.2 s entries follow in
  // scheduling order; a routine takes its place when StartRoutine runs it up to its wait.
  engine.Step(0.3);  // one long frame covers both moments
  EXPECT_EQ(log, (std::vector<std::string>{"earlier", "delay1", "routine1", "delay2", "routine2"}));
}

TEST_F(RoutineTest, ZeroDelayNeverRunsInline) {
  engine.scheduler().After(0, [&] {
    log.push_back("outer");
    // Scheduled while frame 1 is running its due entries, yet it waits for frame 2, so a callback
    // that reschedules itself with no delay cannot spin inside one frame.
    engine.scheduler().After(0, [&] { log.push_back("inner"); });
  });
  EXPECT_TRUE(log.empty());
  engine.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer"}));
  engine.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(RoutineTest, TimeScaleZeroFreezesScaledWaitsOnly) {
  engine.clock().SetTimeScale(0);
  engine.scheduler().After(0.05, [&] { log.push_back("scaled"); });
  // The false selects unscaled time, so this delay elapses although the time scale is 0.
  engine.scheduler().After(0.05, [&] { log.push_back("real"); }, false);
  engine.StepFrames(10);
  EXPECT_EQ(log, (std::vector<std::string>{"real"}));
  engine.clock().SetTimeScale(1);
  // Three frames give 0.067 s, enough for the whole 0.05 s that the scaled delay still had to
  // wait.
  engine.StepFrames(3);
  EXPECT_EQ(log, (std::vector<std::string>{"real", "scaled"}));
}

TEST_F(RoutineTest, RoutineEndsWithItsObjectAndWithDeactivation) {
  auto loop = [&](std::string tag) -> Routine {
    // The endless loop does not hang because each pass suspends until the next frame.
    for (;;) {
      co_await NextFrame();
      log.push_back(tag);
    }
  };
  auto* other = GameObject::Create("Other")->AddComponent<Host>();
  host->StartRoutine(loop("a"));
  other->StartRoutine(loop("b"));
  engine.StepFrames(1);
  EXPECT_EQ(log.size(), 2u);
  host->gameObject()->Destroy();
  other->gameObject()->SetActive(false);
  engine.StepFrames(3);
  EXPECT_EQ(log.size(), 2u);
  other->gameObject()->SetActive(true);
  engine.StepFrames(2);
  EXPECT_EQ(log.size(), 2u) << "deactivation stops routines for good";
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterLayoutBeforeDrawingInWaitingOrder) {
  engine.AddHook(Engine::Phase::Late, [&] { log.push_back("layout"); });
  engine.AddHook(Engine::Phase::Render, [&] { log.push_back("draw"); });
  auto wait = [&](std::string tag, int times) -> Routine {
    for (int i = 0; i < times; ++i) {
      co_await WaitForEndOfFrame();
      log.push_back(tag);
    }
  };
  host->StartRoutine(wait("a", 2));
  host->StartRoutine(wait("b", 1));
  engine.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"layout", "a", "b", "draw"}));
  log.clear();
  engine.StepFrames(1);
  // a begins its second wait while the end-of-frame waiters are being resumed; it must not be
  // resumed again in that same pass.
  EXPECT_EQ(log, (std::vector<std::string>{"layout", "a", "draw"})) << "a second wait is the next frame's end";
  log.clear();
  host->StartRoutine(wait("gone", 1));
  host->gameObject()->Destroy();
  engine.StepFrames(2);
  // The host is destroyed while its routine waits, so "gone" is never logged and just the two
  // hooks run in each frame.
  EXPECT_EQ(log, (std::vector<std::string>{"layout", "draw", "layout", "draw"}));
}

TEST_F(RoutineTest, RoutineThatDestroysItsOwnHostStopsSafely) {
  auto r = [&]() -> Routine {
    co_await NextFrame();
    // Called from inside the running coroutine, so its frame has to stay alive until the next
    // suspension: "destroyed" is still logged, but the second wait never resumes.
    host->gameObject()->Destroy();
    log.push_back("destroyed");
    co_await NextFrame();
    log.push_back("never");
  };
  host->StartRoutine(r());
  engine.StepFrames(5);
  EXPECT_EQ(log, (std::vector<std::string>{"destroyed"}));
}

TEST_F(RoutineTest, NestedRoutineAndUntilAndFuture) {
  bool flag = false;
  Future<int> answer;
  auto child = [&]() -> Routine {
    co_await WaitUntil([&] { return flag; });
    log.push_back("child");
  };
  auto parent = [&]() -> Routine {
    co_await child();
    log.push_back("parent");
    int v = co_await answer;
    log.push_back("got " + std::to_string(v));
  };
  host->StartRoutine(parent());
  engine.StepFrames(3);
  EXPECT_TRUE(log.empty());
  flag = true;
  engine.StepFrames(1);
  // When the child ends, the parent goes on in the same frame, so a single step logs both. The
  // parent then suspends on the unresolved future.
  EXPECT_EQ(log, (std::vector<std::string>{"child", "parent"}));
  answer.Resolve(42);
  EXPECT_EQ(log.size(), 2u) << "resolving wakes the routine later, not inside Resolve";
  engine.StepFrames(1);
  EXPECT_EQ(log.back(), "got 42");
}

TEST_F(RoutineTest, StoppingParentStopsChild) {
  auto child = [&]() -> Routine {
    for (;;) {
      co_await NextFrame();
      log.push_back("child");
    }
  };
  auto parent = [&]() -> Routine { co_await child(); };
  auto h = host->StartRoutine(parent());
  engine.StepFrames(2);
  host->StopRoutine(h);
  engine.StepFrames(2);
  // Both entries come from the two frames before the stop. The handle belongs to the parent, yet
  // stopping it also ends the child it awaits.
  EXPECT_EQ(log.size(), 2u);
}

TEST_F(RoutineTest, OwnedDelayIsDroppedWhenOwnerIsGone) {
  // The true keeps the delay on scaled time and the last argument ties it to host, so destroying
  // the host's object drops it.
  engine.scheduler().After(0.1, [&] { log.push_back("owned"); }, true, host);
  auto id = engine.scheduler().After(0.1, [&] { log.push_back("cancelled"); });
  engine.scheduler().Cancel(id);
  host->gameObject()->Destroy();
  engine.StepFrames(10);
  EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, PostedMessagesRunAtTheStartOfTheNextFrame) {
  struct Upd : Component {
    std::vector<std::string>* log;
    void Update() override { log->push_back("update"); }
  };
  GameObject::Create("U")->AddComponent<Upd>()->log = &log;
  engine.StepFrames(1);
  // Clears the first frame's "update", so the final log shows a single frame with the message
  // ahead of the component update.
  log.clear();
  engine.Post([&] { log.push_back("message"); });
  EXPECT_TRUE(log.empty());
  engine.StepFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"message", "update"}));
}
