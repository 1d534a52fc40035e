#include "levelfile/TiledShapeReader.h"

#include <cmath>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "levelfile/PolygonCheck.h"
#include "levelfile/TiledLevelReader.h"

namespace tandem {
namespace {

using platform::Vector2;

/// Width and height difference below which an ellipse counts as a circle; world units.
constexpr double kCircleTolerance = 1e-4;

// Double precision for all steps up to the result; ToVector2 narrows to float at the end.
struct Vec {
  double x = 0.0;
  double y = 0.0;
};

// Turning (1, 0) by 90 gives (0, 1). Read passes the negated map rotation, because Tiled's angles
// run clockwise.
Vec Rotate(Vec v, double degreesCounterClockwise) {
  const double radians = degreesCounterClockwise * std::numbers::pi / 180.0;
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vector2 ToVector2(Vec v) { return {static_cast<float>(v.x), static_cast<float>(v.y)}; }

std::string Number(double value) { return LevelProblemReporter::Number(value); }

/// Where an object stands once its numbers are checked: its anchor and size in world
/// units, and its turn in degrees as Tiled gives it (clockwise).
struct Placement {
  Vec anchor;
  double width = 0.0;
  double height = 0.0;
  double rotation = 0.0;
};

/// A number member's value, or nothing after reporting why; an optional one reads 0 when missing.
std::optional<double> Checked(const TiledGeometry::Number& value, const char* key, bool required,
                              const LevelProblemReporter& report) {
  if (value.state == TiledGeometry::Number::State::Missing) {
    if (required) report.Report(key, std::string(key) + " missing");
    return required ? std::nullopt : std::optional(0.0);
  }
  if (value.state == TiledGeometry::Number::State::NotANumber) {
    report.Report(key, std::string(key) + " is not a number");
    return std::nullopt;
  }
  return value.value;
}

/// Reports `what` at `at` if it lies beyond the map's coordinate limit.
void CheckPosition(const std::string& field, const std::string& what, Vec at, const LevelProblemReporter& report) {
  for (const double coordinate : {at.x, at.y}) {
    if (std::abs(coordinate) > TiledLevelReader::kMaxCoordinate) {
      report.Report(field, what + " lies " + Number(std::abs(coordinate)) +
                               " units from the middle of the map; the limit is " +
                               Number(TiledLevelReader::kMaxCoordinate));
      return;
    }
  }
}

/// With `body`, reports a side too small for Box2D to take.
void CheckBodySize(double width, double height, bool body, const LevelProblemReporter& report) {
  if (!body) return;
  for (const auto& [key, size] : {std::pair{"width", width}, {"height", height}}) {
    if (size < PolygonCheck::kLinearSlop) {
      report.Report(key, std::string(key) + " is " + Number(size) + " units; a body needs at least 0.005");
    }
  }
}

/// Tiled turns an object about its anchor (a rectangle's top-left corner, a tile's
/// bottom-left corner, a polygon's origin); the body turns about its centre, `local` from
/// the anchor before the turn.
void PlaceCentre(LevelShape& shape, const Placement& at, Vec local) {
  const Vec turned = Rotate(local, -at.rotation);
  shape.centre = ToVector2({at.anchor.x + turned.x, at.anchor.y + turned.y});
}

LevelShape ReadPoint(const Placement& at, bool body, const LevelProblemReporter& report) {
  LevelShape shape;
  shape.kind = LevelShape::Kind::Point;
  shape.centre = ToVector2(at.anchor);
  if (body) report.Report("point", "a body needs a rectangle, ellipse or polygon, not a point");
  return shape;
}

/// A circle when its sides are equal, else an 8-sided polygon through its edge.
LevelShape ReadEllipse(const Placement& at, bool body, const LevelProblemReporter& report) {
  const std::size_t before = report.Count();
  LevelShape shape;
  PlaceCentre(shape, at, {at.width / 2.0, -at.height / 2.0});
  CheckBodySize(at.width, at.height, body, report);
  if (std::abs(at.width - at.height) < kCircleTolerance) {
    shape.kind = LevelShape::Kind::Circle;
    shape.radius = static_cast<float>(at.width / 2.0);
    return shape;
  }
  shape.kind = LevelShape::Kind::Polygon;
  for (int k = 0; k < 8; ++k) {
    const double radians = k * std::numbers::pi / 4.0;
    shape.vertices.push_back(ToVector2({at.width / 2.0 * std::cos(radians), at.height / 2.0 * std::sin(radians)}));
  }
  if (body && report.Count() == before && PolygonCheck::Check(shape.vertices)) {
    report.Report("ellipse", "ellipse is too small or thin to become an 8-sided polygon");
  }
  return shape;
}

/// The points about their centroid, which becomes the centre; nothing after reporting a
/// malformed point, one beyond the limit or (with `body`) a polygon Box2D cannot take.
std::optional<LevelShape> ReadPolygon(const TiledGeometry& object, double tile, const Placement& at, bool body,
                                      const LevelProblemReporter& report) {
  if (object.polygon == TiledGeometry::Polygon::NotAList) {
    report.Report("polygon", "polygon is not a list of points");
    return std::nullopt;
  }
  const std::size_t before = report.Count();
  std::vector<Vector2> local;
  int pointNumber = 0;
  for (const auto& point : object.points) {
    ++pointNumber;
    if (!point) {
      report.Report("polygon", "polygon point " + std::to_string(pointNumber) + " is malformed");
      return std::nullopt;
    }
    const Vec v{point->x / tile, -point->y / tile};
    const Vec turned = Rotate(v, -at.rotation);
    CheckPosition("polygon", "polygon point " + std::to_string(pointNumber),
                  {at.anchor.x + turned.x, at.anchor.y + turned.y}, report);
    local.push_back(ToVector2(v));
  }
  if (report.Count() != before) return std::nullopt;
  if (body) {
    if (auto problem = PolygonCheck::Check(local)) {
      report.Report("polygon", *problem);
      return std::nullopt;
    }
  }
  const Vector2 centroid = PolygonCheck::Centroid(local);
  for (Vector2& v : local) v = v - centroid;
  LevelShape shape;
  shape.kind = LevelShape::Kind::Polygon;
  shape.vertices = std::move(local);
  PlaceCentre(shape, at, {centroid.x, centroid.y});
  return shape;
}

/// A rectangle, or a tile object (whose anchor is its bottom-left corner, every other
/// rectangle's the top-left).
LevelShape ReadBox(bool tileObject, const Placement& at, bool body, const LevelProblemReporter& report) {
  LevelShape shape;
  PlaceCentre(shape, at, {at.width / 2.0, tileObject ? at.height / 2.0 : -at.height / 2.0});
  shape.kind = LevelShape::Kind::Box;
  shape.size = ToVector2({at.width, at.height});
  CheckBodySize(at.width, at.height, body, report);
  return shape;
}

/// The object's placement on a map of `tile`-pixel tiles whose middle is `middle` tiles
/// from its top-left corner, or nothing after reporting every number that is missing, not
/// a number or beyond its limit.
std::optional<Placement> Place(const TiledGeometry& object, double tile, Vec middle, double offsetX, double offsetY,
                               const LevelProblemReporter& report) {
  const std::size_t before = report.Count();
  const auto x = Checked(object.x, "x", true, report);
  const auto y = Checked(object.y, "y", true, report);
  const auto width = Checked(object.width, "width", false, report);
  const auto height = Checked(object.height, "height", false, report);
  const auto rotation = Checked(object.rotation, "rotation", false, report);
  if (report.Count() != before) return std::nullopt;

  const Placement at{{(*x + offsetX) / tile - middle.x, middle.y - (*y + offsetY) / tile},
                     *width / tile,
                     *height / tile,
                     *rotation};
  const std::string limit = Number(TiledLevelReader::kMaxCoordinate);
  for (const auto& [key, coordinate] : {std::pair{"x", at.anchor.x}, {"y", at.anchor.y}}) {
    if (std::abs(coordinate) > TiledLevelReader::kMaxCoordinate) {
      report.Report(key, std::string(key) + " lies " + Number(std::abs(coordinate)) +
                             " units from the middle of the map; the limit is " + limit);
    }
  }
  for (const auto& [key, size] : {std::pair{"width", at.width}, {"height", at.height}}) {
    if (size < 0.0) {
      report.Report(key, std::string(key) + " must not be negative");
    } else if (size > TiledLevelReader::kMaxSize) {
      report.Report(key, std::string(key) + " is " + Number(size) + " units; the limit is " +
                             Number(TiledLevelReader::kMaxSize));
    }
  }
  if (std::abs(at.rotation) > TiledLevelReader::kMaxDegrees) {
    report.Report("rotation", "rotation is " + Number(at.rotation) + " degrees; the limit is " +
                                  Number(TiledLevelReader::kMaxDegrees));
  }
  if (report.Count() != before) return std::nullopt;
  return at;
}

}  // namespace

// Dividing by 2.0 keeps the half tile of an odd map: a width of 15 gives 7.5. Read divides by
// tilePixels, so it must not be 0.
TiledShapeReader::TiledShapeReader(int tilePixels, int mapWidth, int mapHeight)
    : tile_(tilePixels), halfWidth_(mapWidth / 2.0), halfHeight_(mapHeight / 2.0) {}

std::optional<LevelShape> TiledShapeReader::Read(const TiledGeometry& object, double offsetX, double offsetY,
                                                 bool body, const LevelProblemReporter& report) const {
  const std::size_t before = report.Count();
  const auto placement = Place(object, tile_, {halfWidth_, halfHeight_}, offsetX, offsetY, report);
  if (!placement) return std::nullopt;
  if (object.polyline) {
    report.Report("polyline", "polylines are not supported; draw a polygon");
    return std::nullopt;
  }
  std::optional<LevelShape> shape;
  if (object.point) {
    shape = ReadPoint(*placement, body, report);
  } else if (object.ellipse) {
    shape = ReadEllipse(*placement, body, report);
  } else if (object.polygon != TiledGeometry::Polygon::None) {
    shape = ReadPolygon(object, tile_, *placement, body, report);
  } else {
    shape = ReadBox(object.tile, *placement, body, report);
  }
  if (!shape || report.Count() != before) return std::nullopt;
  shape->angle = static_cast<float>(-placement->rotation);
  return shape;
}

}  // namespace tandem
