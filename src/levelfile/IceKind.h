#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// Ground that gives way under a character.
struct IceKind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "Ice",
      .what = "ground that falls away 0.2 s after a character touches it",
      .shape = KindShape::Body,
      .tag = "Trap",
      .obstacle = true,
      .ground = true,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
