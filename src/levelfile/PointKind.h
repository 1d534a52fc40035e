#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// A marker other objects point at.
struct PointKind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "Point",
      .what = "a plain marker, e.g. where something moves to",
      .shape = KindShape::Marker,
      .tag = "",
      .obstacle = false,
      .ground = false,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
