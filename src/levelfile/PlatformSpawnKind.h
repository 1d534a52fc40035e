#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// A platform that keeps appearing and sinking away.
struct PlatformSpawnKind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "PlatformSpawn",
      .what = "ground that appears at its place every 8.5 s and sinks",
      .shape = KindShape::Body,
      .tag = "",
      .obstacle = true,
      .ground = true,
      .contact = KindContact::Solid,
      .reach = KindReach::Sinking,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
