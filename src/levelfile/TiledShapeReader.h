#pragma once

#include <optional>
#include <vector>

#include "levelfile/LevelProblemReporter.h"
#include "levelfile/LevelShape.h"

namespace tandem {

/// The members of one Tiled object that give its shape, as the map has them, unchecked.
struct TiledGeometry {
  /// A number member: missing, given but not a finite number, or given.
  struct Number {
    enum class State { Missing, NotANumber, Given };
    State state = State::Missing;
    double value = 0.0;
  };
  /// A polygon point, pixels from the object's anchor.
  struct Point {
    double x = 0.0;
    double y = 0.0;
  };
  enum class Polygon { None, NotAList, Points };

  Number x, y, width, height, rotation;
  /// "point" or "ellipse" is true.
  bool point = false;
  bool ellipse = false;
  /// It has a "polyline" member, or a "gid" (a tile object).
  bool polyline = false;
  bool tile = false;
  Polygon polygon = Polygon::None;
  /// Polygon: the points in order; nothing for a malformed one.
  std::vector<std::optional<Point>> points;
};

/// Turns the geometry of one Tiled object (rectangle, tile, text, ellipse, polygon or
/// point) into a LevelShape in world units, checking what Box2D could not take.
class TiledShapeReader {
 public:
  /// A map of `mapWidth` x `mapHeight` square tiles of `tilePixels` pixels.
  TiledShapeReader(int tilePixels, int mapWidth, int mapHeight);

  /// The shape of `object`, whose layers are shifted by (offsetX, offsetY) pixels, or
  /// nothing after reporting why. `body`: the shape must be able to carry a physics body.
  [[nodiscard]] std::optional<LevelShape> Read(const TiledGeometry& object, double offsetX,
                                               double offsetY, bool body,
                                               const LevelProblemReporter& report) const;

 private:
  double tile_;
  double halfWidth_;
  double halfHeight_;
};

}  // namespace tandem
