/*
 * Opens the SDL application without a display or sound card and checks its frames, frame times and
 * screenshots. The fixture selects SDL's dummy drivers, then opens the app on its own runtime;
 * tests step it with RunFrame and read the GUI labels, the warnings or a saved picture. A separate
 * test checks how frame times are limited.
 */
#include "platform/sdl/SdlApp.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "platform/Camera.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/ImmediateGui.h"
#include "platform/Runtime.h"
#include "platform/sdl/SdlFrameTimer.h"
#include "platform/sdl/SdlImmediateGui.h"
#include "platform/sdl/SdlTestSupport.h"

namespace tandem::platform {
namespace {

/// Draws one label each GUI pass.
class Readout final : public Component {
 public:
  using Component::Component;
  // The tags are there to be removed: the recorded label is expected to read "16.7 ms".
  void OnGui(ImmediateGui& gui) override { gui.Label({4, 4, 200, 20}, "<b>16.7</b> ms", GuiStyle{}); }
};

/// A hidden window on SDL's dummy video driver (no display needed) with the dummy sound output.
class WindowlessApp : public ::testing::Test {
 protected:
  // Opens the app here and not in a constructor, because ASSERT needs a function returning void;
  // if opening fails, the test body is skipped.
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
    ASSERT_TRUE(app_.Open(runtime_, options, error)) << error;
  }

  // SDL picks its drivers from the environment when it is initialised, so these must be set before
  // Open. Members are destroyed in reverse order: the app goes first, while the runtime, the
  // warning stream and the folder it was given still exist.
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
  // Two frames have run, so a second label here would mean that the GUI was not cleared in
  // between.
  ASSERT_EQ(app_.Gui().Labels().size(), 1u) << "labels of one frame only";
  EXPECT_EQ(app_.Gui().Labels()[0].text, "16.7 ms");
  EXPECT_TRUE(warnings_.str().empty()) << warnings_.str();
}

TEST_F(WindowlessApp, DeterministicFramesLastExactlyASixtiethWhateverTheClock) {
  for (int i = 0; i < 3; ++i) {
    // Lets real time pass that differs from a sixtieth, so a result taken from the clock would not
    // match.
    SDL_Delay(5);
    EXPECT_EQ(app_.NextFrameTime(runtime_), Seconds{1.0 / 60});
  }
}

TEST_F(WindowlessApp, ScreenshotSavesThePictureOfTheFrame) {
  GameObject& camera = runtime_.CreateGameObject("camera");
  // Pure blue with nothing drawn over it, so a single pixel is enough to judge the picture.
  camera.AddComponent<Camera>().SetBackgroundColor({0.0f, 0.0f, 1.0f, 1.0f});
  app_.RunFrame(runtime_, Seconds{1.0 / 60});
  const std::string path = (art_.Path() / "shot.png").string();
  std::string error;
  ASSERT_TRUE(app_.SaveScreenshot(runtime_, path, error)) << error;
  SDL_Surface* shot = IMG_Load(path.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 320);
  EXPECT_EQ(shot->h, 180);
  // The file's pixel layout is up to the encoder. Converting to four bytes per pixel makes it
  // valid to read the first pixel as one Uint32.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(static_cast<Uint32*>(rgba->pixels)[0], rgba->format, &r, &g, &b, &a);
  EXPECT_EQ(b, 255);
  EXPECT_EQ(r, 0);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(shot);

  // The folder does not exist, so saving must return false and explain why in error.
  EXPECT_FALSE(app_.SaveScreenshot(runtime_, (art_.Path() / "no-folder" / "shot.png").string(), error));
  EXPECT_NE(error.find("cannot save screenshot"), std::string::npos) << error;
}

// Checks both limits and a value between them: too long is cut to the maximum, 0.016 s passes
// unchanged, and a negative time, as from a clock stepping back, becomes zero.
TEST(FrameTimerClamp, LongFramesAreCutToATenth) {
  EXPECT_EQ(SdlFrameTimer::Clamp(Seconds{0.5}), SdlFrameTimer::kMaxFrameTime);
  EXPECT_EQ(SdlFrameTimer::Clamp(Seconds{0.016}), Seconds{0.016});
  EXPECT_EQ(SdlFrameTimer::Clamp(Seconds{-0.001}), Seconds{0.0});
}

}  // namespace
}  // namespace tandem::platform
