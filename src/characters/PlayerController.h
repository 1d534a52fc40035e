#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "characters/CharacterAnimation.h"
#include "platform/scene/Component.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "platform/Seconds.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

namespace tandem {

namespace platform {
class AnimationController;
class Rigidbody2D;
class SpriteRenderer;
}  // namespace platform
class CharacterLevel;
class PlayerInteract;

/// Movement of one character: a run toward a target speed through a smoothing step, a
/// jump of variable height (one upward force, two gravity scales), a grace period after
/// walking off a ledge, a fall speed cap, facing, animation, skins and death.
/// Both characters get the same commands at the same moment from the on-screen controls.
/// Others change it only through the operations below; its state is its own.
class PlayerController : public platform::Component {
 public:
  /// The tunables of the movement, fixed when the scene is assembled.
  struct Tuning {
    /// Speed factor: target speed is the input × 10 × runSpeed units/s; default 1.
    float runSpeed = 1.0f;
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
    /// Radius of the ground query, world units; default 0.373.
    float groundCheckRadius = 0.373f;
  };

  /// One skin's graphic: its object (shown or hidden), its sprite and its animation.
  struct Skin {
    platform::GameObject* graphic = nullptr;
    platform::SpriteRenderer* sprite = nullptr;
    platform::AnimationController* animation = nullptr;
  };

  explicit PlayerController(platform::GameObject& owner) : Component(owner) {}

  void OnCreate() override;
  /// Frame step: end of a rise, facing, animation parameters. Runs also without control.
  void OnFrame() override;
  /// Physics step work: movement, landing, ground test and fall cap; only with control.
  void OnFixedStep() override;

  // Scene assembly.
  /// The level the character plays in; null for none.
  void PlaysIn(CharacterLevel* level) { level_ = level; }
  /// The point at the feet the ground query is centred on (the object's origin without one).
  void SetGroundCheck(platform::GameObject& feet) { groundCheck_ = &feet; }
  /// Adds the graphic of the next skin id.
  void AddSkin(const Skin& skin) { skins_.push_back(skin); }
  /// What is spawned where the character dies.
  void SetDieEffect(platform::Prefab effect) { dieEffect_ = std::move(effect); }

  // Commands.
  void MoveLeft() { horizontalMove_ = -1.0f; }
  void MoveRight() { horizontalMove_ = 1.0f; }
  void CancelMove() { horizontalMove_ = 0.0f; }
  /// Reads the raw "Horizontal" axis into the horizontal input (±0.1 dead zone).
  void HorizontalMoveInput();
  void Jump();
  void CancelJump();
  /// Prepares the character for a new level; called after it is placed and shown.
  void OnStart(bool locked);
  /// Lets go of everything of the level being torn down: the platform it rode, a carried
  /// key, the door focus and a cage's hold (control, simulation, drawing order).
  void ForgetLevel();
  /// Shows the graphic of skin `id` only; from now on that graphic animates and turns.
  void SetState(int id);
  /// The character dies: it drops a carried key, stops, leaves the death effect and is
  /// hidden. It tells nobody; whoever killed it tells the level.
  void Die();
  /// A cage holds the character where it stands: no control, no simulation, drawn behind
  /// the bars.
  void HoldCaptive();
  /// The cage lets the character go: control and simulation back, drawn in front of the bars.
  void Release();
  /// The level is lost: no more control and no run, standing pose, horizontal speed 0.
  void Freeze();
  /// From now on the character carries `item` (a key) before it, whichever way it faces.
  void Carry(platform::GameObject& item);

  // What others read.
  [[nodiscard]] bool HasControl() const { return playerHasControl_; }
  [[nodiscard]] bool IsGrounded() const { return isGrounded_; }
  [[nodiscard]] bool IsJumping() const { return isJumping_; }
  [[nodiscard]] bool FacingRight() const { return facingRight_; }
  [[nodiscard]] bool IsLocked() const { return isLocked_; }
  /// Game time at which the ground was last found missing while still grounded.
  [[nodiscard]] platform::Seconds TimeLeftGround() const { return timeLeftGround_; }
  [[nodiscard]] platform::Vector2 Velocity() const;
  [[nodiscard]] const Tuning& Settings() const { return tuning_; }
  [[nodiscard]] std::span<const Skin> Skins() const { return skins_; }
  /// The character's contact handler, or null.
  [[nodiscard]] PlayerInteract* Interaction() const { return playerInteract_; }
  /// The level it plays in, or null.
  [[nodiscard]] CharacterLevel* Level() const { return level_; }
  /// The animation controller of the skin shown (before any SetState, the chosen one), or
  /// null for a skin id out of range.
  [[nodiscard]] platform::AnimationController* CurrentAnimation() const;
  /// The sprite of the skin shown (the one that shows facing and drawing order), or null.
  [[nodiscard]] platform::SpriteRenderer* CurrentSprite() const;
  /// What the feet found at the last ground query: the objects of the ground colliders
  /// under them (empty in the air, or once those are gone). Read for traces; the movement
  /// uses only the carrier.
  [[nodiscard]] std::span<const platform::Ref<platform::GameObject>> StandsOn() const { return standsOn_; }

