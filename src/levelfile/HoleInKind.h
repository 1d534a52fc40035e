#pragma once

#include <array>

#include "levelfile/KindSchema.h"
#include "platform/Vector2.h"

namespace tandem {

struct HoleSettings {
  /// Id of the HoleOut or Point object a character comes out at; required.
  int holeOut = 0;
  /// World position of that object, world units.
  platform::Vector2 holeOutPosition{};
};

/// The entrance of a hole: moves a character to its exit.
struct HoleInKind {
  using Settings = HoleSettings;
  static constexpr KindTraits kTraits{
      .name = "HoleIn",
      .what = "entrance of a hole; moves a character to its exit",
      .tag = "HoleIn",
      .obstacle = true,
      .contact = KindContact::Hole,
  };
  /// The exit must be a HoleOut or a Point.
  static void ReadHoleOut(const PropertyInput& input, Settings& settings);
  static constexpr std::array kProperties{
      Property<Settings>{.name = "holeOut",
                         .rule = PropertyRule::Custom,
                         .required = true,
                         .read = &ReadHoleOut,
                         .customType = TiledType::Object,
                         .meaning = "a `HoleOut` or `Point` object: where a character comes out"},
  };
};

}  // namespace tandem
