#pragma once

#include <array>

#include "levelfile/KindSchema.h"

namespace tandem {

struct FireSettings {
  /// Seconds off before each switch-on; greater than 0; default 1.
  float delayOn = 1.0f;
  /// Seconds on before each switch-off; greater than 0; default 1.
  float delayOff = 1.0f;
  /// Whether the flame shows before the first switch-on; default false.
  bool startOn = false;
};

/// A flame that switches on and off.
struct FireKind {
  using Settings = FireSettings;
  static constexpr KindTraits kTraits{
      .name = "Fire",
      .what = "a flame that switches on and off",
      .tag = "Barrier",
      .obstacle = true,
      .contact = KindContact::Deadly,
  };
  static constexpr std::array kProperties{
      Property<Settings>{.name = "delayOn",
                         .rule = PropertyRule::PositiveSeconds,
                         .required = true,
                         .number = &Settings::delayOn,
                         .meaning = "seconds off before each switch-on; above 0"},
      Property<Settings>{.name = "delayOff",
                         .rule = PropertyRule::PositiveSeconds,
                         .required = true,
                         .number = &Settings::delayOff,
                         .meaning = "seconds on before each switch-off; above 0"},
      Property<Settings>{.name = "startOn",
                         .rule = PropertyRule::Flag,
                         .flag = &Settings::startOn,
                         .meaning = "whether the flame shows before it first switches on"},
  };
};

}  // namespace tandem
