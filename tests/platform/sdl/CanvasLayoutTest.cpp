/*
 * Builds small canvas trees in a Runtime, lays them out for a given screen size and checks the
 * resulting pixel rectangles and their drawing order. Positions are set in canvas units measured
 * upwards from the anchor, while the resulting rectangles hold the top-left corner in pixels
 * measured downwards, so expected y values are flipped. Each layout is computed from the objects
 * as they are at that moment, so a test arranges its tree first and builds afterwards.
 */
#include "platform/sdl/CanvasLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/scene/Runtime.h"
#include "platform/scene/Transform.h"

namespace tandem::platform {
namespace {

// The expected values are rounded to four decimals, so a hundredth of a pixel is allowed.
void ExpectRect(const ScreenRect& actual, const ScreenRect& expected) {
  constexpr float kTolerance = 0.01f;
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
  EXPECT_NEAR(actual.width, expected.width, kTolerance);
  EXPECT_NEAR(actual.height, expected.height, kTolerance);
}

/// A 1920 x 1080 reference canvas matched on height, with a 200 x 200 button anchored
/// to each lower corner 150 units in from both edges.
class ControlsLayout : public ::testing::Test {
 protected:
  // A match value of 1 makes height alone decide the scale; width then only changes how many units
  // wide the canvas is.
  ControlsLayout() {
    canvas_.AddComponent<Canvas>();
    canvas_.AddComponent<CanvasScaler>().SetMatchWidthOrHeight(1.0f);
    AddCorner("left", {0.0f, 0.0f}, {150.0f, 150.0f});
    AddCorner("jump", {1.0f, 0.0f}, {-150.0f, 150.0f});
  }

  // Using one point for both anchors pins the rectangle to a corner, so its size stays as set and
  // does not stretch with the canvas. The offset is signed: -150 from the right edge leads
  // inwards.
  GameObject& AddCorner(const std::string& name, Vector2 anchor, Vector2 position) {
    GameObject& object = runtime_.CreateGameObject(name, &canvas_);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetSize({200.0f, 200.0f});
    rect.SetAnchoredPosition(position);
    return object;
  }

  // The name must belong to an existing object, because the result of the lookup is dereferenced.
  // EXPECT is used since ASSERT cannot return from a function with a result; the empty rectangle
  // then avoids reading through null. The rectangle is returned by value because the layout is
  // local.
  [[nodiscard]] ScreenRect RectOf(const std::string& name, int width, int height) const {
    const CanvasLayout layout = CanvasLayout::Build(runtime_, width, height);
    const CanvasLayout::Element* element = layout.Find(*runtime_.Find(name));
    EXPECT_NE(element, nullptr) << name;
    return element != nullptr ? element->rect : ScreenRect{};
  }

