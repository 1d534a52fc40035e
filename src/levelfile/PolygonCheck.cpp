/*
 * Measures an outline's area and centre, and turns away outlines Box2D could not take. The tests
 * in Check run in a fixed order because later ones lean on earlier ones: the count rules out an
 * empty list, the edge lengths keep later divisions away from zero, and the sign of the area gives
 * the winding that the convexity tests assume. The arithmetic is in double; Centroid narrows its
 * result to float at the end.
 */
#include "levelfile/PolygonCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace tandem {
namespace {

struct Point {
  double x;
  double y;
};

// The index wraps, so i + 1 past the last vertex gives the first. For the vertex before, pass i +
// n - 1, as i - 1 would underflow at 0. The list must not be empty.
Point At(const std::vector<platform::Vector2>& vertices, std::size_t i) {
  const auto& v = vertices[i % vertices.size()];
  return {v.x, v.y};
}

// Twice the signed area of the triangle a, b, c: positive when c lies left of the line from a to
// b. Divided by the length of ab it is c's distance from that line.
double Cross(Point a, Point b, Point c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

double Distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

std::string Number(std::size_t index) { return std::to_string(index + 1); }

}  // namespace

// Shoelace sum over the edges, the last one closing the outline. The square (0,0), (1,0), (1,1),
// (0,1) sums to 2, so its area is 1; listed the other way round it gives -1. An empty list gives
// 0.
double PolygonCheck::SignedArea(const std::vector<platform::Vector2>& vertices) {
  double twice = 0.0;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Point a = At(vertices, i);
    const Point b = At(vertices, i + 1);
    twice += a.x * b.y - b.x * a.y;
  }
  return twice / 2.0;
}

platform::Vector2 PolygonCheck::Centroid(const std::vector<platform::Vector2>& vertices) {
  if (vertices.empty()) return {};
  const double area = SignedArea(vertices);
  double cx = 0.0;
  double cy = 0.0;
  // The formula further down divides by the area, so a flat outline takes the plain mean instead.
  if (std::abs(area) < kMinArea) {
    for (const auto& v : vertices) {
      cx += v.x;
      cy += v.y;
    }
    const auto n = static_cast<double>(vertices.size());
    return {static_cast<float>(cx / n), static_cast<float>(cy / n)};
  }
  // Relative to the first vertex, so that far-off polygons keep their precision.
  const Point origin = At(vertices, 0);
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const Point a = At(vertices, i);
    const Point b = At(vertices, i + 1);
    const double ax = a.x - origin.x, ay = a.y - origin.y;
    const double bx = b.x - origin.x, by = b.y - origin.y;
    // Twice the signed area of the triangle from the origin vertex to this edge; it weights that
    // triangle's share of the centre. Clockwise outlines work too, as the weights and the area
    // change sign together.
    const double w = ax * by - bx * ay;
    cx += (ax + bx) * w;
    cy += (ay + by) * w;
  }
  return {static_cast<float>(origin.x + cx / (6.0 * area)),
          static_cast<float>(origin.y + cy / (6.0 * area))};
}

std::optional<std::string> PolygonCheck::Check(std::vector<platform::Vector2>& vertices) {
  const std::size_t n = vertices.size();
  if (n < 3 || n > static_cast<std::size_t>(kMaxVertices)) {
    return "polygon has " + std::to_string(n) + " vertices; Box2D takes 3 to " +
           std::to_string(kMaxVertices);
  }
  // Covers the closing edge and catches repeated neighbours, whose distance is 0.
  for (std::size_t i = 0; i < n; ++i) {
    if (Distance(At(vertices, i), At(vertices, i + 1)) < kLinearSlop) {
      return "polygon edge from vertex " + Number(i) + " to " + Number((i + 1) % n) +
             " is shorter than 0.005 units";
    }
  }
  const double area = SignedArea(vertices);
  if (std::abs(area) < kMinArea) return std::string("polygon has no area");

  const bool clockwise = area < 0.0;
  // Turns an index into the reversed copy back into the caller's order: with 4 clockwise vertices,
  // index 0 is the caller's index 3, reported as vertex 4.
  const auto original = [&](std::size_t k) { return clockwise ? n - 1 - k : k; };
  std::vector<platform::Vector2> ccw = vertices;
  if (clockwise) std::reverse(ccw.begin(), ccw.end());
  // A vertex barely off the line of its neighbours is one Box2D would drop: name it.
  for (std::size_t i = 0; i < n; ++i) {
    const Point before = At(ccw, i + n - 1);
    const Point after = At(ccw, i + 1);
    // How far the vertex stands outside the chord between its neighbours. With neighbours (0,0)
    // and (2,0) and the vertex at (1,-1), Cross is -2 and the length 2, so the bulge is 1. Should
    // both neighbours coincide, the result is NaN and passes both tests here; the edge loop below
    // then rejects the outline.
    const double bulge = -Cross(before, after, At(ccw, i)) / Distance(before, after);
    if (bulge <= -kLinearSlop) return std::string("polygon is not convex");
    if (bulge < kLinearSlop) {
      return "polygon vertex " + Number(original(i)) + " lies on the line through vertices " +
             Number(original((i + n - 1) % n)) + " and " + Number(original((i + 1) % n));
    }
  }
  // Every other vertex must also lie clearly left of each counter-clockwise edge; this
  // rejects self-crossing outlines such as a five-pointed star, whose turns all agree.
  for (std::size_t i = 0; i < n; ++i) {
    const Point a = At(ccw, i);
    const Point b = At(ccw, i + 1);
    const double length = Distance(a, b);
    for (std::size_t j = 0; j < n; ++j) {
      if (j == i || j == (i + 1) % n) continue;
      if (Cross(a, b, At(ccw, j)) / length < kLinearSlop) {
        return std::string("polygon is not convex");
      }
    }
  }
  // Written back on success alone; a rejected outline keeps the caller's order, which the vertex
  // numbers in the messages refer to.
  vertices = std::move(ccw);
  return std::nullopt;
}

}  // namespace tandem
