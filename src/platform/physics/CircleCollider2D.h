#pragma once

#include "platform/physics/Collider2D.h"

namespace tandem::platform {

/// A circle about the collider's offset.
class CircleCollider2D : public Collider2D {
 public:
  /// Radius of a new circle, local units; 0.5.
  static constexpr float kDefaultRadius = 0.5f;

  explicit CircleCollider2D(GameObject& owner, float radius = kDefaultRadius);

  [[nodiscard]] float Radius() const { return radius_; }
  void SetRadius(float radius);

 private:
  [[nodiscard]] Outline LocalOutline() const override;

  float radius_;
};

}  // namespace tandem::platform
