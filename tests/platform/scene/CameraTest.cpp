/*
 * Checks the orthographic camera's mapping between screen pixels and world points, and how the
 * main camera is chosen. A table of cases runs through one parameterised test that converts in
 * both directions, so each row pins both formulas. The other tests build a fresh Runtime, whose
 * display size and list of cameras are the state the camera reads when it is asked.
 */
#include "platform/scene/Camera.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/GameObject.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Screen.h"

namespace tandem::platform {
namespace {

// One row of the table: screen and world name the same point, so either can be the input and the
// other the expected result. Screen y grows upwards from the bottom edge, and size is half the
// height of the view in world units.
struct ConversionCase {
  const char* name;
  int width;
  int height;
  float size;
  Vector3 cameraPosition;
  Vector3 screen;
  Vector3 world;
};

class CameraConversion : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(CameraConversion, MapsScreenToWorldAndBack) {
  const ConversionCase& c = GetParam();
  Runtime runtime;
  runtime.Display().SetSize(c.width, c.height);
  GameObject& object = runtime.CreateGameObject("camera");
  object.transform().SetPosition(c.cameraPosition);
  Camera& camera = object.AddComponent<Camera>();
  camera.SetOrthographicSize(c.size);

  // At 1024 x 768 and size 13, pixel (256, 192) lies a quarter of the view left of and below the
  // centre. The view is 34.667 by 26 units, which gives (-8.667, -6.5).
  const Vector3 world = camera.ScreenToWorldPoint(c.screen);
  EXPECT_NEAR(world.x, c.world.x, 1e-3f);
  EXPECT_NEAR(world.y, c.world.y, 1e-3f);
  EXPECT_NEAR(world.z, c.world.z, 1e-3f);

  const Vector3 screen = camera.WorldToScreenPoint(c.world);
  // The tolerance is wider here because these are pixels: at 720 pixels for 26 units, an error in
  // world units grows about 28 times.
  EXPECT_NEAR(screen.x, c.screen.x, 1e-2f);
  EXPECT_NEAR(screen.y, c.screen.y, 1e-2f);
  EXPECT_NEAR(screen.z, c.screen.z, 1e-3f);
}

// Half width of a 16:9 view with half height 13: 13 * 16 / 9.
constexpr float kWide = 23.111111f;

// The last row has the camera at z -10: a screen z of 10 is the distance in front of it and lands
// on world z 0. The row names become test names, so they must stay unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Screens, CameraConversion,
    ::testing::Values(
        ConversionCase{"Wide_BottomRightCorner", 1280, 720, 13, {}, {1280, 0, 0}, {kWide, -13, 0}},
        ConversionCase{"Wide_TopLeftCorner", 1280, 720, 13, {}, {0, 720, 0}, {-kWide, 13, 0}},
        ConversionCase{"Wide_CentreIsCameraPosition", 1920, 1080, 13, {4, -2, 0}, {960, 540, 0}, {4, -2, 0}},
        ConversionCase{"Wide_OffsetCameraShiftsCorner", 1920, 1080, 13, {10, -3, 0}, {0, 0, 0}, {10 - kWide, -16, 0}},
        ConversionCase{"FourByThree_TopRight", 1024, 768, 13, {}, {1024, 768, 0}, {17.333333f, 13, 0}},
        ConversionCase{"FourByThree_Quarter", 1024, 768, 13, {}, {256, 192, 0}, {-8.666667f, -6.5f, 0}},
        ConversionCase{"TwoByOne_RightEdgeMiddle", 2000, 1000, 13, {}, {2000, 500, 0}, {26, 0, 0}},
        ConversionCase{"DefaultSizeFive_Portrait", 720, 1280, 5, {}, {720, 1280, 0}, {2.8125f, 5, 0}},
        ConversionCase{"DepthIsDistanceFromCamera", 1280, 720, 13, {0, 0, -10}, {640, 360, 10}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ConversionCase>& param) { return std::string(param.param.name); });

TEST(Camera, DefaultsToSizeFive) {
  Runtime runtime;
  const Camera& camera = runtime.CreateGameObject("camera").AddComponent<Camera>();
  EXPECT_FLOAT_EQ(camera.OrthographicSize(), 5.0f);
}

// The camera is made before the display gets its size, and the size then changes under it. The
// right edge moves from 13 * 16 / 9 to 13 * 4 / 3, so a cached aspect ratio would fail here.
TEST(Camera, ConversionFollowsTheDisplaySizeAtCallTime) {
  Runtime runtime;
  Camera& camera = runtime.CreateGameObject("camera").AddComponent<Camera>();
  camera.SetOrthographicSize(13);
  runtime.Display().SetSize(1280, 720);
  EXPECT_NEAR(camera.ScreenToWorldPoint({1280, 0, 0}).x, kWide, 1e-3f);
  runtime.Display().SetSize(1024, 768);
  EXPECT_NEAR(camera.ScreenToWorldPoint({1024, 0, 0}).x, 17.333333f, 1e-3f);
}

TEST(CameraMain, PrefersTheTaggedCameraOverEarlierOnes) {
  Runtime runtime;
  Camera& first = runtime.CreateGameObject("first").AddComponent<Camera>();
  GameObject& tagged = runtime.CreateGameObject("main");
  tagged.SetTag("MainCamera");
  Camera& main = tagged.AddComponent<Camera>();

  EXPECT_EQ(Camera::Main(runtime), &main);
  tagged.SetActive(false);
  EXPECT_EQ(Camera::Main(runtime), &first) << "an inactive tagged camera falls back to the first active one";
  first.SetEnabled(false);
  EXPECT_EQ(Camera::Main(runtime), nullptr);
}

// Main searches the runtime's own list of cameras: a camera freed with its object must
// leave it (under the sanitizers a stale entry is a use after free), and one made later
// must join it.
TEST(CameraMain, FollowsCamerasDestroyedAndMadeLater) {
  Runtime runtime;
  GameObject& old = runtime.CreateGameObject("old");
  old.SetTag("MainCamera");
  old.AddComponent<Camera>();
  runtime.Destroy(old);
  EXPECT_EQ(Camera::Main(runtime), nullptr) << "destroyed, not yet freed";
  runtime.Frame(Seconds{0.02});
  EXPECT_EQ(Camera::Main(runtime), nullptr) << "freed";
  Camera& later = runtime.CreateGameObject("later").AddComponent<Camera>();
  EXPECT_EQ(Camera::Main(runtime), &later);
}

}  // namespace
}  // namespace tandem::platform
