#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// Where the exit door stands.
struct SpawnDoorKind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "SpawnDoor",
      .what = "where the exit door stands",
      .shape = KindShape::Marker,
      .tag = "",
      .obstacle = false,
      .ground = false,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
