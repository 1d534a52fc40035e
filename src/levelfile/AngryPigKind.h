#pragma once

#include <array>

#include "levelfile/KindSchema.h"
#include "platform/Vector2.h"

namespace tandem {

struct AngryPigSettings {
  /// Where each charge begins, world units; default the enemy's own position.
  platform::Vector2 startPos{};
  /// Where each charge ends, world units; required.
  platform::Vector2 endPos{};
  /// Seconds per world unit of a charge; default 0.02.
  float duration = 0.02f;
};

/// An enemy charging along a line.
struct AngryPigKind {
  using Settings = AngryPigSettings;
  static constexpr KindTraits kTraits{
      .name = "AngryPig",
      .what = "an enemy charging along a line every 2 seconds",
      .tag = "Barrier",
      .obstacle = true,
      .contact = KindContact::Deadly,
  };
  static constexpr std::array kProperties{
      Property<Settings>{.name = "startPos",
                         .rule = PropertyRule::Position,
                         .ownDefault = "the enemy itself",
                         .position = &Settings::startPos,
                         .meaning = "where each charge starts"},
      Property<Settings>{.name = "endPos",
                         .rule = PropertyRule::Position,
                         .required = true,
                         .position = &Settings::endPos,
                         .meaning = "where each charge ends"},
      Property<Settings>{.name = "duration",
                         .rule = PropertyRule::Seconds,
                         .number = &Settings::duration,
                         .meaning = "seconds per unit of a charge"},
  };
};

}  // namespace tandem
