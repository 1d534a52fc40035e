/*
 * Checks which polygons are accepted as Box2D shapes, the exact message for each refusal, and
 * where the centroid lies. One parameterised test runs the whole table of shapes; a case without a
 * problem text must pass and come out counter-clockwise. Two further tests compare the centroid
 * with and without an area to weigh by.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "levelfile/PolygonCheck.h"

namespace tandem {
namespace {

using platform::Vector2;

struct PolygonCase {
  const char* what;
  std::vector<Vector2> vertices;
  std::optional<std::string> problem;
};

// GoogleTest finds this by its name and prints the short label instead of the raw bytes of the
// case.
void PrintTo(const PolygonCase& c, std::ostream* out) { *out << c.what; }

class PolygonChecks : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(PolygonChecks, AcceptsWhatBox2DTakesAndNamesTheFaultOtherwise) {
  // A copy, because Check may change the order of the vertices. The clockwise square starts with a
  // signed area of -1 and must have a positive one after the call.
  std::vector<Vector2> vertices = GetParam().vertices;
  EXPECT_EQ(PolygonCheck::Check(vertices), GetParam().problem);
  if (!GetParam().problem) {
    EXPECT_GT(PolygonCheck::SignedArea(vertices), 0.0);
  }
}

// Messages count vertices from 1 in the order listed, even for a clockwise list: in the last case
// (1, 0) is still vertex 4, and its neighbours are named as 5 and 3. The sliver's edges are all 5
// units or longer, but its area is only 10 * 0.00001 / 2 = 0.00005. In "vertex on an edge" the
// corner (1, 0) is about 0.0005 units off the line and still counts as lying on it.
INSTANTIATE_TEST_SUITE_P(
    Shapes, PolygonChecks,
    ::testing::Values(
        PolygonCase{"triangle", {{0, 0}, {1, 0}, {0, 1}}, std::nullopt},
        PolygonCase{"clockwise square", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, std::nullopt},
        PolygonCase{"octagon",
                    {{2, 0},
                     {1.4f, 1.4f},
                     {0, 2},
                     {-1.4f, 1.4f},
                     {-2, 0},
                     {-1.4f, -1.4f},
                     {0, -2},
                     {1.4f, -1.4f}},
                    std::nullopt},
        PolygonCase{"far from the origin", {{900, 900}, {901, 900}, {900, 901}}, std::nullopt},
        PolygonCase{"nine corners",
                    {{2, 0},
                     {1.5f, 1.3f},
                     {0.3f, 2},
                     {-1, 1.7f},
                     {-2, 0.6f},
                     {-1.9f, -0.7f},
                     {-1, -1.7f},
                     {0.3f, -2},
                     {1.5f, -1.3f}},
                    "polygon has 9 vertices; Box2D takes 3 to 8"},
        PolygonCase{"two points", {{0, 0}, {1, 0}}, "polygon has 2 vertices; Box2D takes 3 to 8"},
        PolygonCase{"repeated vertex",
                    {{0, 0}, {1, 0}, {1, 0}, {0, 1}},
                    "polygon edge from vertex 2 to 3 is shorter than 0.005 units"},
        PolygonCase{"closing edge too short",
                    {{0, 0}, {1, 0}, {0, 1}, {0.001f, 0}},
                    "polygon edge from vertex 4 to 1 is shorter than 0.005 units"},
        PolygonCase{"all in a line", {{0, 0}, {1, 0}, {2, 0}}, "polygon has no area"},
        PolygonCase{"sliver", {{0, 0}, {10, 0}, {5, 0.00001f}}, "polygon has no area"},
        PolygonCase{"dent", {{0, 0}, {4, 0}, {2, 1}, {4, 3}, {0, 3}}, "polygon is not convex"},
        // Every turn of a five-pointed star goes the same way; only the crossing shows.
        PolygonCase{"star",
                    {{0, 2}, {1.2f, -1.6f}, {-1.9f, 0.6f}, {1.9f, 0.6f}, {-1.2f, -1.6f}},
                    "polygon is not convex"},
        PolygonCase{"vertex on an edge",
                    {{0, 0}, {1, 0}, {2, 0.001f}, {2, 2}, {0, 2}},
                    "polygon vertex 2 lies on the line through vertices 1 and 3"},
        PolygonCase{"clockwise vertex on an edge",
                    {{0, 2}, {2, 2}, {2, 0}, {1, 0}, {0, 0}},
                    "polygon vertex 4 lies on the line through vertices 5 and 3"}));

TEST(PolygonCentroid, IsTheCentreOfTheAreaNotTheMeanOfTheVertices) {
  // Extra vertices crowd one end of the square; the area's centre stays in the middle.
  const std::vector<Vector2> square = {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}};
  // Only y tells the two apart: the mean of the five vertices is (1, 0.8), the centre of the area
  // (1, 1).
  const Vector2 centre = PolygonCheck::Centroid(square);
  EXPECT_FLOAT_EQ(centre.x, 1.0f);
  EXPECT_FLOAT_EQ(centre.y, 1.0f);
}

TEST(PolygonCentroid, FallsBackToTheMeanWithoutArea) {
  // With an area of zero there is nothing to divide by, so the result is the mean, (0 + 2 + 4) / 3
  // = 2.
  const Vector2 centre = PolygonCheck::Centroid({{0, 0}, {2, 0}, {4, 0}});
  EXPECT_FLOAT_EQ(centre.x, 2.0f);
  EXPECT_FLOAT_EQ(centre.y, 0.0f);
}

}  // namespace
}  // namespace tandem
