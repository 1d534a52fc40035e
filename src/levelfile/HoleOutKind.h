#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// Where a hole lets a character out.
struct HoleOutKind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "HoleOut",
      .what = "exit of a hole",
      .shape = KindShape::Marker,
      .tag = "",
      .obstacle = false,
      .ground = false,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
