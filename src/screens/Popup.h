#pragma once

#include <functional>

#include "platform/Seconds.h"

namespace tandem {

namespace platform {
class GameObject;
}

/// The opening and closing animation every popup shares: its box scales in from nothing
/// with a small overshoot, and out again before its panel is hidden. With reduced motion
/// (Application) the box does not move: it shows whole at once, and goes when the same
/// closing time is over.
class Popup {
 public:
  /// Length of each animation, seconds; 0.2.
  static constexpr platform::Seconds kDuration{0.2};

  /// Shows `panel` and scales `box` from 0 to 1 with back-out easing. The popup is usable
  /// at once. A close still running is dropped, so it cannot hide the popup just reopened.
  static void In(platform::GameObject& panel, platform::GameObject& box);
  /// Scales `box` to 0 with back-in easing; when that completes, hides `panel` and then
  /// runs `closed`. The panel stays pressable meanwhile. An opening still running is
  /// dropped; a second close replaces the first, so `closed` runs once.
  static void Out(platform::GameObject& panel, platform::GameObject& box, std::function<void()> closed = {});
};

}  // namespace tandem
