#pragma once

#include <array>

#include "levelfile/KindSchema.h"
#include "platform/Vector2.h"

namespace tandem {

struct PlatformMoveSettings {
  /// One end of the run, world units; default the platform's own position.
  platform::Vector2 startPos{};
  /// The other end, world units; required.
  platform::Vector2 endPos{};
  /// Seconds per world unit of one leg; default 0.02.
  float duration = 0.02f;
  /// Spin one clockwise turn a second while moving; default false.
  bool canRotate = false;
};

/// Ground shuttling between two points.
struct PlatformMoveKind {
  using Settings = PlatformMoveSettings;
  static constexpr KindTraits kTraits{
      .name = "PlatformMove",
      .what = "ground shuttling between two points",
      .obstacle = true,
      .ground = true,
      .contact = KindContact::Solid,
  };
  static constexpr std::array kProperties{
      Property<Settings>{.name = "startPos",
                         .rule = PropertyRule::Position,
                         .ownDefault = "the platform itself",
                         .position = &Settings::startPos,
                         .meaning = "one end of the run"},
      Property<Settings>{.name = "endPos",
                         .rule = PropertyRule::Position,
                         .required = true,
                         .position = &Settings::endPos,
                         .meaning = "the other end"},
      Property<Settings>{.name = "duration",
                         .rule = PropertyRule::Seconds,
                         .number = &Settings::duration,
                         .meaning = "seconds per unit of one leg"},
      Property<Settings>{.name = "canRotate",
                         .rule = PropertyRule::Flag,
                         .flag = &Settings::canRotate,
                         .meaning = "spins one turn a second, clockwise, while moving"},
  };
};

}  // namespace tandem
