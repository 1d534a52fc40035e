#include "levelfile/EscapeCheck.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

namespace tandem {
namespace {

using platform::Vector2;

enum class Cell : unsigned char { Free, Solid, Deadly, Stop, Hole };

// Undoes the shape's rotation about its centre, so that Covers can test against unrotated
// outlines. With the centre at the origin and an angle of 90 degrees, world (0, 1) becomes local
// (1, 0).
Vector2 ToLocal(const LevelShape& shape, Vector2 world) {
  const float a = -shape.angle * 3.14159265358979f / 180.0f;
  const Vector2 d{world.x - shape.centre.x, world.y - shape.centre.y};
  return {d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
}

bool Covers(const LevelShape& shape, Vector2 world) {
  const Vector2 p = ToLocal(shape, world);
  switch (shape.kind) {
    case LevelShape::Kind::Point:
      return false;
    case LevelShape::Kind::Box:
      return std::abs(p.x) <= 0.5f * shape.size.x && std::abs(p.y) <= 0.5f * shape.size.y;
    case LevelShape::Kind::Circle:
      return p.x * p.x + p.y * p.y <= shape.radius * shape.radius;
    case LevelShape::Kind::Polygon: {
      const auto& v = shape.vertices;
      for (std::size_t i = 0; i < v.size(); ++i) {
        const Vector2 a = v[i], b = v[(i + 1) % v.size()];
        // A negative cross product puts the point to the right of this edge, hence outside. This
        // needs a convex outline listed counter-clockwise with y up: for the edge (0,0) to (1,0),
        // the point (0.5,-0.5) gives -0.5. A point on the edge counts as inside.
        if ((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) < 0.0f) return false;
      }
      return !v.empty();
    }
  }
  return false;
}

/// Room added round an object's reach when choosing the cells it may cover, far above the
/// rounding of the cover test; world units; 1.
constexpr float kCoverSlack = 1.0f;

// How far from its centre any point `shape` covers can lie.
float ReachOf(const LevelShape& shape) {
  switch (shape.kind) {
    case LevelShape::Kind::Point:
      return 0.0f;
    case LevelShape::Kind::Box:
      return 0.5f * std::hypot(shape.size.x, shape.size.y);
    case LevelShape::Kind::Circle:
      return shape.radius;
    case LevelShape::Kind::Polygon: {
      float reach = 0.0f;
      for (const Vector2 v : shape.vertices) reach = std::max(reach, std::hypot(v.x, v.y));
      return reach;
    }
  }
  return 0.0f;
}

Cell CellOf(LevelObjectKind kind) {
  switch (TraitsOf(kind).contact) {
    case KindContact::Solid:
      return Cell::Solid;
    case KindContact::Deadly:
      return Cell::Deadly;
    case KindContact::Wrap:
      return Cell::Stop;
    case KindContact::Hole:
      return Cell::Hole;
    case KindContact::None:
      break;
  }
  return Cell::Free;
}

}  // namespace

std::optional<Vector2> EscapeCheck::FindWayOut(const LevelDescription& level) {
  // The objects' own extent: a character beyond it in any direction has got out.
  Vector2 min, max;
  level.Bounds(min, max);
  min = {min.x + LevelDescription::kSideMargin - 2.0f, min.y + LevelDescription::kBottomMargin - 2.0f};
  max = {max.x - LevelDescription::kSideMargin + 2.0f, max.y};
  const int width = static_cast<int>(std::ceil(max.x - min.x));
  const int height = static_cast<int>(std::ceil(max.y - min.y));
  if (width <= 2 || height <= 2 || width > kMaxCells || height > kMaxCells) return std::nullopt;

  std::vector<Cell> grid(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), Cell::Free);
  std::vector<Vector2> holeExit(grid.size());
  auto at = [&](int x, int y) -> Cell& { return grid[static_cast<std::size_t>(y) * width + x]; };
  auto centreOf = [&](int x, int y) { return Vector2{min.x + static_cast<float>(x) + 0.5f, min.y + static_cast<float>(y) + 0.5f}; };
  for (const auto& object : level.objects) {
    const Cell cell = CellOf(object.kind);
    if (cell == Cell::Free) continue;
    // A portal catches a character whose body overlaps it, about a unit past its outline.
    const bool portal = cell == Cell::Stop;
    // Only the cells round the object can be covered: visiting the whole grid for each
    // object made a large map take seconds.
    const float reach = ReachOf(object.shape) + kCoverSlack + (portal ? 1.0f : 0.0f);
    const Vector2 centre = object.shape.centre;
    const int x0 = std::max(0, static_cast<int>(std::floor(centre.x - reach - min.x)));
    const int x1 = std::min(width - 1, static_cast<int>(std::ceil(centre.x + reach - min.x)));
    const int y0 = std::max(0, static_cast<int>(std::floor(centre.y - reach - min.y)));
    const int y1 = std::min(height - 1, static_cast<int>(std::ceil(centre.y + reach - min.y)));
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) {
        if (!Covers(object.shape, centreOf(x, y)) &&
            !(portal && (Covers(object.shape, centreOf(x, y - 1)) || Covers(object.shape, centreOf(x, y + 1)))))
          continue;
        // Solid wins over what stands on it; a hazard over empty space.
        if (at(x, y) == Cell::Free || cell == Cell::Solid) at(x, y) = cell;
        if (cell == Cell::Hole) {
          if (const auto* hole = std::get_if<HoleSettings>(&object.settings))
            holeExit[static_cast<std::size_t>(y) * width + x] = hole->holeOutPosition;
        }
      }
  }

