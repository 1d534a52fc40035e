/*
 * Runs the presentation components in a headless runtime and checks what a player would see: the
 * camera's framing of the level, the background behind it, the corner buttons above it, and small
 * effects such as scrolling, turning and the frame rate display. Most tests build a scene, set the
 * display size, run frames and then read the components back, since the components do their work
 * during a frame. The fitting tests share a fixture whose camera, background and canvas react to
 * the same display, so one resize exercises them together.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "platform/scene/Camera.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/Runtime.h"
#include "platform/headless/RecordingGui.h"
#include "presentation/AutoDestroy.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Transform.h"
#include "platform/sdl/CanvasLayout.h"
#include "presentation/CameraController.h"
#include "presentation/CoverView.h"
#include "presentation/HudLayout.h"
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
  // 0 scales the canvas by screen width, 1 by screen height.
  float match;
};

class ScreenFitting : public ::testing::TestWithParam<ScreenCase> {};

// The display size and the scene's camera size are set before the single frame, because that frame
// is when both components read them.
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

// The divisor is the screen's shape over 16:9: 4:3 gives 1.3333 / 1.7778 = 0.75, so the size grows
// from 13 to 17.33 and the visible width stays that of a 16:9 screen. Wider screens keep 13. The
// match turns to 1 only above 16:9, not at it.
INSTANTIATE_TEST_SUITE_P(Shapes, ScreenFitting,
                         ::testing::Values(ScreenCase{1024, 768, 13.0f / 0.75f, 0.0f},  // 4:3
                                           ScreenCase{1280, 800, 13.0f / 0.9f, 0.0f},   // 16:10
                                           ScreenCase{1920, 1080, 13.0f, 0.0f},         // exactly 16:9
                                           ScreenCase{2340, 1080, 13.0f, 1.0f},         // 19.5:9
                                           ScreenCase{2000, 1000, 13.0f, 1.0f}));       // 2:1

/// The game's framing: a camera fitted with a strip for the corner buttons above the
/// level, the level background, and a canvas with the corner buttons laid out.
class LiveFit : public ::testing::Test {
 protected:
  // World units above the level's top edge at y = 13, so the view has to reach y = 16.
  static constexpr float kStrip = 3.0f;

  LiveFit() {
    runtime_.Display().SetSize(1280, 720);
    auto& cameraObject = runtime_.CreateGameObject("camera");
    camera_ = &cameraObject.AddComponent<platform::Camera>();
    camera_->SetOrthographicSize(13.0f);
    cameraObject.AddComponent<CameraController>().hudStrip = kStrip;
    auto& background = runtime_.CreateGameObject("background");
    background_ = &background.AddComponent<platform::Renderer>();
    // Half extents of 48 by 27 at scale 1; the cover tests measure the view against these.
    background_->SetSize({96.0f, 54.0f});
    background.AddComponent<CoverView>();
    canvas_ = &runtime_.CreateGameObject("canvas");
    canvas_->AddComponent<platform::Canvas>();
    scaler_ = &canvas_->AddComponent<platform::CanvasScaler>();
    canvas_->AddComponent<MoveMobile>();
    auto& hud = canvas_->AddComponent<HudLayout>();
    hud.scaler = scaler_;
    for (const char* name : {"home", "restart"}) {
      auto& rect = runtime_.CreateGameObject(name, canvas_).AddComponent<platform::RectTransform>();
      // Both anchors sit at the upper left corner of the canvas, so the buttons hang from the top
      // edge on any screen.
      rect.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
      hud.cornerButtons.push_back(&rect);
    }
    // Each test starts from a scene already fitted to 1280x720, so later frames test refitting
    // rather than the first fit.
    runtime_.Frame(kFrame);
  }

  // The new size takes effect in the frame that follows, so results can be read as soon as this
  // returns.
  void Resize(int width, int height) {
    runtime_.Display().SetSize(width, height);
    runtime_.Frame(kFrame);
  }
  // The orthographic size is half the view's height, so adding it to the camera's centre gives the
  // top edge.
  [[nodiscard]] float Top() const { return camera_->transform().Position().y + camera_->OrthographicSize(); }
  [[nodiscard]] float Bottom() const { return camera_->transform().Position().y - camera_->OrthographicSize(); }

  // Declared first and so destroyed last; the pointers below do not own the objects they refer to,
  // which live in this runtime.
  platform::Runtime runtime_;
  platform::Camera* camera_ = nullptr;
  platform::Renderer* background_ = nullptr;
  platform::GameObject* canvas_ = nullptr;
  platform::CanvasScaler* scaler_ = nullptr;
};

TEST_F(LiveFit, EveryResizeShowsTheWholeLevelAndStripStandingOnTheBottomEdge) {
  const float levelHalfWidth = CameraController::LevelHalfWidth();
  // The sizes run through one scene in turn, so a fit that depended on the previous shape would
  // fail. 1280x720 comes back at the end, after the extremes.
  for (const auto& [w, h] : {std::pair{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}, {1024, 768}, {720, 1280},
                             {1280, 400}, {1280, 720}}) {
    Resize(w, h);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // The camera cannot stay centred on the level. When height is the limit the view runs from -13
    // to 16, which is a size of 14.5 with the centre at y = 1.5.
    EXPECT_NEAR(Bottom(), -13.0f, 1e-3f) << "the ground meets the screen's bottom edge";
    EXPECT_GE(Top(), 13.0f + kStrip - 1e-3f) << "level and strip in view";
    EXPECT_GE(camera_->HalfWidth(), levelHalfWidth - 1e-3f) << "the level's whole width in view";
    EXPECT_NEAR(camera_->transform().Position().x, 0.0f, 1e-6f) << "centred across";
    // The checks above would also pass for a camera zoomed far out. One of the two limits must be
    // met exactly: the height of level and strip, or the level's width.
    const bool exact = std::abs(Top() - (13.0f + kStrip)) < 1e-3f || std::abs(camera_->HalfWidth() - levelHalfWidth) < 1e-3f;
    EXPECT_TRUE(exact) << "as large as the screen allows";
    // At exactly 16:9 both divisions round to the same float, so the strict comparison gives 0.
    EXPECT_EQ(scaler_->MatchWidthOrHeight(), static_cast<float>(w) / static_cast<float>(h) > 16.0f / 9.0f ? 1.0f : 0.0f);
  }
}

TEST_F(LiveFit, TheBackgroundCoversTallAndWideViewsWithoutStretching) {
  // The first entry names std::pair to give the list its type; bare braces alone could not be
  // deduced.
  for (const auto& [w, h] : {std::pair{720, 1280}, {400, 1600}, {4000, 800}, {1280, 720}}) {
    Resize(w, h);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const platform::Vector3 scale = background_->transform().LocalScale();
    EXPECT_EQ(scale.x, scale.y) << "grows evenly";
    // 4000x800 forces growth: the view is at least 29 high, so its half width is at least 14.5 * 5
    // = 72.5 against the picture's 48, and the scale must reach about 1.51.
    EXPECT_GE(scale.x, 1.0f);
    const platform::Vector3 centre = background_->transform().Position();
    const platform::Vector3 view = camera_->transform().Position();
    // Each edge of the picture is compared with the same edge of the view, so a picture large
    // enough but off centre still fails.
    EXPECT_LE(centre.x - background_->Size().x * scale.x / 2.0f, view.x - camera_->HalfWidth() + 1e-3f);
    EXPECT_GE(centre.x + background_->Size().x * scale.x / 2.0f, view.x + camera_->HalfWidth() - 1e-3f);
    EXPECT_LE(centre.y - background_->Size().y * scale.y / 2.0f, view.y - camera_->OrthographicSize() + 1e-3f);
    EXPECT_GE(centre.y + background_->Size().y * scale.y / 2.0f, view.y + camera_->OrthographicSize() - 1e-3f);
  }
  // Exact, and checked after the wide view, so growth left over from an earlier shape would show.
  EXPECT_EQ(background_->transform().LocalScale().x, 1.0f) << "back to its own size on a screen it covers";
}

// Fault pinned: the level background repeats its picture twice each way and scrolls it,
// and on a tall or very wide view two repeats showed at once: two moons in the sky. One
// repeat now spans the whole view, on every shape.
TEST_F(LiveFit, ARepeatedBackgroundShowsEachPartOfItsPictureOnce) {
  // Two repeats each way make one repeat half the picture's size, 48 by 27 at scale 1.
  background_->material().textureScale = {2.0f, 2.0f};
  for (const auto& [w, h] : {std::pair{720, 1280}, {800, 600}, {1280, 720}, {2560, 1080}, {4000, 800}}) {
    Resize(w, h);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    const platform::Vector3 scale = background_->transform().LocalScale();
    EXPECT_EQ(scale.x, scale.y) << "grows evenly";
    // The left side is the width of one repeat and the right side the full width of the view. Even
    // 1280x720 needs growth here: a view at least 29 high against a repeat of 27 takes a scale
    // above 1.07.
    EXPECT_GT(background_->Size().x * scale.x / 2.0f, 2.0f * camera_->HalfWidth());
    EXPECT_GT(background_->Size().y * scale.y / 2.0f, 2.0f * camera_->OrthographicSize());
  }
}

// The fit is redone only when something it reads changes: a camera moving, and the
// background moved by something else, must still bring it back over the view.
TEST_F(LiveFit, TheBackgroundFollowsTheCameraAndComesBackWhenMoved) {
  // The display size is unchanged, so the camera keeps this position and the background has to
  // come to it.
  camera_->transform().SetPosition({4.0f, 2.0f, 0.0f});
  runtime_.Frame(kFrame);
  EXPECT_EQ(background_->transform().Position().x, 4.0f);
  EXPECT_EQ(background_->transform().Position().y, 2.0f);
  // The camera has not moved since the last frame, so watching the camera alone would miss this;
  // the background's own position must be compared too.
  background_->transform().SetPosition({-7.0f, 1.0f, 0.0f});
  runtime_.Frame(kFrame);
  EXPECT_EQ(background_->transform().Position().x, 4.0f);
  EXPECT_EQ(background_->transform().Position().y, 2.0f);
  // At half scale the picture is 27 high, less than the view, so it must grow back.
  background_->transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  runtime_.Frame(kFrame);
  EXPECT_EQ(background_->transform().LocalScale().x, 1.0f) << "grown back to cover the view";
}

TEST_F(LiveFit, CornerButtonsStayInTheStripAboveTheLevel) {
  for (const auto& [w, h] : {std::pair{800, 600}, {1280, 720}, {1920, 1080}, {2560, 1080}, {1024, 768}}) {
    Resize(w, h);
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    // WorldToScreenPoint measures y from the bottom of the screen and the layout from the top, so
    // the height is subtracted to compare the two.
    const float levelTop = static_cast<float>(h) - camera_->WorldToScreenPoint({0.0f, 13.0f, 0.0f}).y;
    const auto layout = platform::CanvasLayout::Build(runtime_, w, h);
    // Right edge of the button before. The loop follows the order in which the buttons were added
    // to the layout, so each must start at or beyond its predecessor's end; the first is held to
    // the screen's left edge.
    float right = 0.0f;
    for (const char* name : {"home", "restart"}) {
      // A button absent from the layout gives null, and the assertion ends the test before it is
      // dereferenced.
      const auto* e = layout.Find(*runtime_.Find(name));
      ASSERT_NE(e, nullptr);
      EXPECT_GE(e->rect.y, 0.0f);
      EXPECT_LE(e->rect.y + e->rect.height, levelTop + 0.5f) << name << " over the level";
      EXPECT_GE(e->rect.x, right) << name << " overlaps its neighbour";
      right = e->rect.x + e->rect.width;
    }
  }
}

// The placement is redone only when something it reads changes: a camera that refits or
// moves after the buttons were placed must still move them.
TEST(HudLayout, ButtonsFollowTheCameraAfterTheyWerePlaced) {
  platform::Runtime runtime;
  runtime.Display().SetSize(1280, 720);
  auto& cameraObject = runtime.CreateGameObject("camera");
  cameraObject.SetTag(platform::Camera::kMainCameraTag);
  auto& camera = cameraObject.AddComponent<platform::Camera>();
  // The view's top is at 16, 3 above the level, so the band is 3 / 32 of 720 = 67.5 pixels. The
  // scaler matches by width, 1280 / 1920, which makes it 101.25 canvas units.
  camera.SetOrthographicSize(16.0f);
  auto& canvas = runtime.CreateGameObject("canvas");
  auto& scaler = canvas.AddComponent<platform::CanvasScaler>();
  auto& hud = canvas.AddComponent<HudLayout>();
  hud.scaler = &scaler;
  auto& button = runtime.CreateGameObject("home", &canvas).AddComponent<platform::RectTransform>();
  hud.cornerButtons.push_back(&button);
  // Recomputes the size from the camera and scaler as they are at the call, so the same lambda
  // serves after each change. Dividing by the scale factor turns pixels into canvas units, the
  // unit of the button's size.
  const auto expectedSize = [&] {
    const auto& screen = runtime.Display();
    const float band = (static_cast<float>(screen.Height()) - camera.WorldToScreenPoint({0.0f, 13.0f, 0.0f}).y) /
                       scaler.ScaleFactor(screen.Width(), screen.Height());
    return HudLayout::ButtonSizeFor(band);
  };

  runtime.Frame(kFrame);
  const float first = button.Size().x;
  EXPECT_EQ(first, expectedSize());
  // Now the band is 4 / 34 of 720 = 84.7 pixels, or about 127 canvas units.
  camera.SetOrthographicSize(17.0f);
  runtime.Frame(kFrame);
  EXPECT_GT(button.Size().x, first) << "a taller view leaves a wider band";
  EXPECT_EQ(button.Size().x, expectedSize());
  const float refitted = button.Size().x;
  // With the size still 17, moving down by 1 puts the view's top at 16 and cuts the band to 3 / 34
  // of 720 = 63.5 pixels. Only the position changes, so a check on the camera's size alone would
  // miss it.
  cameraObject.transform().SetPosition({0.0f, -1.0f, 0.0f});
  runtime.Frame(kFrame);
  EXPECT_LT(button.Size().x, refitted) << "a lower camera leaves a thinner band";
  EXPECT_EQ(button.Size().x, expectedSize());
  // The offset depends on the button's size, so it has to be redone whenever the size is; negative
  // y is downwards from the anchor.
  EXPECT_EQ(button.AnchoredPosition().y, -(HudLayout::kMargin + button.Size().x * 0.5f));
}

// Between the two limits the button takes the band less one margin above and one below.
TEST(HudLayout, ButtonsGrowWithTheBandUpToTheirSize) {
  EXPECT_EQ(HudLayout::ButtonSizeFor(500.0f), HudLayout::kMaxButton);
  EXPECT_EQ(HudLayout::ButtonSizeFor(100.0f), 100.0f - 2.0f * HudLayout::kMargin);
  EXPECT_EQ(HudLayout::ButtonSizeFor(10.0f), HudLayout::kMinButton);
}

TEST(ScrollTexture, OffsetIsSpeedTimesGameTime) {
  platform::Runtime runtime;
  auto& o = runtime.CreateGameObject("bg");
  auto& renderer = o.AddComponent<platform::Renderer>();
  auto& scroll = o.AddComponent<ScrollTexture>();
  scroll.scrollX = 0.0f;
  scroll.scrollY = -0.05f;
  // 20 seconds at -0.05 give -1. The offset is not wrapped into 0 to 1.
  runtime.RunFor(platform::Seconds{20.0}, kFrame);
  EXPECT_NEAR(renderer.material().mainTextureOffset.x, 0.0f, 1e-6f);
  EXPECT_NEAR(renderer.material().mainTextureOffset.y, -1.0f, 1e-4f);
  scroll.scrollY = 0.05f;  // absolute, as if it had applied from the start
  // The new speed applies to the whole elapsed time: 0.05 * 20.0167 = 1.0008. Adding up frame by
  // frame would have left the offset near -1.
  runtime.Frame(kFrame);
  EXPECT_NEAR(renderer.material().mainTextureOffset.y, 1.0f, 1e-3f);
}

TEST(ScrollTexture, FramesNobodyDrawsLeaveTheOffsetToTheNextDrawnOne) {
  platform::Runtime runtime;
  auto& o = runtime.CreateGameObject("bg");
  auto& renderer = o.AddComponent<platform::Renderer>();
  auto& scroll = o.AddComponent<ScrollTexture>();
  scroll.scrollY = -0.05f;
  // Game time still advances while drawing is off; only the write to the material is skipped.
  runtime.DrawFrames(false);
  runtime.RunFor(platform::Seconds{20.0}, kFrame);
  EXPECT_EQ(renderer.material().mainTextureOffset.y, 0.0f);
  runtime.DrawFrames(true);
  runtime.Frame(kFrame);
  // One drawn frame covers the 20 undrawn seconds and its own 1/60, giving about -1.0008.
  EXPECT_NEAR(renderer.material().mainTextureOffset.y, -0.05f * (20.0f + 1.0f / 60.0f), 1e-4f);
}

TEST(Rotate, TurnsAHundredDegreesASecondAboutY) {
  platform::Runtime runtime;
  auto& o = runtime.CreateGameObject("o");
  // Starting from 30 shows that the turn is added to the existing rotation: 30 + 100 = 130.
  o.transform().SetEulerAngles({0.0f, 30.0f, 0.0f});
  o.AddComponent<Rotate>();
  runtime.RunFor(platform::Seconds{1.0}, kFrame);
  EXPECT_NEAR(o.transform().EulerAngles().y, 130.0f, 1e-3f);
}

TEST(AutoDestroy, RemovesItsTreeAfterItsTime) {
  platform::Runtime runtime;
  auto& o = runtime.CreateGameObject("effect");
  runtime.CreateGameObject("child", &o);
  // Set after the component is added but before a frame runs, so the delay must not be fixed at
  // the moment of adding.
  o.AddComponent<AutoDestroy>().timeDestroy = 0.5f;
  runtime.RunFor(platform::Seconds{0.48}, kFrame);
  EXPECT_NE(runtime.Find("effect"), nullptr);
  // The two runs make 0.53 seconds, just past the 0.5 limit, while the first stopped just short of
  // it.
  runtime.RunFor(platform::Seconds{0.05}, kFrame);
  EXPECT_EQ(runtime.Find("effect"), nullptr);
  EXPECT_EQ(runtime.Find("child"), nullptr);
}

TEST(ShowFps, FormatsTheSmoothedFrameTime) {
  // 1 / 0.0166 is 60.24, shown as a whole number of frames per second.
  EXPECT_EQ(ShowFps::Format(0.0166f), "16.6 ms (60 fps)");
  EXPECT_EQ(ShowFps::Format(0.05f), "50.0 ms (20 fps)");
}

TEST(ShowFps, DrawsRedAcrossTheTopScaledByTheScreenHeight) {
  platform::Runtime runtime;
  runtime.Display().SetSize(1920, 1080);
  platform::RecordingGui gui;
  runtime.SetGui(&gui);
  auto& fps = runtime.CreateGameObject("fps").AddComponent<ShowFps>();
  // Checked before any frame, so adding the component is enough to set the target rate.
  EXPECT_EQ(runtime.App().TargetFrameRate(), 60);
  // The shown time is smoothed over frames; two seconds let it settle at 1/60.
  runtime.RunFor(platform::Seconds{2.0}, kFrame);
  ASSERT_FALSE(gui.Labels().empty());
  // The recorder keeps labels from earlier frames too, so the last one is the most recent.
  const auto& label = gui.Labels().back();
  EXPECT_EQ(label.style.fontSize, 21);
  EXPECT_EQ(label.rect.width, 1920.0f);
  EXPECT_EQ(label.rect.height, 21.0f);
  EXPECT_EQ(label.style.color, platform::Color::Red());
  EXPECT_NEAR(fps.deltaTime, 1.0f / 60.0f, 1e-4f);
  EXPECT_EQ(label.text, "16.7 ms (60 fps)");
}

TEST(ShowFps, SplitsTheFrameOnASecondLineWhereFramesAreMeasured) {
  platform::Runtime runtime;
  runtime.Display().SetSize(1280, 720);
  platform::RecordingGui gui;
  runtime.SetGui(&gui);
  auto& fps = runtime.CreateGameObject("fps").AddComponent<ShowFps>();
  runtime.MeasureFrames(true);
  using std::chrono::microseconds;
  // A reference into the runtime, so the values written below are what the following frames read.
  platform::FrameBudget& budget = runtime.LastFrameBudget();
  budget.update = microseconds(200);
  budget.physics = microseconds(100);
  budget.drawList = microseconds(50);
  budget.present = microseconds(3000);
  // Nothing else writes the budget here, so the smoothing settles on these values.
  runtime.RunFor(platform::Seconds{2.0}, kFrame);
  // The budget is in microseconds and the split in milliseconds: 200 becomes 0.2 and 3000 becomes
  // 3.0.
  EXPECT_NEAR(fps.split.update, 0.2, 1e-4);
  EXPECT_NEAR(fps.split.present, 3.0, 1e-3);
  // Drops the labels of the settling frames, so the count below is that of a single frame.
  gui.Clear();
  runtime.Frame(kFrame);
  ASSERT_EQ(gui.Labels().size(), 2u);
  EXPECT_EQ(gui.Labels()[0].text, "16.7 ms (60 fps)");
  EXPECT_EQ(gui.Labels()[1].text, "update 0.20  physics 0.10  draw list 0.05  present 3.00 ms");
  EXPECT_EQ(gui.Labels()[1].rect.y, gui.Labels()[0].rect.height) << "the line below the first";
}

}  // namespace
}  // namespace tandem
