#pragma once

#include "platform/Color.h"
#include "platform/scene/Sprite.h"
#include "platform/Vector2.h"

namespace tandem::platform {

/// How a Renderer covers its surface: a repeating texture, shifted and tinted.
struct Material {
  Sprite texture;
  /// Shift of the texture in whole texture sizes: 1 moves it by its full width (x) or
  /// height (y), which looks the same as 0 on a repeating texture; (0, 0).
  Vector2 mainTextureOffset{};
  /// Repetitions of the texture across the surface along x and y; (1, 1).
  Vector2 textureScale{1.0f, 1.0f};
  /// Tint multiplied into the texture; white.
  Color color = Color::White();

  friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace tandem::platform
