#pragma once

#include <array>

#include "levelfile/KindSchema.h"
#include "platform/Vector2.h"

namespace tandem {

struct KeySettings {
  /// Falls to `targetPosition` when the level starts; default false.
  bool canFall = false;
  /// Where a falling key ends up, world units; default the key's own position.
  platform::Vector2 targetPosition{};
  /// Where the fall is measured from, world units; default the key's own position.
  platform::Vector2 startPosition{};
  /// Seconds per world unit of the fall; default 0 (at once).
  float duration = 0.0f;
};

/// Carried to a cage to free the character inside.
struct KeyKind {
  using Settings = KeySettings;
  static constexpr KindTraits kTraits{
      .name = "Key",
      .what = "carried to a cage to free the character inside",
      .tag = "Key",
      .obstacle = true,
  };
  static constexpr std::array kProperties{
      Property<Settings>{.name = "canFall",
                         .rule = PropertyRule::Flag,
                         .flag = &Settings::canFall,
                         .meaning = "the key falls to `targetPosition` when the level starts"},
      Property<Settings>{.name = "targetPosition",
                         .rule = PropertyRule::Position,
                         .requiredWith = &Settings::canFall,
                         .missingWhy = "; a key with canFall needs it",
                         .ownDefault = "the key itself",
                         .position = &Settings::targetPosition,
                         .meaning = "where the key falls to; required when `canFall` is ticked"},
      Property<Settings>{.name = "startPosition",
                         .rule = PropertyRule::Position,
                         .ownDefault = "the key itself",
                         .position = &Settings::startPosition,
                         .meaning = "where the fall is measured from"},
      Property<Settings>{.name = "duration",
                         .rule = PropertyRule::Seconds,
                         .number = &Settings::duration,
                         .meaning = "seconds per unit of the fall; 0 = at once"},
  };
};

}  // namespace tandem
