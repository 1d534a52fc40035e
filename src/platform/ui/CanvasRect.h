#pragma once

#include "platform/ui/ScreenRect.h"
#include "platform/Vector2.h"

namespace tandem::platform {

/// A rectangle of the user interface in canvas units, `position` at its lower-left corner,
/// y growing up.
struct CanvasRect {
  Vector2 position;
  Vector2 size;

  [[nodiscard]] constexpr Vector2 Min() const { return position; }
  [[nodiscard]] constexpr Vector2 Max() const { return position + size; }
  [[nodiscard]] constexpr Vector2 Center() const { return position + size * 0.5f; }

  /// The same rectangle in screen pixels, for a canvas drawn at `scaleFactor` pixels per
  /// canvas unit onto a screen `screenHeight` pixels high.
  [[nodiscard]] constexpr ScreenRect ToScreen(float scaleFactor, int screenHeight) const {
    return {position.x * scaleFactor, static_cast<float>(screenHeight) - Max().y * scaleFactor,
            size.x * scaleFactor, size.y * scaleFactor};
  }

  friend constexpr bool operator==(CanvasRect, CanvasRect) = default;
};

}  // namespace tandem::platform