  // State: a cell and how much of a jump is left there.
  const int budgets = kJumpCells + 1;
  std::vector<bool> seen(grid.size() * static_cast<std::size_t>(budgets), false);
  std::deque<std::pair<int, int>> queue;  // cell index, jump left
  auto push = [&](int x, int y, int jump) {
    if (x < 0 || y < 0 || x >= width || y >= height) return;
    const Cell c = at(x, y);
    if (c == Cell::Solid || c == Cell::Deadly || c == Cell::Stop) return;
    const std::size_t state = (static_cast<std::size_t>(y) * width + x) * budgets + jump;
    if (seen[state]) return;
    seen[state] = true;
    queue.emplace_back(y * width + x, jump);
  };
  auto cellAt = [&](Vector2 p, int& x, int& y) {
    x = static_cast<int>(std::floor(p.x - min.x));
    y = static_cast<int>(std::floor(p.y - min.y));
  };
  for (const Vector2 spawn : {level.spawnCharacter1, level.spawnCharacter2}) {
    int x = 0, y = 0;
    cellAt(spawn, x, y);
    push(x, y, 0);
  }
  while (!queue.empty()) {
    const auto [index, jump] = queue.front();
    queue.pop_front();
    const int x = index % width, y = index / width;
    if (x == 0 || x == width - 1 || y == 0) return centreOf(x, y);
    if (at(x, y) == Cell::Hole) {
      int hx = 0, hy = 0;
      cellAt(holeExit[static_cast<std::size_t>(index)], hx, hy);
      push(hx, hy, 0);
      continue;
    }
    // On a floor a character walks and may start a jump; in the air each step up or across
    // spends the jump, and falling (straight or drifting) is free.
    const bool standing = at(x, y - 1) == Cell::Solid;
    if (standing) {
      push(x - 1, y, kJumpCells);
      push(x + 1, y, kJumpCells);
      push(x, y + 1, kJumpCells - 1);
    } else if (jump > 0) {
      push(x - 1, y, jump - 1);
      push(x + 1, y, jump - 1);
      push(x, y + 1, jump - 1);
    }
    if (!standing) {
      push(x, y - 1, 0);
      push(x - 1, y - 1, 0);
      push(x + 1, y - 1, 0);
    }
  }
  return std::nullopt;
}

}  // namespace tandem
