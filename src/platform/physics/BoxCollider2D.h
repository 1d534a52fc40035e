#pragma once

#include "platform/physics/Collider2D.h"

namespace tandem::platform {

/// An axis-aligned (in its object's space) box, optionally with rounded corners.
class BoxCollider2D : public Collider2D {
 public:
  /// Width and height of a new box, local units; (1, 1).
  static constexpr Vector2 kDefaultSize{1.0f, 1.0f};

  explicit BoxCollider2D(GameObject& owner, Vector2 size = kDefaultSize);

  [[nodiscard]] Vector2 Size() const { return size_; }
  void SetSize(Vector2 size);

  /// Rounds the corners and grows the box by this much on every side, local units; 0.
  [[nodiscard]] float EdgeRadius() const { return edgeRadius_; }
  void SetEdgeRadius(float radius);

 private:
  [[nodiscard]] Outline LocalOutline() const override;

  Vector2 size_;
  float edgeRadius_ = 0.0f;
};

}  // namespace tandem::platform
