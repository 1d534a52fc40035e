/*
 * Turns a local point counter-clockwise about the body's origin, then moves it to the centre: at
 * 90 degrees, (1, 0) lands one unit above.
 */
#include "levelfile/LevelShape.h"

#include <cmath>
#include <numbers>

namespace tandem {

platform::Vector2 LevelShape::ToWorld(platform::Vector2 local) const {
  const double radians = static_cast<double>(angle) * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {static_cast<float>(centre.x + local.x * c - local.y * s),
          static_cast<float>(centre.y + local.x * s + local.y * c)};
}

}  // namespace tandem
