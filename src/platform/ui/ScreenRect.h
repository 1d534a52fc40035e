#pragma once

namespace tandem::platform {

/// A rectangle on the screen in pixels, origin at the top-left corner, y growing down,
/// as the immediate-mode GUI and drawing backends use.
struct ScreenRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  friend constexpr bool operator==(ScreenRect, ScreenRect) = default;
};

}  // namespace tandem::platform
