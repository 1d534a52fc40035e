#pragma once

#include <array>

#include "levelfile/KindSchema.h"

namespace tandem {

struct PortalSettings {
  /// Stands beyond the left screen edge when true, beyond the right one when false; default false.
  bool isLeft = false;
};

/// Wraps a character to the other screen edge.
struct PortalKind {
  using Settings = PortalSettings;
  static constexpr KindTraits kTraits{
      .name = "Portal",
      .what = "wraps a character to the other screen edge",
      .tag = "Portal",
      .obstacle = true,
      .contact = KindContact::Wrap,
  };
  static constexpr std::array kProperties{
      Property<Settings>{.name = "isLeft",
                         .rule = PropertyRule::Flag,
                         .required = true,
                         .flag = &Settings::isLeft,
                         .meaning = "stands beyond the left screen edge if ticked, beyond the right one if not (the "
                                    "game places it; only its height counts)"},
  };
};

}  // namespace tandem
