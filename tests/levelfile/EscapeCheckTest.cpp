#include "levelfile/EscapeCheck.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "levelfile/LevelCheck.h"
#include "support/LevelSketch.h"
#include "support/SourceTree.h"

namespace tandem {
namespace {

using test::LevelSketch;

/// A floor 30 wide with its top at y = -10; the characters stand on it.
LevelSketch Room() {
  LevelSketch sketch;
  sketch.Ground({0.0f, -11.0f}, {30.0f, 2.0f});
  return sketch;
}

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
struct Layout {
  const char* name;
  std::function<void(LevelSketch&)> add;
  bool wayOut;
};

class EscapeCheckLayouts : public ::testing::TestWithParam<Layout> {};

TEST_P(EscapeCheckLayouts, FindsAnOpenEdgeAndOnlyThat) {
  LevelSketch sketch = Room();
  GetParam().add(sketch);
  EXPECT_EQ(EscapeCheck::FindWayOut(sketch.Build()).has_value(), GetParam().wayOut);
}

INSTANTIATE_TEST_SUITE_P(
    Levels, EscapeCheckLayouts,
    ::testing::Values(
        Layout{"open_floor_ends", [](LevelSketch&) {}, true},
        Layout{"high_walls", [](LevelSketch& s) { s.Ground({-15.5f, -4.0f}, {1.0f, 12.0f}).Ground({15.5f, -4.0f}, {1.0f, 12.0f}); },
               false},
        // A wall lower than a jump is no wall.
        Layout{"low_wall_on_one_side",
               [](LevelSketch& s) { s.Ground({-15.5f, -4.0f}, {1.0f, 12.0f}).Ground({15.5f, -9.0f}, {1.0f, 2.0f}); }, true},
        // Spikes under the open ends kill before a character gets out.
        Layout{"barriers_below_the_ends",
               [](LevelSketch& s) {
                 s.Barrier({-19.0f, -11.0f}, {8.0f, 2.0f}).Barrier({19.0f, -11.0f}, {8.0f, 2.0f});
                 s.Ground({-23.5f, -4.0f}, {1.0f, 20.0f}).Ground({23.5f, -4.0f}, {1.0f, 20.0f});
               },
               false},
        // A plant is drawn, not felt: plants where the walls would be keep nobody in.
        Layout{"plants_where_walls_would_be",
               [](LevelSketch& s) {
                 s.Add(LevelObjectKind::Plant, {-15.5f, -4.0f}, {1.0f, 12.0f});
                 s.Add(LevelObjectKind::Plant, {15.5f, -4.0f}, {1.0f, 12.0f});
               },
               true},
        // Walls that are not upright boxes: each must close its edge where its outline
        // lies, not where an unturned box of its size would.
        Layout{"walls_turned_upright",
               [](LevelSketch& s) {
                 for (const float x : {-15.5f, 15.5f}) s.Add(LevelObjectKind::Ground, {x, -4.0f}, {12.0f, 1.0f}).shape.angle = 90.0f;
               },
               false},
        Layout{"round_walls",
               [](LevelSketch& s) {
                 for (const float x : {-44.0f, 44.0f}) {
                   LevelShape& shape = s.Add(LevelObjectKind::Ground, {x, -4.0f}, {}).shape;
                   shape.kind = LevelShape::Kind::Circle;
                   shape.radius = 30.0f;
                 }
               },
               false},
        Layout{"slanted_polygon_walls",
               [](LevelSketch& s) {
                 for (const float side : {-1.0f, 1.0f}) {
                   LevelShape& shape = s.Add(LevelObjectKind::Ground, {side * 15.5f, -4.0f}, {}).shape;
                   shape.kind = LevelShape::Kind::Polygon;
                   shape.vertices = {{-1.0f, -7.0f}, {1.0f, -7.0f}, {1.0f, 7.0f}, {-1.0f, 7.0f}};
                   shape.angle = -side * 10.0f;  // the feet lean in over the floor's ends
                 }
               },
               false},
        Layout{"portals_at_both_ends",
               [](LevelSketch& s) {
                 s.Add(LevelObjectKind::Portal, {-15.5f, -8.0f}, {1.0f, 4.0f}, PortalSettings{true});
                 s.Add(LevelObjectKind::Portal, {15.5f, -8.0f}, {1.0f, 4.0f}, PortalSettings{false});
               },
               false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(EscapeCheck, TheLevelCheckWarnsButPasses) {
  std::ostringstream out;
  const int code = LevelCheck::Run({tandem::testing::TestData() + "/levels/open-edge.tmj"}, out);
  EXPECT_EQ(code, LevelCheck::kAllGood);
  EXPECT_NE(out.str().find("warning open-edge.tmj: a character can get out of the level near"), std::string::npos)
      << out.str();
}

}  // namespace
}  // namespace tandem
