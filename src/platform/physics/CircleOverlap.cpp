#include "platform/physics/CircleOverlap.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>

namespace tandem::platform {
namespace {

/// How far apart, m, the edges must be for the quick answer; default 0.001. Box2D's
/// distance routine and this one each round to a few units in the last place of the
/// coordinates: near the origin, about a thousand times less than this.
constexpr float kClearance = 1e-3f;
/// Clearance added per metre of the coordinates' size; default 1e-5, about 80 units in
/// the last place of a float, so that far from the origin the margin grows with rounding.
constexpr float kClearancePerMetre = 1e-5f;

float Size(b2Vec2 v) { return std::max(std::abs(v.x), std::abs(v.y)); }

/// Distance from a point to a convex polygon's outline, 0 inside; in the polygon's frame.
float DistanceToPolygon(b2Vec2 point, const b2PolygonShape& polygon) {
  const int32 count = polygon.m_count;
  float separation = -b2_maxFloat;
  for (int32 i = 0; i < count; ++i)
    separation = std::max(separation, b2Dot(polygon.m_normals[i], point - polygon.m_vertices[i]));
  if (separation <= 0.0f) return 0.0f;
  // Outside a convex polygon the nearest point lies on one of its edges.
  float nearestSquared = b2_maxFloat;
  for (int32 i = 0; i < count; ++i) {
    const b2Vec2 a = polygon.m_vertices[i];
    const b2Vec2 edge = polygon.m_vertices[i + 1 < count ? i + 1 : 0] - a;
    const float along = std::clamp(b2Dot(point - a, edge) / b2Dot(edge, edge), 0.0f, 1.0f);
    nearestSquared = std::min(nearestSquared, (a + along * edge - point).LengthSquared());
  }
  return std::sqrt(nearestSquared);
}

}  // namespace

QuickOverlap QuickCircleOverlap(b2Vec2 centre, float radius, const b2Shape& shape, const b2Transform& pose) {
  const b2Vec2 local = b2MulT(pose, centre);
  float distance = 0.0f;
  switch (shape.GetType()) {
    case b2Shape::e_circle:
      distance = b2Distance(local, static_cast<const b2CircleShape&>(shape).m_p);
      break;
    case b2Shape::e_polygon:
      distance = DistanceToPolygon(local, static_cast<const b2PolygonShape&>(shape));
      break;
    default:
      return QuickOverlap::kTooClose;
  }
  // Box2D's shapes carry their radius round a core: a polygon's skin, a circle's radius.
  const float reach = radius + shape.m_radius;
  const float size = std::max({Size(centre), Size(pose.p), Size(local)}) + reach;
  const float clearance = kClearance + kClearancePerMetre * size;
  if (distance < reach - clearance) return QuickOverlap::kMeets;
  if (distance > reach + clearance) return QuickOverlap::kMisses;
  return QuickOverlap::kTooClose;
}

}  // namespace tandem::platform
