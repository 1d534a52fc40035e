#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// A plant: a picture over its outline that the characters pass through; an obstacle only
/// in that it is reset with the others.
struct PlantKind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "Plant",
      .what = "scenery drawn over its outline; the characters pass through it",
      .shape = KindShape::Body,
      .tag = "",
      .obstacle = true,
      .ground = false,
      .contact = KindContact::None,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
