/*
 * Checks how SdlDisplay opens under different SDL video drivers. A failed Open must leave the
 * display closed and fill the caller's error string with ways to run anyway, while a successful
 * one must give a drawing area of the requested size. The environment is set before Open, because
 * SDL chooses its driver when video starts.
 */
#include "platform/sdl/SdlDisplay.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/sdl/SdlTestSupport.h"

namespace tandem::platform {
namespace {

TEST(SdlDisplayOpen, WithoutADisplayExplainsHowToRunAnyway) {
  const testing::ScopedEnv driver{"SDL_VIDEODRIVER", "no-such-display"};
  SdlDisplay display;
  std::string error;
  EXPECT_FALSE(display.Open({}, error));
  EXPECT_FALSE(display.IsOpen());
  // Only the opening words are compared, since the rest of the bracket holds SDL's own message.
  EXPECT_EQ(error.rfind("no display available (SDL: ", 0), 0u) << error;
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_NE(error.find("xvfb-run -a tandem"), std::string::npos) << error;
}

// Fault pinned: with no X or Wayland display SDL quietly fell back to its off-screen
// driver, and the game ran in a window nobody could see.
TEST(SdlDisplayOpen, NoDisplayIsReportedInsteadOfDrawingOffScreen) {
  const testing::ScopedEnv driver{"SDL_VIDEODRIVER", ""};
  const testing::ScopedEnv x{"DISPLAY", ""};
  const testing::ScopedEnv wayland{"WAYLAND_DISPLAY", ""};
  SdlDisplay display;
  std::string error;
  EXPECT_FALSE(display.Open({}, error));
  EXPECT_NE(error.find("--headless"), std::string::npos) << error;
  EXPECT_NE(error.find("xvfb-run"), std::string::npos) << error;
}

TEST(SdlDisplayOpen, DummyDriverWindowDrawsAtItsPixelSize) {
  const testing::ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
  SdlDisplay display;
  SdlDisplay::Options options;
  options.width = 320;
  options.height = 240;
  // Drawing on the CPU keeps the test independent of a graphics card.
  options.softwareRenderer = true;
  std::string error;
  ASSERT_TRUE(display.Open(options, error)) << error;
  EXPECT_EQ(display.Width(), 320);
  EXPECT_EQ(display.Height(), 240);
  Screen screen;
  // The screen starts with its own default size, so matching numbers below show that the display's
  // size was carried over.
  display.SyncScreen(screen);
  EXPECT_EQ(screen.Width(), 320);
  EXPECT_EQ(screen.Height(), 240);
}

}  // namespace
}  // namespace tandem::platform
