#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// A plant; an obstacle only in that it is reset with the others.
struct PlantKind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "Plant",
      .what = "scenery with a body",
      .shape = KindShape::Body,
      .tag = "",
      .obstacle = true,
      .ground = false,
      .contact = KindContact::Solid,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
