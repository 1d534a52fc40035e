#pragma once

#include "platform/scene/Component.h"
#include "platform/Vector2.h"

namespace tandem::platform {

/// How the physics world moves a body.
enum class BodyType {
  /// Moved by gravity, forces and contacts; writes its pose back into the transform.
  Dynamic,
  /// Follows its transform (game code or tweens move it) and pushes dynamic bodies. It
  /// reaches a new pose within one step, up to 2 m per step; a longer jump takes several.
  Kinematic,
  /// Never moves by itself; game code may still teleport it through its transform.
  Static,
};

/// Makes its object a physics body. Colliders on the object, and on descendants with no
/// Rigidbody2D of their own in between, become parts of this body.
///
/// The settings live here and reach the simulation at the world's next sync (before
/// each step and each query); velocity reads back after every step.
class Rigidbody2D : public Component {
 public:
  /// Mass of a new body, kg; 1.
  static constexpr float kDefaultMass = 1.0f;

  explicit Rigidbody2D(GameObject& owner, BodyType type = BodyType::Dynamic);
  ~Rigidbody2D() override;
  Rigidbody2D(const Rigidbody2D&) = delete;
  Rigidbody2D& operator=(const Rigidbody2D&) = delete;

  [[nodiscard]] BodyType Type() const { return type_; }
  void SetType(BodyType type) {
    type_ = type;
    MarkChanged();
  }

  /// Mass in kg, set directly (not derived from the collider areas); > 0.
  [[nodiscard]] float Mass() const { return mass_; }
  void SetMass(float mass);

  /// Multiplier on the world's gravity for this body; 1.
  [[nodiscard]] float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale) {
    gravityScale_ = scale;
    MarkChanged();
  }

  /// Linear velocity, m/s. Setting it takes effect at once, even before the body is
  /// first simulated. A kinematic body's velocity is derived from its transform's motion.
  [[nodiscard]] Vector2 Velocity() const { return velocity_; }
  void SetVelocity(Vector2 velocity);

  /// Angular velocity, degrees per second, counter-clockwise.
  [[nodiscard]] float AngularVelocity() const { return angularVelocity_; }
  void SetAngularVelocity(float degreesPerSecond);

  /// Pushes with `force` (N) at the centre of mass for the next physics step only; calls
  /// before one step add up. Dynamic bodies only.
  void AddForce(Vector2 force);

  /// Off: the body neither moves, falls nor collides, and its contacts end. On by default.
  [[nodiscard]] bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated) {
    simulated_ = simulated;
    MarkChanged();
  }

  /// On: contacts never turn the body and its transform's angle is left alone; off by default.
  [[nodiscard]] bool FixedRotation() const { return fixedRotation_; }
  void SetFixedRotation(bool fixedRotation) {
    fixedRotation_ = fixedRotation;
    MarkChanged();
  }

 private:
  friend class PhysicsWorld;

  BodyType type_;
  float mass_ = kDefaultMass;
  float gravityScale_ = 1.0f;
  Vector2 velocity_{};
  float angularVelocity_ = 0.0f;
  /// Set when game code changed the velocity since the world last read it.
  bool velocityChanged_ = false;
  /// Sum of AddForce calls since the last step.
  Vector2 pendingForce_{};
  bool simulated_ = true;
  bool fixedRotation_ = false;
};

}  // namespace tandem::platform
