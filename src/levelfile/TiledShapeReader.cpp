/*
 * Turns one map object, given in pixels with y down and clockwise degrees, into a shape in world
 * units with y up and counter-clockwise degrees. Read works in stages: take the numbers, check
 * their limits, then build the one shape the object's flags select. Each stage compares the
 * reporter's count with the count at entry and stops if it grew, so later stages can rely on the
 * earlier checks while one stage can still report several problems. Vertices stay unrotated around
 * the shape's centre; the turn is carried by the angle alone.
 */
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

}  // namespace

// Dividing by 2.0 keeps the half tile of an odd map: a width of 15 gives 7.5. Read divides by
// tilePixels, so it must not be 0.
TiledShapeReader::TiledShapeReader(int tilePixels, int mapWidth, int mapHeight)
    : tile_(tilePixels), halfWidth_(mapWidth / 2.0), halfHeight_(mapHeight / 2.0) {}

std::optional<LevelShape> TiledShapeReader::Read(const TiledGeometry& object, double offsetX, double offsetY,
                                                 bool body,
                                                 const LevelProblemReporter& report) const {
  // The reporter may already hold problems from elsewhere, so only growth beyond this count means
  // that this object failed.
  const std::size_t before = report.Count();
  // A missing optional number reads as 0; a missing required one or a value of another type is
  // reported and gives nullopt.
  const auto number = [&](const TiledGeometry::Number& value, const char* key,
                          bool required) -> std::optional<double> {
    if (value.state == TiledGeometry::Number::State::Missing) {
      if (required) report.Report(key, std::string(key) + " missing");
      return required ? std::nullopt : std::optional(0.0);
    }
    if (value.state == TiledGeometry::Number::State::NotANumber) {
      report.Report(key, std::string(key) + " is not a number");
      return std::nullopt;
    }
    return value.value;
  };
  const auto x = number(object.x, "x", true);
  const auto y = number(object.y, "y", true);
  const auto width = number(object.width, "width", false);
  const auto height = number(object.height, "height", false);
  const auto rotation = number(object.rotation, "rotation", false);
  // Needed before the dereferences below: each nullopt above came with a report, so an unchanged
  // count means all five hold values.
  if (report.Count() != before) return std::nullopt;

  const std::string limit = Number(TiledLevelReader::kMaxCoordinate);
  const auto checkPosition = [&](const std::string& field, const std::string& what, Vec at) {
    for (const double coordinate : {at.x, at.y}) {
      if (std::abs(coordinate) > TiledLevelReader::kMaxCoordinate) {
        report.Report(field, what + " lies " + Number(std::abs(coordinate)) +
                                 " units from the middle of the map; the limit is " + limit);
        // Stops at the first coordinate out of range, so a point gives one message at most.
        return;
      }
    }
  };
  // The offset is in pixels and is added before the division. On a 20 by 10 map with 32-pixel
  // tiles and no offset, pixel (352, 96) becomes (11 - 10, 5 - 3) = (1, 2).
  const Vec anchor{(*x + offsetX) / tile_ - halfWidth_, halfHeight_ - (*y + offsetY) / tile_};
  if (std::abs(anchor.x) > TiledLevelReader::kMaxCoordinate) {
    report.Report("x", "x lies " + Number(std::abs(anchor.x)) +
                           " units from the middle of the map; the limit is " + limit);
  }
  if (std::abs(anchor.y) > TiledLevelReader::kMaxCoordinate) {
    report.Report("y", "y lies " + Number(std::abs(anchor.y)) +
                           " units from the middle of the map; the limit is " + limit);
  }
  const double w = *width / tile_;
  const double h = *height / tile_;
  // A size of 0 passes here, as points and polygons may have none; bodySizes is stricter for
  // bodies that are boxes or ellipses.
  for (const auto& [key, size] : {std::pair{"width", w}, {"height", h}}) {
    if (size < 0.0) {
      report.Report(key, std::string(key) + " must not be negative");
    } else if (size > TiledLevelReader::kMaxSize) {
      report.Report(key, std::string(key) + " is " + Number(size) + " units; the limit is " +
                             Number(TiledLevelReader::kMaxSize));
    }
  }
  if (std::abs(*rotation) > TiledLevelReader::kMaxDegrees) {
    report.Report("rotation", "rotation is " + Number(*rotation) + " degrees; the limit is " +
                                  Number(TiledLevelReader::kMaxDegrees));
  }
  if (report.Count() != before) return std::nullopt;

  const auto bodySizes = [&](double bodyWidth, double bodyHeight) {
    if (!body) return;
    for (const auto& [key, size] : {std::pair{"width", bodyWidth}, {"height", bodyHeight}}) {
      if (size < PolygonCheck::kLinearSlop) {
        report.Report(
            key, std::string(key) + " is " + Number(size) + " units; a body needs at least 0.005");
      }
    }
  };

  LevelShape shape;
  shape.angle = static_cast<float>(-*rotation);
  // Tiled turns an object about its anchor (a rectangle's top-left corner, a tile's
  // bottom-left corner, a polygon's origin); the body turns about its centre.
  const auto placeCentre = [&](Vec local) {
    const Vec turned = Rotate(local, -*rotation);
    shape.centre = ToVector2({anchor.x + turned.x, anchor.y + turned.y});
  };
  if (object.polyline) {
    report.Report("polyline", "polylines are not supported; draw a polygon");
    return std::nullopt;
  }
  if (object.point) {
    shape.kind = LevelShape::Kind::Point;
    shape.centre = ToVector2(anchor);
    if (body) {
      report.Report("point", "a body needs a rectangle, ellipse or polygon, not a point");
    }
  } else if (object.ellipse) {
    placeCentre({w / 2.0, -h / 2.0});
    bodySizes(w, h);
    if (std::abs(w - h) < kCircleTolerance) {
      shape.kind = LevelShape::Kind::Circle;
      shape.radius = static_cast<float>(w / 2.0);
    } else {
      shape.kind = LevelShape::Kind::Polygon;
      // Corners run counter-clockwise in steps of 45 degrees. For a 2 by 1 ellipse they start (1,
      // 0), (0.71, 0.35), (0, 0.5).
      for (int k = 0; k < 8; ++k) {
        const double radians = k * std::numbers::pi / 4.0;
        shape.vertices.push_back(
            ToVector2({w / 2.0 * std::cos(radians), h / 2.0 * std::sin(radians)}));
      }
      // The count test avoids a second message when bodySizes has already reported the ellipse.
      if (body && report.Count() == before && PolygonCheck::Check(shape.vertices)) {
        report.Report("ellipse", "ellipse is too small or thin to become an 8-sided polygon");
      }
    }
  } else if (object.polygon != TiledGeometry::Polygon::None) {
    if (object.polygon == TiledGeometry::Polygon::NotAList) {
      report.Report("polygon", "polygon is not a list of points");
      return std::nullopt;
    }
    std::vector<Vector2> local;
    int pointNumber = 0;
    for (const auto& point : object.points) {
      ++pointNumber;
      if (!point) {
        report.Report("polygon", "polygon point " + std::to_string(pointNumber) + " is malformed");
        return std::nullopt;
      }
      const Vec v{point->x / tile_, -point->y / tile_};
      // The turned copy serves only the limit check. The unturned point is kept, since shape.angle
      // already holds the rotation and it would otherwise apply twice.
      const Vec turned = Rotate(v, -*rotation);
      checkPosition("polygon", "polygon point " + std::to_string(pointNumber),
                    {anchor.x + turned.x, anchor.y + turned.y});
      local.push_back(ToVector2(v));
    }
    // Placed after the loop so that all points beyond the limit are reported together.
    if (report.Count() != before) return std::nullopt;
    if (body) {
      if (auto problem = PolygonCheck::Check(local)) {
        report.Report("polygon", *problem);
        return std::nullopt;
      }
    }
    const Vector2 centroid = PolygonCheck::Centroid(local);
    // Moves the corners so that the centroid is their origin, and placeCentre adds it back to the
    // position. With centroid (1, -1), corner (0, 0) becomes (-1, 1) and an unrotated shape's
    // centre lies at anchor + (1, -1).
    for (Vector2& v : local) v = v - centroid;
    shape.kind = LevelShape::Kind::Polygon;
    shape.vertices = std::move(local);
    placeCentre({centroid.x, centroid.y});
  } else {
    // A tile object's anchor is its bottom-left corner, every other rectangle's the top-left.
    placeCentre({w / 2.0, object.tile ? h / 2.0 : -h / 2.0});
    shape.kind = LevelShape::Kind::Box;
    shape.size = ToVector2({w, h});
    bodySizes(w, h);
  }
  // Catches the problems that did not return at once: a body drawn as a point, a side that is too
  // short or an ellipse that is too thin.
  if (report.Count() != before) return std::nullopt;
  return shape;
}

}  // namespace tandem
