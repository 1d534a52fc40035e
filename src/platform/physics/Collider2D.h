#pragma once

#include <array>
#include <cstddef>

#include "platform/scene/Component.h"
#include "platform/Vector2.h"

namespace tandem::platform {

class Rigidbody2D;

/// A 2D collision shape on its object. It becomes a part of the nearest body at or above
/// its object (see Rigidbody2D); with no body above it, it gets a static body of its own.
/// A trigger reports overlaps (OnTriggerBegin/End) and blocks nothing; a solid collider
/// blocks and reports OnCollisionBegin. Disabling the collider takes it out of the world.
///
/// Shapes are given in the object's local units and scale with the object's LossyScale:
/// offsets and points follow the scale's sign, radii and sizes its magnitude.
class Collider2D : public Component {
 public:
  /// Most points a polygon outline may have.
  static constexpr std::size_t kMaxPoints = 8;
  /// Friction of a new collider (0 slides freely; two colliders mix as sqrt(a * b)); 0.4.
  static constexpr float kDefaultFriction = 0.4f;
  /// Bounciness of a new collider (0 to 1; two colliders take the larger); 0.
  static constexpr float kDefaultRestitution = 0.0f;

  ~Collider2D() override;
  Collider2D(const Collider2D&) = delete;
  Collider2D& operator=(const Collider2D&) = delete;

  [[nodiscard]] bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger) {
    trigger_ = trigger;
    MarkChanged();
  }

  /// Centre of the shape in the object's local space.
  [[nodiscard]] Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset) {
    offset_ = offset;
    MarkChanged();
  }

  [[nodiscard]] float Friction() const { return friction_; }
  void SetFriction(float friction) {
    friction_ = friction;
    MarkChanged();
  }
  [[nodiscard]] float Restitution() const { return restitution_; }
  void SetRestitution(float restitution) {
    restitution_ = restitution;
    MarkChanged();
  }

  /// The body this collider belongs to: the nearest live Rigidbody2D at or above its
  /// object, or null when it has a static body of its own.
  [[nodiscard]] Rigidbody2D* AttachedRigidbody() const;

  /// A shape in local units: a circle, or a convex polygon whose corners are rounded by
  /// `radius` (0 for sharp corners).
  struct Outline {
    enum class Kind { Circle, Polygon };
    Kind kind = Kind::Circle;
    /// Circle centre; unused for polygons.
    Vector2 centre{};
    float radius = 0.0f;
    std::array<Vector2, kMaxPoints> points{};
    std::size_t pointCount = 0;
  };

 protected:
  explicit Collider2D(GameObject& owner);

 private:
  friend class PhysicsWorld;
  /// The shape, offset included, before the object's scale is applied.
  [[nodiscard]] virtual Outline LocalOutline() const = 0;

  bool trigger_ = false;
  Vector2 offset_{};
  float friction_ = kDefaultFriction;
  float restitution_ = kDefaultRestitution;
};

}  // namespace tandem::platform
