#pragma once

#include <array>

#include "levelfile/KindSchema.h"

namespace tandem {

struct CageSettings {
  /// Holds the first character when true, the second when false; default false.
  bool isPlayer1 = false;
};

/// Holds one character until the key arrives.
struct CageKind {
  using Settings = CageSettings;
  static constexpr KindTraits kTraits{
      .name = "Cage",
      .what = "holds one character until the key arrives",
      .tag = "Cage",
      .obstacle = true,
  };
  static constexpr std::array kProperties{
      Property<Settings>{.name = "isPlayer1",
                         .rule = PropertyRule::Flag,
                         .required = true,
                         .flag = &Settings::isPlayer1,
                         .meaning = "ticked: holds the first character, else the second. Put the cage over that "
                                    "character's spawn point"},
  };
};

}  // namespace tandem
