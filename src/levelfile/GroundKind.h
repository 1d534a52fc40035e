/*
 * Describes solid footing as compile-time data with nothing to configure; the escape search turns
 * its Solid contact into cells that block movement and hold a character up.
 */
#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// Floors, walls and ceilings.
struct GroundKind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "Ground",
      .what = "floor, wall or ceiling the characters stand on",
      .shape = KindShape::Body,
      .tag = "",
      .obstacle = false,
      .ground = true,
      .contact = KindContact::Solid,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
