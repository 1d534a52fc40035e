#pragma once

#include <array>

#include "levelfile/KindSchema.h"

namespace tandem {

struct PlatformRotateSettings {
  /// Degrees counter-clockwise about z at one end; default the object's own angle.
  float startRotate = 0.0f;
  /// Degrees counter-clockwise about z at the other end; required.
  float endRotate = 0.0f;
  /// Seconds per degree of turn; default 0.02.
  float duration = 0.02f;
};

/// Ground turning back and forth.
struct PlatformRotateKind {
  using Settings = PlatformRotateSettings;
  static constexpr KindTraits kTraits{
      .name = "PlatformRotate",
      .what = "ground turning back and forth",
      .obstacle = true,
      .ground = true,
      .contact = KindContact::Solid,
      .reach = KindReach::Turning,
  };
  static constexpr std::array kProperties{
      Property<Settings>{.name = "startRotate",
                         .rule = PropertyRule::Degrees,
                         .ownDefault = "the object's rotation",
                         .number = &Settings::startRotate,
                         .meaning = "degrees at one end"},
      Property<Settings>{.name = "endRotate",
                         .rule = PropertyRule::Degrees,
                         .required = true,
                         .number = &Settings::endRotate,
                         .meaning = "degrees at the other end"},
      Property<Settings>{.name = "duration",
                         .rule = PropertyRule::Seconds,
                         .number = &Settings::duration,
                         .meaning = "seconds per degree of turn"},
  };
};

}  // namespace tandem
