#pragma once

// Inside the physics world only: the fast answer its circle queries try before Box2D's
// distance routine.

#include <box2d/b2_math.h>
#include <box2d/b2_shape.h>

namespace tandem::platform {

/// What plain geometry can tell of a circle and a shape.
enum class QuickOverlap { kMeets, kMisses, kTooClose };

/// Whether the circle meets the shape placed at `pose`, when the shape's edge is clear of
/// the circle's edge (inwards or outwards) by far more than either computation rounds.
/// Otherwise, and for shapes other than circles and polygons, kTooClose: the caller then
/// asks b2TestOverlap, so every answer is the one Box2D's distance routine gives.
[[nodiscard]] QuickOverlap QuickCircleOverlap(b2Vec2 centre, float radius, const b2Shape& shape,
                                              const b2Transform& pose);

}  // namespace tandem::platform
