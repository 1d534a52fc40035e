/*
 * Checks where RectTransform places a rectangle, first inside a given parent rectangle, then
 * through a chain of parents up to the canvas, and finally how a canvas rectangle becomes screen
 * pixels. Canvas coordinates start at the lower left with y upwards, while screen rectangles start
 * at the upper left with y downwards.
 */
#include "platform/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "platform/ui/Canvas.h"
#include "platform/scene/Runtime.h"

namespace tandem::platform {
namespace {

constexpr CanvasRect kFullHd{{0.0F, 0.0F}, {1920.0F, 1080.0F}};

struct LayoutCase {
  // Becomes the test name, so it must be unique and hold only letters, digits and underscores.
  const char* name;
  CanvasRect parent;
  Vector2 anchorMin;
  Vector2 anchorMax;
  Vector2 pivot;
  // Added to the span between the anchors: it is the full size when the anchors coincide, and a
  // negative value leaves a margin when they are apart.
  Vector2 size;
  Vector2 anchoredPosition;
  CanvasRect expected;
};

class RectLayout : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesPivotFromAnchors) {
  const LayoutCase c = GetParam();
  Runtime runtime;
  auto& rect = runtime.CreateGameObject("rect").AddComponent<RectTransform>();
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetSize(c.size);
  rect.SetAnchoredPosition(c.anchoredPosition);
  // The results are compared exactly, so new cases should use numbers that floats can hold without
  // rounding.
  const CanvasRect laid = rect.RectIn(c.parent);
  EXPECT_EQ(laid.position, c.expected.position);
  EXPECT_EQ(laid.size, c.expected.size);
}

// StretchedWithMargin: the anchors span 1920x1080, and -40 each way leaves 1880x1040; the pivot at
// the middle, (960, 540), puts the lower left corner at 960 - 940 = 20 and 540 - 520 = 20.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectLayout,
    ::testing::Values(
        LayoutCase{"Centred", kFullHd, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {200, 100}, {0, 0},
                   {{860, 490}, {200, 100}}},
        LayoutCase{"CentredAndMoved", kFullHd, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F}, {200, 100}, {50, -20},
                   {{910, 470}, {200, 100}}},
        LayoutCase{"LowerLeftCorner", kFullHd, {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {{10, 20}, {100, 50}}},
        LayoutCase{"UpperRightCorner", kFullHd, {1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -10},
                   {{1810, 1020}, {100, 50}}},
        // A pivot off the anchor point shifts the rectangle, not the anchored point.
        LayoutCase{"CornerPivotAtCentre", kFullHd, {0.5F, 0.5F}, {0.5F, 0.5F}, {0, 1}, {200, 100}, {0, 0},
                   {{960, 440}, {200, 100}}},
        LayoutCase{"StretchedWithMargin", kFullHd, {0, 0}, {1, 1}, {0.5F, 0.5F}, {-40, -40}, {0, 0},
                   {{20, 20}, {1880, 1040}}},
        LayoutCase{"TopBar", kFullHd, {0, 1}, {1, 1}, {0.5F, 1}, {0, 100}, {0, 0}, {{0, 980}, {1920, 100}}},
        LayoutCase{"InsideOffsetParent", {{100, 200}, {400, 300}}, {0.5F, 0.5F}, {0.5F, 0.5F}, {0.5F, 0.5F},
                   {100, 100}, {0, 0}, {{250, 300}, {100, 100}}}),
    [](const ::testing::TestParamInfo<LayoutCase>& param) { return std::string(param.param.name); });

TEST(RectTransform, LaysOutThroughParentsUpToTheCanvas) {
  Runtime runtime;
  auto& canvasObject = runtime.CreateGameObject("canvas");
  canvasObject.AddComponent<Canvas>();
  // The canvas covers the screen whatever its own rectangle says.
  canvasObject.AddComponent<RectTransform>().SetAnchoredPosition({999, 999});
  auto& panelObject = runtime.CreateGameObject("panel", &canvasObject);
  auto& panel = panelObject.AddComponent<RectTransform>();
  panel.SetAnchors({0, 0}, {0, 0});
  panel.SetPivot({0, 0});
  panel.SetSize({400, 200});
  panel.SetAnchoredPosition({100, 50});
  // The panel spans (100, 50) to (500, 250). The label's upper right corner sits on the panel's,
  // so its lower left is (500 - 40, 250 - 20) = (460, 230). Any leak of the canvas's 999 offset
  // would show here.
  auto& label = runtime.CreateGameObject("label", &panelObject).AddComponent<RectTransform>();
  label.SetAnchors({1, 1}, {1, 1});
  label.SetPivot({1, 1});
  label.SetSize({40, 20});

  const CanvasRect laid = label.RectInCanvas(kFullHd);
  EXPECT_EQ(laid.position, (Vector2{460, 230}));
  EXPECT_EQ(laid.size, (Vector2{40, 20}));
}

TEST(CanvasRect, ConvertsToTopLeftScreenPixels) {
  const CanvasRect rect{{10, 20}, {100, 50}};
  // The top edge is at (20 + 50) * 0.5 = 35 pixels from the bottom, so y is 540 - 35 = 505 from
  // the top.
  EXPECT_EQ(rect.ToScreen(0.5F, 540), (ScreenRect{5, 505, 50, 25}));
  EXPECT_EQ(kFullHd.ToScreen(1.0F, 1080), (ScreenRect{0, 0, 1920, 1080}));
}

}  // namespace
}  // namespace tandem::platform