  /// Smallest smoothing time of the smoothing step, seconds; 0.0001.
  static constexpr float kMinSmoothTime = 0.0001f;
  /// Allowance subtracted from the time since the ground was lost, seconds; 0.015.
  static constexpr double kCoyoteAllowance = 0.015;
  /// Number of the character's own children (ground check, three skins, mark, hearts); a
  /// carried key is the next one.
  static constexpr std::size_t kOwnChildCount = 6;
  /// Fastest upward speed the fall cap allows, units/s; 500.
  static constexpr float kMaxRiseSpeed = 500.0f;
  /// Where a carried item sits in the carrier's frame, world units; (1.27, 0, 0).
  static constexpr platform::Vector3 kCarriedPosition{1.27f, 0.0f, 0.0f};
  /// A carried item's local scale; mirrored so it faces the carrier; (−1, 1, 1).
  static constexpr platform::Vector3 kCarriedScale{-1.0f, 1.0f, 1.0f};

  /// Critically damped smoothing toward `target` over one step of `deltaTime`; writes the
  /// velocity state back into `velocity`.
  static platform::Vector2 SmoothDamp(platform::Vector2 current, platform::Vector2 target,
                                      platform::Vector2& velocity, float smoothTime, float deltaTime);
  /// The facing after a frame with horizontal input `move`: only beyond ±0.01 it turns.
  [[nodiscard]] static bool FacingAfter(bool facingRight, float move);
  /// The motion shown for a character on the ground or not, moving at `velocity`. The
  /// comparisons are strict: exactly 1 unit/s across stands, exactly −3 falls.
  [[nodiscard]] static CharacterMotion MotionFor(bool grounded, platform::Vector2 velocity);

 private:
  void Move(float move);
  void Animation();
  [[nodiscard]] int SkinIndex() const;
  void DestroyCarriedKey();
  /// Horizontal speed of the point of the moving platform the character stands on.
  [[nodiscard]] float CarrierSpeedX() const;
  /// Whether the ground query finds ground now; records when the ground was lost and
  /// which moving platform is under the feet.
  bool FindGround();
  void SetDrawingOrder(int order) const;

  Tuning tuning_;
  CharacterLevel* level_ = nullptr;
  platform::GameObject* groundCheck_ = nullptr;
  platform::Rigidbody2D* rb_ = nullptr;
  PlayerInteract* playerInteract_ = nullptr;
  std::vector<Skin> skins_;
  /// The skin SetState showed last; until then the chosen one (SkinUsing) stands for it.
  std::optional<int> shownSkin_;
  platform::Prefab dieEffect_;
  /// Horizontal input: −1 left, 0 none, +1 right.
  float horizontalMove_ = 0.0f;
  /// Velocity state of the smoothing step, carried between physics steps.
  platform::Vector2 smoothVelocity_{};
  bool facingRight_ = true;
  bool isGrounded_ = false;
  bool isJumping_ = false;
  platform::Seconds timeLeftGround_{};
  bool playerHasControl_ = true;
  bool isLocked_ = false;
  /// The kinematic body under the feet at the last ground query, or null. Standing on a
  /// moving platform adds its speed to the run, so the character rides it.
  platform::Ref<platform::Rigidbody2D> carrier_;
  /// The objects under the feet at the last ground query; see StandsOn.
  std::vector<platform::Ref<platform::GameObject>> standsOn_;
  /// Drawing order of the skin sprites as the scene set them; a cage changes it.
  std::vector<int> sceneSortingOrders_;
  /// The ground query's buffer, kept so that a step's query allocates nothing; emptied
  /// after each use, so it never holds a collider between steps.
  std::vector<platform::Collider2D*> groundHits_;
};

}  // namespace tandem
