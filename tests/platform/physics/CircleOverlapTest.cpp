#include "platform/physics/CircleOverlap.h"

#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace tandem::platform {
namespace {

b2Transform Pose(float x, float y, float radians) { return b2Transform(b2Vec2(x, y), b2Rot(radians)); }

b2PolygonShape Box(float halfWidth, float halfHeight) {
  b2PolygonShape box;
  box.SetAsBox(halfWidth, halfHeight);
  return box;
}

bool Box2DSays(b2Vec2 centre, float radius, const b2Shape& shape, const b2Transform& pose) {
  b2CircleShape circle;
  circle.m_p = centre;
  circle.m_radius = radius;
  b2Transform identity;
  identity.SetIdentity();
  return b2TestOverlap(&circle, 0, &shape, 0, identity, pose);
}

struct Case {
  std::string name;
  b2Vec2 centre;
  float radius;
  b2Transform pose;
  QuickOverlap expected;
};

// A 2 × 1 m box (with Box2D's 0.01 m skin) and a 0.5 m circle, seen from places whose
// answer is plain, and from places too close to the edge to call.
TEST(CircleOverlapTest, AnswersPlainCasesAndLeavesTheEdgeToBox2D) {
  const b2PolygonShape box = Box(1.0f, 0.5f);
  const Case cases[] = {
      {"centre inside", {0.2f, 0.1f}, 0.5f, Pose(0, 0, 0), QuickOverlap::kMeets},
      {"deep across the top edge", {0.0f, 0.8f}, 0.5f, Pose(0, 0, 0), QuickOverlap::kMeets},
      {"far above", {0.0f, 3.0f}, 0.5f, Pose(0, 0, 0), QuickOverlap::kMisses},
      {"just clear of the top edge", {0.0f, 1.02f}, 0.5f, Pose(0, 0, 0), QuickOverlap::kMisses},
      {"touching the skin of the top edge", {0.0f, 1.01f}, 0.5f, Pose(0, 0, 0), QuickOverlap::kTooClose},
      // Diagonally off a corner the distance is to the corner, not to either edge's line.
      {"off the corner, within both edge lines' reach", {1.4f, 0.9f}, 0.5f, Pose(0, 0, 0), QuickOverlap::kMisses},
      {"on the corner", {1.3f, 0.8f}, 0.5f, Pose(0, 0, 0), QuickOverlap::kMeets},
      {"box turned a quarter", {0.0f, 1.3f}, 0.5f, Pose(0, 0, b2_pi / 2), QuickOverlap::kMeets},
      {"box moved away", {0.0f, 0.0f}, 0.5f, Pose(10, 0, 0), QuickOverlap::kMisses},
      {"far from the origin, touching", {5000.0f, 1.01f}, 0.5f, Pose(5000, 0, 0), QuickOverlap::kTooClose},
      {"far from the origin, inside", {5000.0f, 0.0f}, 0.5f, Pose(5000, 0, 0), QuickOverlap::kMeets},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QuickOverlap quick = QuickCircleOverlap(c.centre, c.radius, box, c.pose);
    EXPECT_EQ(quick, c.expected);
    if (quick != QuickOverlap::kTooClose) {
      EXPECT_EQ(quick == QuickOverlap::kMeets, Box2DSays(c.centre, c.radius, box, c.pose));
    }
  }
}

TEST(CircleOverlapTest, CirclesMeetByTheSumOfTheirRadii) {
  b2CircleShape other;
  other.m_p = {1.0f, 0.0f};  // off its body's origin
  other.m_radius = 0.5f;
  const b2Transform pose = Pose(2.0f, 0.0f, 0.0f);
  // Its centre is 3 m from the query's.
  EXPECT_EQ(QuickCircleOverlap({0.0f, 0.0f}, 2.4f, other, pose), QuickOverlap::kMisses);
  EXPECT_EQ(QuickCircleOverlap({0.0f, 0.0f}, 2.5f, other, pose), QuickOverlap::kTooClose);
  EXPECT_EQ(QuickCircleOverlap({0.0f, 0.0f}, 2.6f, other, pose), QuickOverlap::kMeets);
  EXPECT_EQ(QuickCircleOverlap({3.0f, 0.0f}, 0.1f, other, pose), QuickOverlap::kMeets);
}

TEST(CircleOverlapTest, LeavesOtherShapesToBox2D) {
  b2EdgeShape edge;
  edge.SetTwoSided({-1.0f, 0.0f}, {1.0f, 0.0f});
  EXPECT_EQ(QuickCircleOverlap({0.0f, 0.0f}, 0.5f, edge, Pose(0, 0, 0)), QuickOverlap::kTooClose);
}

// The ground query takes the quick answer instead of Box2D's: any disagreement would
// change who stands on what. Random boxes, polygons and circles, turned and placed over
// the size of a level; half the circles anywhere near them, half within a hair of the
// distance where Box2D's answer turns, which is where rounding could make the two differ.
TEST(CircleOverlapTest, NeverDisagreesWithBox2DOverManyRandomPlacements) {
  std::mt19937 random(20261224);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  auto between = [&](float low, float high) { return low + (high - low) * unit(random); };
  int decided = 0;
  int nearTheTurn = 0;
  constexpr int kPlacements = 100000;
  for (int i = 0; i < kPlacements; ++i) {
    b2PolygonShape polygon;
    b2CircleShape circle;
    const b2Shape* shape = nullptr;
    b2Vec2 middle{};
    float extent = 0.0f;
    switch (i % 3) {
      case 0:
        polygon.SetAsBox(between(0.05f, 20.0f), between(0.05f, 5.0f), {between(-3, 3), between(-3, 3)}, between(-3, 3));
        if (i % 2 == 0) polygon.m_radius += between(0.0f, 0.3f);  // rounded edges
        middle = polygon.m_centroid;
        extent = 25.0f;
        shape = &polygon;
        break;
      case 1: {
        b2Vec2 points[6];
        for (int k = 0; k < 6; ++k) {
          const float angle = 2.0f * b2_pi * static_cast<float>(k) / 6.0f + between(-0.4f, 0.4f);
          const float reach = between(0.2f, 3.0f);
          points[k] = {reach * std::cos(angle), reach * std::sin(angle)};
        }
        polygon.Set(points, 6);
        middle = polygon.m_centroid;
        extent = 3.0f;
        shape = &polygon;
        break;
      }
      default:
        circle.m_p = {between(-1, 1), between(-1, 1)};
        circle.m_radius = between(0.05f, 3.0f);
        middle = circle.m_p;
        extent = 4.0f;
        shape = &circle;
        break;
    }
    const b2Transform pose = Pose(between(-600, 600), between(-100, 100), between(-4, 4));
    const float radius = between(0.01f, 2.0f);
    const b2Vec2 inside = b2Mul(pose, middle);
    b2Vec2 centre;
    if (i % 2 == 0) {
      const float spread = extent + 2.0f * radius;
      centre = inside + b2Vec2(between(-spread, spread), between(-spread, spread));
    } else {
      // Along a ray out of the shape, find where Box2D's answer turns, then step off it
      // by a micrometre to a centimetre, inwards or outwards.
      const float angle = between(-b2_pi, b2_pi);
      const b2Vec2 direction(std::cos(angle), std::sin(angle));
      float in = 0.0f;
      float out = 2.0f * extent + 2.0f * radius;
      for (int k = 0; k < 40; ++k) {
        const float mid = 0.5f * (in + out);
        (Box2DSays(inside + mid * direction, radius, *shape, pose) ? in : out) = mid;
      }
      const float step = std::pow(10.0f, between(-6.0f, -2.0f)) * (unit(random) < 0.5f ? -1.0f : 1.0f);
      centre = inside + (in + step) * direction;
      ++nearTheTurn;
    }
    const QuickOverlap quick = QuickCircleOverlap(centre, radius, *shape, pose);
    if (quick == QuickOverlap::kTooClose) continue;
    ++decided;
    ASSERT_EQ(quick == QuickOverlap::kMeets, Box2DSays(centre, radius, *shape, pose))
        << "placement " << i << ": centre " << centre.x << ", " << centre.y << " radius " << radius;
  }
  // The quick answer is worth having only if it decides nearly every placement that is
  // not within a hair of the turn.
  EXPECT_GT(decided, (kPlacements - nearTheTurn) * 9 / 10);
}

}  // namespace
}  // namespace tandem::platform
