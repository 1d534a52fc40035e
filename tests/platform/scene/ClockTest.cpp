#include "platform/scene/Clock.h"

#include <gtest/gtest.h>

namespace tandem::platform {
namespace {

// Fault pinned: the pause menu and a sponsor break each saved the time scale and put it
// back when they ended; a break that ended while the focus-loss pause held the clock left
// the game frozen at scale 0 after the focus came back.
TEST(Clock, OverlappingHoldsStopTimeUntilTheLastOneEnds) {
  Clock clock;
  clock.SetTimeScale(0.5);
  clock.Hold();  // a sponsor break
  clock.Hold();  // the focus-loss pause, while it shows
  clock.BeginFrame(Seconds{1.0});
  EXPECT_DOUBLE_EQ(clock.FrameTime().Value(), 0.0);
  clock.Release();  // the break ends first
  EXPECT_DOUBLE_EQ(clock.TimeScale(), 0.0);
  clock.Release();
  EXPECT_DOUBLE_EQ(clock.TimeScale(), 0.5);
  clock.BeginFrame(Seconds{1.0});
  EXPECT_DOUBLE_EQ(clock.FrameTime().Value(), 0.5);
}

}  // namespace
}  // namespace tandem::platform
