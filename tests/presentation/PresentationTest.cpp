#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/CanvasScaler.h"
#include "platform/Renderer.h"
#include "platform/Runtime.h"
#include "platform/headless/RecordingGui.h"
#include "presentation/AutoDestroy.h"
#include "presentation/CameraController.h"
#include "presentation/MoveMobile.h"
#include "presentation/Rotate.h"
#include "presentation/ScrollTexture.h"
#include "presentation/ShowFps.h"

namespace tandem {
namespace {

constexpr platform::Seconds kFrame{1.0 / 60.0};

struct ScreenCase {
  int width, height;
  float orthographicSize;  // with 13 set in the scene
  float match;
};

class ScreenFitting : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenFitting, CameraWidensOnNarrowScreensAndCanvasMatchesByShape) {
  const auto& c = GetParam();
  platform::Runtime runtime;
  runtime.Display().SetSize(c.width, c.height);
  auto& cameraObject = runtime.CreateGameObject("camera");
  auto& camera = cameraObject.AddComponent<platform::Camera>();
  camera.SetOrthographicSize(13.0f);
  cameraObject.AddComponent<CameraController>();
  auto& canvas = runtime.CreateGameObject("canvas");
  auto& scaler = canvas.AddComponent<platform::CanvasScaler>();
  canvas.AddComponent<MoveMobile>();
  runtime.Frame(kFrame);
  EXPECT_NEAR(camera.OrthographicSize(), c.orthographicSize, 1e-3f);
  EXPECT_EQ(scaler.MatchWidthOrHeight(), c.match);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFitting,
                         ::testing::Values(ScreenCase{1024, 768, 13.0f / 0.75f, 0.0f},  // 4:3
                                           ScreenCase{1280, 800, 13.0f / 0.9f, 0.0f},   // 16:10
                                           ScreenCase{1920, 1080, 13.0f, 0.0f},         // exactly 16:9
                                           ScreenCase{2340, 1080, 13.0f, 1.0f},         // 19.5:9
                                           ScreenCase{2000, 1000, 13.0f, 1.0f}));       // 2:1

TEST(ScrollTexture, OffsetIsSpeedTimesGameTime) {
  platform::Runtime runtime;
  auto& o = runtime.CreateGameObject("bg");
  auto& renderer = o.AddComponent<platform::Renderer>();
  auto& scroll = o.AddComponent<ScrollTexture>();
  scroll.scrollX = 0.0f;
  scroll.scrollY = -0.05f;
  runtime.RunFor(platform::Seconds{20.0}, kFrame);
  EXPECT_NEAR(renderer.material().mainTextureOffset.x, 0.0f, 1e-6f);
  EXPECT_NEAR(renderer.material().mainTextureOffset.y, -1.0f, 1e-4f);
  scroll.scrollY = 0.05f;  // absolute, as if it had applied from the start
  runtime.Frame(kFrame);
  EXPECT_NEAR(renderer.material().mainTextureOffset.y, 1.0f, 1e-3f);
}

TEST(Rotate, TurnsAHundredDegreesASecondAboutY) {
  platform::Runtime runtime;
  auto& o = runtime.CreateGameObject("o");
  o.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  o.AddComponent<Rotate>();
  runtime.RunFor(platform::Seconds{1.0}, kFrame);
  EXPECT_NEAR(o.transform().EulerAngles().y, 130.0f, 1e-3f);
}

TEST(AutoDestroy, RemovesItsTreeAfterItsTime) {
  platform::Runtime runtime;
  auto& o = runtime.CreateGameObject("effect");
  runtime.CreateGameObject("child", &o);
  o.AddComponent<AutoDestroy>().timeDestroy = 0.5f;
  runtime.RunFor(platform::Seconds{0.48}, kFrame);
  EXPECT_NE(runtime.Find("effect"), nullptr);
  runtime.RunFor(platform::Seconds{0.05}, kFrame);
  EXPECT_EQ(runtime.Find("effect"), nullptr);
  EXPECT_EQ(runtime.Find("child"), nullptr);
}

TEST(ShowFps, FormatsTheSmoothedFrameTime) {
  EXPECT_EQ(ShowFps::Format(0.0166f), "16.6 ms (60 fps)");
  EXPECT_EQ(ShowFps::Format(0.05f), "50.0 ms (20 fps)");
}

TEST(ShowFps, DrawsRedAcrossTheTopScaledByTheScreenHeight) {
  platform::Runtime runtime;
  runtime.Display().SetSize(1920, 1080);
  platform::RecordingGui gui;
  runtime.SetGui(&gui);
  auto& fps = runtime.CreateGameObject("fps").AddComponent<ShowFps>();
  EXPECT_EQ(runtime.App().TargetFrameRate(), 60);
  runtime.RunFor(platform::Seconds{2.0}, kFrame);
  ASSERT_FALSE(gui.Labels().empty());
  const auto& label = gui.Labels().back();
  EXPECT_EQ(label.style.fontSize, 21);
  EXPECT_EQ(label.rect.width, 1920.0f);
  EXPECT_EQ(label.rect.height, 21.0f);
  EXPECT_EQ(label.style.color, platform::Color::Red());
  EXPECT_NEAR(fps.deltaTime, 1.0f / 60.0f, 1e-4f);
  EXPECT_EQ(label.text, "16.7 ms (60 fps)");
}

}  // namespace
}  // namespace tandem
