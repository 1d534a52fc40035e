#pragma once

#include <functional>

#include "platform/Seconds.h"

namespace tandem {

namespace platform {
class Component;
class GameObject;
}  // namespace platform

/// The shared opening and closing of popups: the box scales up from nothing with a
/// slight overshoot, and shrinks back to nothing before the panel is hidden. The popup
/// can be used at once and stays usable while it closes.
class PopupAnimation {
 public:
  /// Length of both, seconds; 0.2.
  static constexpr platform::Seconds kDuration{0.2};

  /// Shows `owner`'s panel and scales `box` from 0 to 1 (back-out).
  static void PopIn(platform::Component& owner, platform::GameObject& box);
  /// Scales `box` to 0 (back-in), then hides `owner`'s panel and runs `then`.
  static void PopOut(platform::Component& owner, platform::GameObject& box, std::function<void()> then = {});
};

}  // namespace tandem