  // Must stay declared before canvas_, whose initializer uses it: members are initialized in
  // declaration order.
  Runtime runtime_;
  GameObject& canvas_ = runtime_.CreateGameObject("canvas");
};

struct ScreenCase {
  const char* name;
  int width;
  int height;
  ScreenRect left;
  ScreenRect jump;
};

// Adds the parameter through WithParamInterface because ControlsLayout already derives from Test;
// TestWithParam would bring in a second Test base.
class ControlsOnScreens : public ControlsLayout, public ::testing::WithParamInterface<ScreenCase> {};

// At the reference size the left button's corner is at x = 150 - 100 = 50 and y = 1080 - 150 - 100
// = 830. At 1024 x 768 everything shrinks by 768 / 1080, so x = 50 * 0.7111 = 35.56 and y = 768 -
// 250 * 0.7111 = 590.22. The jump button's x is measured from the right: 1024 - 177.78 = 846.22.
TEST_P(ControlsOnScreens, ButtonsKeepTheirCornersAndScaleWithHeight) {
  const ScreenCase& c = GetParam();
  ExpectRect(RectOf("left", c.width, c.height), c.left);
  ExpectRect(RectOf("jump", c.width, c.height), c.jump);
}

// Scale = height / 1080. Left: centre (150, 150) units from the lower-left corner.
INSTANTIATE_TEST_SUITE_P(
    Shapes, ControlsOnScreens,
    ::testing::Values(
        // 4:3 at 1024 x 768: 0.7111 px per unit, the canvas is 1440 units wide.
        ScreenCase{"FourByThree", 1024, 768, {35.5556f, 590.2222f, 142.2222f, 142.2222f},
                   {846.2222f, 590.2222f, 142.2222f, 142.2222f}},
        // 2:1 at 1440 x 720: 0.6667 px per unit, the canvas is 2160 units wide.
        ScreenCase{"TwoByOne", 1440, 720, {33.3333f, 553.3333f, 133.3333f, 133.3333f},
                   {1273.3333f, 553.3333f, 133.3333f, 133.3333f}},
        ScreenCase{"Reference", 1920, 1080, {50.0f, 830.0f, 200.0f, 200.0f}, {1670.0f, 830.0f, 200.0f, 200.0f}}),
    [](const ::testing::TestParamInfo<ScreenCase>& param) { return std::string(param.param.name); });

TEST_F(ControlsLayout, LocalScaleShrinksAboutThePivotAndCarriesToChildren) {
  GameObject& popup = runtime_.CreateGameObject("popup", &canvas_);
  popup.AddComponent<RectTransform>().SetSize({800.0f, 400.0f});  // centred: 560..1360 x 340..740
  // Halves the popup about its centre (960, 540), giving 400 x 200 from (760, 440).
  popup.transform().SetLocalScale({0.5f, 0.5f, 1.0f});
  GameObject& close = runtime_.CreateGameObject("close", &popup);
  auto& closeRect = close.AddComponent<RectTransform>();
  closeRect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  closeRect.SetSize({100.0f, 100.0f});  // on the popup's top-right corner
  ExpectRect(RectOf("popup", 1920, 1080), {760.0f, 440.0f, 400.0f, 200.0f});
  // The popup's scaled top-right corner is (1160, 440). The button is centred there and halved to
  // 50 x 50, so it starts at (1135, 415); without the inherited scale it would be 100 x 100 around
  // (1360, 340).
  ExpectRect(RectOf("close", 1920, 1080), {1135.0f, 415.0f, 50.0f, 50.0f});
}

TEST_F(ControlsLayout, DrawingOrderIsCanvasOrderThenParentsBeforeChildren) {
  // Created before "back" but sorted after it, so creation order alone could not give the expected
  // result. The fixture's canvas sets no sorting order and falls between -1 and 5.
  GameObject& front = runtime_.CreateGameObject("front");
  front.AddComponent<Canvas>().SetSortingOrder(5);
  GameObject& overlay = runtime_.CreateGameObject("overlay", &front);
  overlay.AddComponent<RectTransform>();
  GameObject& back = runtime_.CreateGameObject("back");
  back.AddComponent<Canvas>().SetSortingOrder(-1);
  GameObject& hidden = runtime_.CreateGameObject("hidden", &canvas_);
  hidden.AddComponent<RectTransform>();
  // Stays active itself, so it shows that an inactive parent takes its whole subtree out of the
  // layout.
  runtime_.CreateGameObject("under-hidden", &hidden).AddComponent<RectTransform>();
  hidden.SetActive(false);

  const CanvasLayout layout = CanvasLayout::Build(runtime_, 1920, 1080);
  std::vector<std::string> order;
  for (const auto& e : layout.Elements()) order.push_back(e.object->Name());
  // The canvas objects are elements too, each ahead of its children; the siblings "left" and
  // "jump" follow in the order they were created.
  EXPECT_EQ(order, (std::vector<std::string>{"back", "canvas", "left", "jump", "front", "overlay"}));
}

}  // namespace
}  // namespace tandem::platform
