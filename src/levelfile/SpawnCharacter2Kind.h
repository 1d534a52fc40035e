#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// Where the second character starts.
struct SpawnCharacter2Kind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "SpawnCharacter2",
      .what = "where the second character starts",
      .shape = KindShape::Marker,
      .tag = "",
      .obstacle = false,
      .ground = false,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
