#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// Where the first character starts.
struct SpawnCharacter1Kind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "SpawnCharacter1",
      .what = "where the first character starts",
      .shape = KindShape::Marker,
      .tag = "",
      .obstacle = false,
      .ground = false,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
