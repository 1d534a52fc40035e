#pragma once

#include <utility>

#include "platform/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Sprite.h"

namespace tandem::platform {

/// A picture filling its object's RectTransform; drawn by the user-interface backend.
class Image : public Component {
 public:
  explicit Image(GameObject& owner) : Component(owner) {}

  [[nodiscard]] const Sprite& Picture() const { return sprite_; }
  void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
  /// Tint multiplied into the picture; white.
  [[nodiscard]] Color Tint() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  /// Part of the picture shown, 0..1, filled from the left edge (a progress bar); 1.
  [[nodiscard]] float FillAmount() const { return fillAmount_; }
  /// Clamped into 0..1, as progress values may stray slightly out of range.
  void SetFillAmount(float amount);
  /// Fit the picture inside the rectangle at its own aspect ratio instead of stretching
  /// it; off.
  [[nodiscard]] bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool preserve) { preserveAspect_ = preserve; }

 private:
  Sprite sprite_;
  Color color_ = Color::White();
  float fillAmount_ = 1.0f;
  bool preserveAspect_ = false;
};

}  // namespace tandem::platform
