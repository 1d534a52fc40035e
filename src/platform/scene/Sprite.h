#pragma once

#include <string>

namespace tandem::platform {

/// A picture by name: the stem of an SVG file under assets/art (e.g. "door-closed").
/// An empty name draws nothing. Drawing backends rasterize and cache by name and size.
struct Sprite {
  std::string name;

  [[nodiscard]] bool Empty() const { return name.empty(); }
  friend bool operator==(const Sprite&, const Sprite&) = default;
};

}  // namespace tandem::platform
