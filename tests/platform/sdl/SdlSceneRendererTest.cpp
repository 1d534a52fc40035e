#include "platform/sdl/SdlSceneRenderer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/scene/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Renderer.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/SpriteRenderer.h"
#include "platform/scene/Transform.h"
#include "platform/sdl/SdlImmediateGui.h"
#include "platform/sdl/SdlText.h"
#include "platform/sdl/SvgTextureCache.h"
#include "platform/sdl/SdlTestSupport.h"

namespace tandem::platform {
namespace {

using testing::SoftwareTarget;

// The order must match kNames below, which is indexed by the enum value.
enum class Shade { Red, Blue, Green, Magenta, Background, Other };

// Lets a failed comparison print the shade's name instead of a bare number.
std::ostream& operator<<(std::ostream& os, Shade s) {
  constexpr const char* kNames[] = {"red", "blue", "green", "magenta", "background", "other"};
  return os << kNames[static_cast<int>(s)];
}

/// A 200 x 100 pixel target with a camera at the origin showing 10 world units of
/// height: 10 pixels per world unit, world (0, 0) at pixel (100, 50).
class SceneDrawing : public ::testing::Test {
 protected:
  static constexpr int kWidth = 200;
  static constexpr int kHeight = 100;

  SceneDrawing() {
    testing::WriteRedBlueSvg(art_.Path(), "redblue");
    testing::WriteSvg(art_.Path(), "red", 10, 10, R"(<rect width="10" height="10" fill="#ff0000"/>)");
    // The runtime's screen has to be as large as the target, or world points would land on other
    // pixels than the tests expect.
    runtime_.Display().SetSize(kWidth, kHeight);
    GameObject& camera = runtime_.CreateGameObject("camera");
    camera.SetTag(Camera::kMainCameraTag);
    // Opaque black is what At reports as Background, so it must not be used for anything a test
    // wants to see drawn.
    camera.AddComponent<Camera>().SetBackgroundColor({0.0f, 0.0f, 0.0f, 1.0f});
  }

  // The point given is the sprite's centre, and size is in world units whatever the picture's own
  // size: the default 1 x 1 covers 10 x 10 pixels.
  SpriteRenderer& AddSprite(const std::string& picture, Vector3 at, Vector2 size = {1.0f, 1.0f}) {
    GameObject& object = runtime_.CreateGameObject(picture);
    object.transform().SetPosition(at);
    auto& sprite = object.AddComponent<SpriteRenderer>();
    sprite.SetSprite({picture});
    sprite.SetSize(size);
    return sprite;
  }

  void Draw() { renderer_.Draw(runtime_, &gui_); }

  // Wide limits allow for small rounding differences. A mixture matches none of them: half red
  // over black is about (128, 0, 0), which gives Other and so fails a test instead of passing as a
  // neighbour.
  [[nodiscard]] Shade At(int x, int y) const {
    const SDL_Color c = target_.Pixel(x, y);
    if (c.r > 200 && c.g < 60 && c.b < 60) return Shade::Red;
    if (c.b > 200 && c.r < 60 && c.g < 60) return Shade::Blue;
    if (c.g > 200 && c.r < 60 && c.b < 60) return Shade::Green;
    if (c.r > 200 && c.b > 200 && c.g < 60) return Shade::Magenta;
    if (c.r < 20 && c.g < 20 && c.b < 20) return Shade::Background;
    return Shade::Other;
  }

  // The order of these members matters. The cache needs the folder, the target and the warning
  // list, and the scene renderer needs the cache and the text, so each is built after what it uses
  // and destroyed before it.
  testing::TempFolder art_;
  Runtime runtime_;
  SoftwareTarget target_{kWidth, kHeight};
  std::vector<std::string> warnings_;
  SvgTextureCache cache_{target_.Renderer(), art_.Path(), SvgTextureCache::kDefaultCapacity,
                         [this](std::string_view m) { warnings_.emplace_back(m); }};
  SdlText text_{target_.Renderer()};
  SdlImmediateGui gui_;
  SdlSceneRenderer renderer_{target_.Renderer(), cache_, text_};
};

TEST_F(SceneDrawing, SpriteLandsAtItsWorldPointWithItsSize) {
  AddSprite("red", {3.0f, 2.0f});  // pixels 125..135 x 25..35
  Draw();
  // The centre is at x = 100 + 30 and y = 50 - 20. The outside samples keep at least a pixel away
  // from the edge, where filtering could mix the colours.
  EXPECT_EQ(At(130, 30), Shade::Red);
  EXPECT_EQ(At(126, 26), Shade::Red);
  EXPECT_EQ(At(134, 34), Shade::Red);
  EXPECT_EQ(At(123, 30), Shade::Background);
  EXPECT_EQ(At(137, 30), Shade::Background);
  EXPECT_EQ(At(130, 23), Shade::Background) << "world y grows up, screen y down";
  EXPECT_EQ(At(130, 37), Shade::Background);
}

TEST_F(SceneDrawing, SpriteFollowsTheCameraAndItsZoom) {
  GameObject& camera = *runtime_.Find("camera");
  // The camera's position is what appears at pixel (100, 50), so a sprite half a unit to its right
  // is centred 0.5 * 20 = 10 pixels further right.
  camera.transform().SetPosition({3.0f, 2.0f});
  // The orthographic size is half the visible height, so 2.5 fits 5 units into the 100 pixels.
  camera.GetComponent<Camera>()->SetOrthographicSize(2.5f);  // 20 px per unit
  AddSprite("red", {3.5f, 2.0f});                            // pixels 100..120 x 40..60
  Draw();
  EXPECT_EQ(At(110, 50), Shade::Red);
  EXPECT_EQ(At(102, 42), Shade::Red);
  EXPECT_EQ(At(97, 50), Shade::Background);
  EXPECT_EQ(At(123, 50), Shade::Background);
  EXPECT_EQ(At(110, 37), Shade::Background);
}

/// How a red-left, blue-right picture looks after a mirror or a turn.
struct Pose {
  const char* name;
  bool flipX;
  Vector3 scale;
  float rotationZ;
  /// Colour seen in each quarter of the picture's square.
  Shade topLeft, topRight, bottomLeft, bottomRight;
};

class SpritePose : public SceneDrawing, public ::testing::WithParamInterface<Pose> {};

TEST_P(SpritePose, MirrorsAndTurnsLikeTheWorld) {
  const Pose& pose = GetParam();
  SpriteRenderer& sprite = AddSprite("redblue", {0.0f, 0.0f}, {4.0f, 4.0f});  // pixels 80..120 x 30..70
  sprite.SetFlipX(pose.flipX);
  sprite.transform().SetLocalScale(pose.scale);
  // The turn applies to the already mirrored picture. With FlipX the red half is on the right, and
  // a quarter turn counter-clockwise then swings it to the top.
  sprite.transform().SetLocalEulerAngles({0.0f, 0.0f, pose.rotationZ});
  Draw();
  // Each sample lies 12 pixels from the centre both ways, well inside its quarter and clear of the
  // line where red meets blue.
  EXPECT_EQ(At(88, 38), pose.topLeft) << "top left";
  EXPECT_EQ(At(112, 38), pose.topRight) << "top right";
  EXPECT_EQ(At(88, 62), pose.bottomLeft) << "bottom left";
  EXPECT_EQ(At(112, 62), pose.bottomRight) << "bottom right";
}

constexpr Shade R = Shade::Red;
constexpr Shade B = Shade::Blue;
// The four shades in each row read top left, top right, bottom left, bottom right.
INSTANTIATE_TEST_SUITE_P(
    Poses, SpritePose,
    ::testing::Values(
        Pose{"Plain", false, {1, 1, 1}, 0.0f, R, B, R, B},
        Pose{"FlipX", true, {1, 1, 1}, 0.0f, B, R, B, R},
        Pose{"NegativeScale", false, {-1, 1, 1}, 0.0f, B, R, B, R},
        Pose{"FlipAndNegativeScaleCancel", true, {-1, 1, 1}, 0.0f, R, B, R, B},
        // Counter-clockwise a quarter: the red left side swings down.
        Pose{"QuarterTurnCounterClockwise", false, {1, 1, 1}, 90.0f, B, B, R, R},
        Pose{"QuarterTurnClockwise", false, {1, 1, 1}, -90.0f, R, R, B, B},
        Pose{"MirroredThenTurned", true, {1, 1, 1}, 90.0f, R, R, B, B}),
    [](const ::testing::TestParamInfo<Pose>& param) { return std::string(param.param.name); });

TEST_F(SceneDrawing, TiledSurfaceRepeatsAndShiftsByTheTextureOffset) {
  GameObject& object = runtime_.CreateGameObject("strip");
  auto& surface = object.AddComponent<Renderer>();
  surface.SetSize({16.0f, 4.0f});  // pixels 20..180 x 30..70
  Material& material = surface.material();
  material.texture = {"redblue"};
  material.textureScale = {4.0f, 1.0f};  // tiles of 40 px: red 20 px, blue 20 px
  material.mainTextureOffset = {1.25f, 0.0f};  // wraps to a quarter tile: 10 px to the left
  Draw();
  // Without the shift tile k starts at 20 + 40k; with it at 10 + 40k (clipped at 20).
  EXPECT_EQ(At(25, 50), Shade::Red) << "the cut first tile";
  // The cut tile runs from 10 to 50, red up to 30 and blue after it. Without the shift this pixel
  // would still be red, since the red half would cover 20 to 40.
  EXPECT_EQ(At(35, 50), Shade::Blue);
  EXPECT_EQ(At(55, 50), Shade::Red);
  EXPECT_EQ(At(75, 50), Shade::Blue);
  // The last tile starts at 10 + 40 * 4 = 170, so only ten pixels of its red half fit before the
  // surface ends at 180.
  EXPECT_EQ(At(175, 50), Shade::Red) << "the cut last tile";
  EXPECT_EQ(At(17, 50), Shade::Background) << "nothing drawn outside the surface";
  EXPECT_EQ(At(183, 50), Shade::Background);
}

// Fault pinned: tiles of a fractional pixel size each covered the pixel where they met
// only in part (and the rasterized picture left its last column part empty), so a
// one-pixel seam of the colour behind ran down the background at 800x600.
TEST_F(SceneDrawing, TilesOfFractionalSizeJoinWithoutSeams) {
  testing::WriteSvg(art_.Path(), "wide-red", 19, 10, R"(<rect width="19" height="10" fill="#ff0000"/>)");
  GameObject& object = runtime_.CreateGameObject("strip");
  object.transform().SetPosition({0.37f, 0.21f});
  auto& surface = object.AddComponent<Renderer>();
  surface.SetSize({16.3f, 7.7f});  // pixels 22.2..185.2 x 8.4..85.4
  Material& material = surface.material();
  material.texture = {"wide-red"};
  material.textureScale = {7.0f, 3.0f};  // tiles of 23.3 x 25.7 px
  material.mainTextureOffset = {0.41f, 0.13f};
  Draw();
  for (int x = 24; x <= 183; ++x) EXPECT_EQ(At(x, 47), Shade::Red) << "column " << x;
  for (int y = 10; y <= 84; ++y) EXPECT_EQ(At(100, y), Shade::Red) << "row " << y;
}

// Fault pinned: tiles whose shared edge fell between two pixels left a faint line of the
// clear colour down the middle of a repeated background (seen at 800 x 600).
TEST_F(SceneDrawing, TilesMeetingBetweenPixelsLeaveNoSeam) {
  GameObject& object = runtime_.CreateGameObject("wall");
  auto& surface = object.AddComponent<Renderer>();
  surface.SetSize({15.1f, 5.0f});  // 151 px wide: the tiles meet at x = 100 + 0.5 - 0.05
  Material& material = surface.material();
  material.texture = {"red"};
  // Two tiles each way give a seam in both directions. The rows are 25 pixels high and meet at y =
  // 50.
  material.textureScale = {2.0f, 2.0f};
  Draw();
  // Checks several columns on both sides of the join, so a seam is found whichever pixel it rounds
  // to.
  for (int x = 95; x <= 105; ++x) {
    EXPECT_EQ(At(x, 40), Shade::Red) << "column " << x;
    EXPECT_EQ(At(x, 50), Shade::Red) << "column " << x << " where the rows meet";
  }
  // The surface covers y 25 to 75, so this is the first row below it. Closing the gaps between
  // tiles must not push the outer edge outwards.
  EXPECT_EQ(At(150, 75), Shade::Background) << "the surface's own edge does not grow";
}

TEST_F(SceneDrawing, MissingPictureDrawsThePlaceholderAndWarnsOnce) {
  AddSprite("no-such-picture", {0.0f, 0.0f}, {4.0f, 4.0f});
  Draw();
  // The second draw asks for the same picture again, so a single warning shows that the failure is
  // not reported in each frame.
  Draw();
  bool magenta = false;
  // Looks along the middle row for any magenta pixel, so the test does not depend on the
  // placeholder's exact pattern.
  for (int x = 81; x < 120 && !magenta; ++x) magenta = At(x, 50) == Shade::Magenta;
  EXPECT_TRUE(magenta);
  ASSERT_EQ(warnings_.size(), 1u);
  EXPECT_NE(warnings_[0].find("no-such-picture.svg"), std::string::npos);
}

TEST_F(SceneDrawing, CanvasDrawsOverTheWorldWithFillFromTheLeft) {
  // With red everywhere behind it, a green pixel proves that the canvas came later, and red beside
  // the bar proves that nothing else was covered.
  AddSprite("red", {0.0f, 0.0f}, {20.0f, 10.0f});  // the whole screen
  GameObject& canvas = runtime_.CreateGameObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& bar = runtime_.CreateGameObject("bar", &canvas);
  auto& rect = bar.AddComponent<RectTransform>();
  rect.SetSize({100.0f, 20.0f});  // pixels 50..150 x 40..60 (no scaler: 1 px per unit)
  // No sprite is set, so the image shows as a plain rectangle in its colour.
  auto& image = bar.AddComponent<Image>();
  image.SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  // Half of the 100 pixel width is filled, from 50 to 100, which puts x = 95 inside and x = 105
  // outside.
  image.SetFillAmount(0.5f);
  Draw();
  EXPECT_EQ(At(55, 50), Shade::Green);
  EXPECT_EQ(At(95, 50), Shade::Green);
  EXPECT_EQ(At(105, 50), Shade::Red) << "past the filled half";
  EXPECT_EQ(At(55, 35), Shade::Red);
}

TEST_F(SceneDrawing, WithoutCameraClearsBlackAndStillDrawsTheCanvas) {
  runtime_.Destroy(*runtime_.Find("camera"));
  // Runs a frame so that the camera's removal is complete before the scene is drawn.
  runtime_.Frame(Seconds{1.0 / 60});
  // This sprite would cover the whole screen if the world were drawn, so black at (10, 10) shows
  // that it was left out.
  AddSprite("red", {0.0f, 0.0f}, {20.0f, 10.0f});
  GameObject& canvas = runtime_.CreateGameObject("canvas");
  canvas.AddComponent<Canvas>();
  GameObject& box = runtime_.CreateGameObject("box", &canvas);
  // With no anchors or position set, the box sits in the middle of the screen, on pixels 90..110 x
  // 40..60.
  box.AddComponent<RectTransform>().SetSize({20.0f, 20.0f});
  box.AddComponent<Image>().SetColor({0.0f, 1.0f, 0.0f, 1.0f});
  Draw();
  EXPECT_EQ(At(10, 10), Shade::Background);
  EXPECT_EQ(At(100, 50), Shade::Green);
}

}  // namespace
}  // namespace tandem::platform
