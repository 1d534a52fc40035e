#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Prefab.h"
#include "platform/Ref.h"
#include "platform/Rigidbody2D.h"
#include "platform/Seconds.h"
#include "platform/Vector2.h"

namespace tandem {

namespace platform {
class AnimationController;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform
class PlayerInteract;

/// Movement of one character: a run toward a target speed through a smoothing step, a
/// jump of variable height (one upward force, two gravity scales), a grace period after
/// walking off a ledge, a fall speed cap, facing, animation, skins and death.
/// Both characters get the same commands at the same moment from the on-screen controls.
class PlayerController : public platform::Component {
 public:
  explicit PlayerController(platform::GameObject& owner) : Component(owner) {}

  void OnCreate() override;
  /// Frame step: end of a rise, facing, animation parameters. Runs also without control.
  void OnFrame() override;
  /// Physics step work: movement, landing, ground test and fall cap; only with control.
  void OnFixedStep() override;

  void MoveLeft() { horizontalMove = -1.0f; }
  void MoveRight() { horizontalMove = 1.0f; }
  void CancelMove() { horizontalMove = 0.0f; }
  /// Reads the raw "Horizontal" axis into horizontalMove (±0.1 dead zone).
  void HorizontalMoveInput();
  void Jump();
  void CancelJump();
  /// Prepares the character for a new level; called after it is placed and shown.
  void OnStart(bool locked);
  /// Lets go of everything of the level being torn down: the platform it rode, a carried
  /// key, the door focus and a cage's hold (control, simulation, drawing order).
  void ForgetLevel();
  /// Shows the graphic of skin `id` only.
  void SetState(int id);
  void Die();
  /// The animation controller of the chosen skin, or null for a skin id out of range.
  [[nodiscard]] platform::AnimationController* CurrentAnimation() const;
  /// The sprite of the chosen skin (the one that shows facing and drawing order), or null.
  [[nodiscard]] platform::SpriteRenderer* CurrentSprite() const;
  /// Whether the ground query finds ground now; records when the ground was lost.
  bool IsGrounded();

  // Fields, in declaration order. Scene values are set by the scene assembly.
  platform::GameObject* GroundCheck = nullptr;
  /// Speed factor: target speed is horizontalMove × 10 × runSpeed units/s; default 1.
  float runSpeed = 1.0f;
  /// Smoothing time used while speeding up, seconds; stored only (the step uses 0).
  float acceleration = 0.0f;
  /// Smoothing time used while slowing down, seconds; stored only.
  float deceleration = 0.0f;
  /// Upward force applied during one physics step at a jump; default 1000.
  float jumpForce = 1000.0f;
  /// Gravity scale outside the rise of a jump; default 8.
  float gravityScale = 8.0f;
  /// Gravity scale while a jump rises; default 5.
  float jumpGravityScale = 5.0f;
  /// Largest downward speed, units/s; default 30.
  float maxFallSpeed = 30.0f;
  /// Grace period after losing the ground, in sixtieths of a second; default 3.
  float coyoteTime = 3.0f;
  /// Horizontal input: −1 left, 0 none, +1 right.
  float horizontalMove = 0.0f;
  /// Velocity state of the smoothing step, carried between physics steps.
  platform::Vector2 m_Velocity{};
  /// Last chosen smoothing time, seconds; default 6.
  float m_MovementSmoothing = 6.0f;
  bool facingRight = true;
  bool isGrounded = false;
  bool isJumping = false;
  /// Game time at which the ground was last found missing while still grounded.
  platform::Seconds timeLeftGround{};
  platform::Rigidbody2D* rb = nullptr;
  std::vector<platform::SpriteRenderer*> skinSprites;
  std::vector<platform::AnimationController*> skinAnimations;
  PlayerInteract* playerInteract = nullptr;
  platform::Prefab dieEffect;
  std::vector<platform::GameObject*> graphics;
  /// Radius of the ground query, world units; default 0.373.
  float groundCheckRadius = 0.373f;
  bool playerHasControl = true;
  bool isLocked = false;

  /// Smallest smoothing time of the smoothing step, seconds; 0.0001.
  static constexpr float kMinSmoothTime = 0.0001f;
  /// Allowance subtracted from the time since the ground was lost, seconds; 0.015.
  static constexpr double kCoyoteAllowance = 0.015;
  /// Number of the character's own children; a carried key is the next one.
  static constexpr std::size_t kOwnChildCount = 5;
  /// Fastest upward speed the fall cap allows, units/s; 500.
  static constexpr float kMaxRiseSpeed = 500.0f;

  /// Critically damped smoothing toward `target` over one step of `deltaTime`; writes the
  /// velocity state back into `velocity`.
  static platform::Vector2 SmoothDamp(platform::Vector2 current, platform::Vector2 target,
                                      platform::Vector2& velocity, float smoothTime, float deltaTime);

 private:
  void Move(float move);
  void Animation();
  [[nodiscard]] int SkinIndex() const;
  void DestroyCarriedKey();
  /// Horizontal speed of the point of the moving platform the character stands on.
  [[nodiscard]] float CarrierSpeedX() const;

  /// The kinematic body under the feet at the last ground query, or null. Standing on a
  /// moving platform adds its speed to the run, so the character rides it.
  platform::Ref<platform::Rigidbody2D> carrier_;
  /// Drawing order of the skin sprites as the scene set them; a cage changes it.
  std::vector<int> sceneSortingOrders_;
};

}  // namespace tandem
