#include <box2d/b2_timer.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Against a shared Box2D the build replaces its profile timers, and relies on the dynamic
// linker binding the library's calls to the program's definitions; against a static one it
// must keep them, or the link fails. Either way the timers must do what the build says.
TEST(Box2dTimers, ReadTheClockExactlyWhenTheBuildKeepsThem) {
  b2Timer timer;
  std::this_thread::sleep_for(std::chrono::milliseconds(3));
  if (TANDEM_BOX2D_QUIET_TIMERS) {
    EXPECT_EQ(timer.GetMilliseconds(), 0.0f);
  } else {
    EXPECT_GE(timer.GetMilliseconds(), 2.0f);
  }
}

}  // namespace
