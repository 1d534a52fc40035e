/*
 * Drives a hidden SdlApp with the software renderer through whole frames, then checks the
 * frame-length arithmetic of SdlFrameTimer on its own. The fixture opens the app on a Runtime with
 * a 320 x 180 window, so a test can add objects to that runtime, run frames and read back labels,
 * times or a saved picture. The timer tests need no window: they call static functions and hand
 * the carry from one call to the next themselves.
 */
#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/scene/Camera.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/ImmediateGui.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/FrameTicks.h"
#include "platform/sdl/SdlFrameTimer.h"
#include "platform/sdl/SdlImmediateGui.h"
#include "platform/sdl/SdlTestSupport.h"

namespace tandem::platform {
namespace {

/// Draws one label each GUI pass.
class Readout final : public Component {
 public:
  using Component::Component;
  void OnGui(ImmediateGui& gui) override { gui.Label({4, 4, 200, 20}, "<b>16.7</b> ms", GuiStyle{}); }
};

/// A hidden window on SDL's dummy video driver (no display needed) with the dummy sound output.
class WindowlessApp : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlApp::Options options;
    options.width = 320;
    options.height = 180;
    options.softwareRenderer = true;
    options.hidden = true;
    options.deterministic = true;
    options.artFolder = art_.Path().string();
    options.warnings = &warnings_;
    std::string error;
    // A fatal failure here makes GoogleTest skip the test body, so no test runs frames on an app
    // that did not open.
    ASSERT_TRUE(app_.Open(runtime_, options, error)) << error;
  }

  // Declaration order matters: members are destroyed in reverse, so the driver settings, the art
  // folder and the warnings stream that the options point to all outlive app_.
  testing::ScopedEnv video_{"SDL_VIDEODRIVER", "dummy"};
  testing::ScopedEnv audio_{"SDL_AUDIODRIVER", "dummy"};
  testing::TempFolder art_;
  std::ostringstream warnings_;
  Runtime runtime_;
  SdlApp app_;
};

TEST_F(WindowlessApp, FramesRunTheRuntimeWithTheGuiAttachedAndFollowTheWindowSize) {
  runtime_.CreateGameObject("readout").AddComponent<Readout>();
  EXPECT_EQ(runtime_.Display().Width(), 320);
  EXPECT_EQ(runtime_.Display().Height(), 180);
  app_.RunFrame(runtime_, Seconds{1.0 / 60});
  app_.RunFrame(runtime_, Seconds{1.0 / 60});
  EXPECT_EQ(runtime_.Time().FrameCount(), 2);
  ASSERT_EQ(app_.Gui().Labels().size(), 1u) << "labels of one frame only";
  // The bold tags passed to Label are gone from the recorded text.
  EXPECT_EQ(app_.Gui().Labels()[0].text, "16.7 ms");
  EXPECT_TRUE(warnings_.str().empty()) << warnings_.str();
}

TEST_F(WindowlessApp, DeterministicFramesLastExactlyASixtiethWhateverTheClock) {
  for (int i = 0; i < 3; ++i) {
    // The wait makes a measured frame differ from the fixed one, so a result taken from the clock
    // would show up.
    SDL_Delay(5);
    EXPECT_EQ(app_.NextFrameTime(runtime_), Seconds{1.0 / 60});
  }
}

TEST_F(WindowlessApp, ScreenshotSavesThePictureOfTheFrame) {
  GameObject& camera = runtime_.CreateGameObject("camera");
  camera.AddComponent<Camera>().SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
  app_.RunFrame(runtime_, Seconds{1.0 / 60});
  const std::string path = (art_.Path() / "shot.png").string();
  std::string error;
  ASSERT_TRUE(app_.SaveScreenshot(runtime_, path, error)) << error;
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 320);
  EXPECT_EQ(shot->h, 180);
  // Conversion gives four bytes a pixel whatever format the PNG loaded as; the Uint32 read below
  // relies on that.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[0], rgba->format, &r, &g, &b, &a);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(r, 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);

  // The parent folder does not exist, so the save must fail and report through the same error
  // string.
  EXPECT_FALSE(app_.SaveScreenshot(runtime_, (art_.Path() / "no-folder" / "shot.png").string(), error));
  EXPECT_NE(error.find("cannot save screenshot"), std::string::npos) << error;
}

TEST(FrameTimerClamp, LongFramesAreCutToATenth) {
  EXPECT_EQ(SdlFrameTimer::Clamp(Seconds{0.5}), SdlFrameTimer::kMaxFrameTime);
  EXPECT_EQ(SdlFrameTimer::Clamp(Seconds{0.016}), Seconds{0.016});
  // A clock reading that runs backwards counts as no time, not as negative time.
  EXPECT_EQ(SdlFrameTimer::Clamp(Seconds{-0.001}), Seconds{0.0});
}

TEST(FrameTimerTicks, MeasuredFramesComeInWholeTicksThatKeepPaceWithTheClock) {
  Seconds carry{};
  // A steady 60 a second plays exactly as headless runs do.
  EXPECT_EQ(SdlFrameTimer::InTicks(Seconds{1.0 / 60.0 + 2e-6}, carry), SdlFrameTimer::kFixedFrameTime);
  struct Case {
    const char* what;
    std::vector<double> measured;
  };
  for (const Case& c : {Case{"jitter about 60 a second", {0.0168, 0.0165, 0.0171, 0.0160, 0.0175, 0.0166, 0.0169}},
                        Case{"a vsync miss", {0.0167, 0.0334, 0.0166, 0.0167}},
                        Case{"a stall", {0.0167, 0.5, 0.0167}}}) {
    // Each case starts owing nothing, so one case's remainder cannot hide an error in the next.
    carry = Seconds{};
    double real = 0.0, game = 0.0;
    for (const double measured : c.measured) {
      const Seconds frame = SdlFrameTimer::InTicks(Seconds{measured}, carry);
      const int ticks = FrameTicks::Of(frame);
      EXPECT_EQ(frame, FrameTicks::ToSeconds(ticks)) << c.what;  // exactly whole ticks, at least one
      EXPECT_GE(ticks, 1) << c.what;
      // The clamped time is the reference: in the stall case the 0.5 s frame counts as
      // kMaxFrameTime, since the game is not meant to catch up on the rest.
      real += SdlFrameTimer::Clamp(Seconds{measured}).Value();
      game += frame.Value();
    }
    // Never more than a tick apart: what a frame is short of, the next one gets.
    EXPECT_NEAR(game, real, 1.0 / FrameTicks::kPerSecond) << c.what;
  }
  // Frames shorter than a tick still last one, and owe nothing that later frames would
  // lose: the next ordinary frame is an ordinary one.
  carry = Seconds{};
  // These frames take 100 x 0.4 ms = 40 ms of real time but play 100 ticks; carrying that surplus
  // as a debt would shorten the next frame.
  for (int i = 0; i < 100; ++i) EXPECT_EQ(FrameTicks::Of(SdlFrameTimer::InTicks(Seconds{0.0004}, carry)), 1);
  EXPECT_EQ(SdlFrameTimer::InTicks(Seconds{1.0 / 60.0}, carry), SdlFrameTimer::kFixedFrameTime);
}

}  // namespace
}  // namespace tandem::platform
