#pragma once

#include <nlohmann/json_fwd.hpp>
#include <optional>

#include "levelfile/LevelProblemReporter.h"
#include "levelfile/LevelShape.h"

namespace tandem {

/// Turns the geometry of one Tiled object (rectangle, tile, text, ellipse, polygon or
/// point) into a LevelShape in world units, checking what Box2D could not take.
class TiledShapeReader {
 public:
  /// A map of `mapWidth` x `mapHeight` square tiles of `tilePixels` pixels.
  TiledShapeReader(int tilePixels, int mapWidth, int mapHeight);

  /// The shape of `object`, whose layers are shifted by (offsetX, offsetY) pixels, or
  /// nothing after reporting why. `body`: the shape must be able to carry a physics body.
  [[nodiscard]] std::optional<LevelShape> Read(const nlohmann::json& object, double offsetX,
                                               double offsetY, bool body,
                                               const LevelProblemReporter& report) const;

 private:
  double tile_;
  double halfWidth_;
  double halfHeight_;
};

}  // namespace tandem
