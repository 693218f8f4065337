/*
 * Checks that FramePacer drops to its idle interval after exactly kQuietFrames frames with nothing
 * shown and no request out, and returns to the normal interval at once on each of three kinds of
 * wake.
 */
#include <gtest/gtest.h>

#include "platform/runtime/FramePacer.h"

namespace engine {
namespace {

TEST(FramePacerTest, IdlesAfterQuietFramesAndComesBackOnAnythingShownAnEventOrARequest) {
  const double frame = 1.0 / 45;
  FramePacer pacer(frame);
  EXPECT_EQ(pacer.interval(), frame);
  for (int i = 0; i < FramePacer::kQuietFrames - 1; ++i) pacer.Frame(false, false);
  EXPECT_FALSE(pacer.idle()) << "a few quiet frames keep the rate";
  pacer.Frame(false, false);
  EXPECT_TRUE(pacer.idle());
  EXPECT_EQ(pacer.interval(), FramePacer::kIdleSeconds);

  struct Case {
    const char* name;
    void (*wake)(FramePacer&);
  };
  const Case cases[] = {
      {"a frame shown", [](FramePacer& p) { p.Frame(true, false); }},
      {"a request out", [](FramePacer& p) { p.Frame(false, true); }},
      {"an event", [](FramePacer& p) { p.Woken(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The wake of the previous case left the pacer active, so it is made idle again before the
    // next.
    for (int i = 0; i < FramePacer::kQuietFrames; ++i) pacer.Frame(false, false);
    ASSERT_TRUE(pacer.idle());
    c.wake(pacer);
    EXPECT_FALSE(pacer.idle());
    EXPECT_EQ(pacer.interval(), frame);
  }
}

}  // namespace
}  // namespace engine
