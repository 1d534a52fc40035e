/*
 * Describes deadly scenery purely as compile-time data with nothing to configure; the escape
 * search turns its Deadly contact into cells that no path may enter.
 */
#pragma once

#include <array>
#include <variant>

#include "levelfile/KindSchema.h"

namespace tandem {

/// Spikes and other deadly scenery.
struct BarrierKind {
  /// Nothing to set.
  using Settings = std::monostate;
  static constexpr KindTraits kTraits{
      .name = "Barrier",
      .what = "kills a character that touches it",
      .shape = KindShape::Body,
      .tag = "Barrier",
      .obstacle = false,
      .ground = false,
      .contact = KindContact::Deadly,
  };
  static constexpr std::array<Property<Settings>, 0> kProperties{};
};

}  // namespace tandem
